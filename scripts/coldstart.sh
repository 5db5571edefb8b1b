#!/usr/bin/env bash
# Measures what a collector waits for, against floors, with the compared cases interleaved
# (A B A B ...) in one run and medians and spread reported:
#   - the cold start of the program (its collection with a store of 300 copies) and of the floor
#     (bench/FloorWindow.h) from exec to the first paint under a private X server, with their
#     resident memory at that moment;
#   - the instructions of both to their first paint, counted by callgrind (offscreen and on X);
#   - --export-csv against cat of the same file;
#   - the exit of a collection of 8 MB against a normal one, and against copying that file and
#     syncing the copy on the same file system.
#   scripts/coldstart.sh [RUNS]     (default 15 runs of each timed case)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-15}
source "$here/scripts/ensure-packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libxcb-damage0-dev xvfb valgrind python3
build=$here/build/bench
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLUSHKEEP_TESTS=OFF -DPLUSHKEEP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target plushkeep floor startup_probe firstpaint exit_probe details_probe >/dev/null

work=$(mktemp -d)
# A display of its own, free whatever else runs: the server picks the number, and writes it
# once it accepts connections.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "coldstart: Xvfb did not start" >&2; exit 1; }
display=:$(head -1 "$work/display")
export XDG_CONFIG_HOME=$work/config
mkdir -p "$work/toys"
cp "$here/assets/tyheart.bmp" "$work/toys/"
# A collection that has started before today: its day's backup is made at this run's first start.
QT_QPA_PLATFORM=offscreen timeout 20 "$build/bench/startup_probe" "$work/toys" >/dev/null 2>&1
rm -rf "$work/toys/beanie-backups"
# With a store of 300 copies beside it, which the program reads after its first paint.
"$build/bench/details_probe" "$work/toys"

python3 - "$build" "$work" "$display" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, time
build, work, display, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
toys = os.path.join(work, "toys")
program = os.path.join(build, "app", "plushkeep")

def summary(values):
    m = statistics.median(values)
    return m, min(values), max(values)

def show(name, values, unit):
    m, lo, hi = summary(values)
    print(f"  {name:46s} {m:9.2f} {unit}  [{lo:.2f} to {hi:.2f}]")
    return m

def interleave(cases, runs, measure):
    results = {name: [] for name in cases}
    for _ in range(runs):
        for name, case in cases.items():
            results[name].append(measure(case))
    return results

# 1. Exec to first paint under X, with the resident memory then.
env = dict(os.environ, DISPLAY=display)
env.pop("QT_QPA_PLATFORM", None)
def first_paint(cmd):
    run = subprocess.run([os.path.join(build, "bench", "firstpaint")] + cmd, env=env, capture_output=True,
                         text=True, timeout=60)
    out = run.stdout.split()
    if len(out) != 2:
        raise SystemExit(f"no first paint of {cmd[0]}: {run.stderr[-400:]}")
    return float(out[0]), int(out[1])
print(f"Exec to first paint under Xvfb, {runs} runs each, interleaved:")
paint = interleave({"program": [program, toys], "floor": [os.path.join(build, "bench", "floor")]}, runs, first_paint)
ms = {k: show(k + " (ms)", [v[0] for v in vals], "ms") for k, vals in paint.items()}
rss = {k: show(k + " (RSS at first paint)", [v[1] / 1024 for v in vals], "MiB") for k, vals in paint.items()}
print(f"  ratio program / floor: time {ms['program'] / ms['floor']:.3f}, memory {rss['program'] / rss['floor']:.3f}")
# The first start of a day: its backup waits for the first paint.
def first_of_day(_):
    shutil.rmtree(os.path.join(toys, "beanie-backups"), ignore_errors=True)
    return first_paint([program, toys])[0]
day = interleave({"first start of a day": 0, "a later start": 1}, runs,
                 lambda c: first_of_day(c) if c == 0 else first_paint([program, toys])[0])
for k, v in day.items():
    show(k + " (ms)", v, "ms")

# 2. Instructions to the first paint, counted by callgrind: offscreen, and on the X server (where
# the desktop's themes and icons come in).
def instructions(cmd, platform):
    out = os.path.join(work, "callgrind.out")
    run_env = dict(env, QT_QPA_PLATFORM="offscreen") if platform == "offscreen" else env
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + cmd,
                         env=run_env, capture_output=True, text=True)
    # The program's own count: a child it forks (the session bus's launcher, on X) has its own.
    own = run.stderr.split("==", 2)[1] if run.stderr.startswith("==") else None
    for line in run.stderr.splitlines():
        if "Collected :" in line and line.startswith(f"=={own}=="):
            return int(line.split(":")[-1].strip())
    raise SystemExit("callgrind counted nothing: " + run.stderr[-400:])
for platform in ("offscreen", "xcb"):
    print(f"Instructions to the first paint (callgrind, {platform}), 3 runs each, interleaved:")
    count = interleave({"program": [os.path.join(build, "bench", "startup_probe"), toys],
                        "floor": [os.path.join(build, "bench", "floor"), "--exit-at-paint"]}, 3,
                       lambda cmd: instructions(cmd, platform))
    inst = {k: statistics.median(v) for k, v in count.items()}
    for k, v in count.items():
        print(f"  {k:46s} {inst[k] / 1e6:9.2f} M    [{min(v) / 1e6:.2f} to {max(v) / 1e6:.2f}]")
    print(f"  ratio program / floor: {inst['program'] / inst['floor']:.3f}")

# 3. The CSV export against cat of the same file.
def wall(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - t) * 1000
data = os.path.join(toys, "beanie.ty")
print(f"--export-csv against cat, {runs * 2} runs each, interleaved:")
csv = interleave({"plushkeep --export-csv - DIR": [program, "--export-csv", "-", toys], "cat beanie.ty": ["cat", data]},
                 runs * 2, wall)
m = {k: show(k, v, "ms") for k, v in csv.items()}
print(f"  ratio export / cat: {m['plushkeep --export-csv - DIR'] / m['cat beanie.ty']:.2f}")

# 4. The exit: a normal collection, one of 8 MB, and copying and syncing that file.
out = subprocess.run([os.path.join(build, "bench", "exit_probe"), work, str(runs)], capture_output=True, text=True,
                     check=True).stdout
print(out, end="")
PY
