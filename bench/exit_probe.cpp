// Times the exit of a collection: its rewrite (and the day's row of its value history) for a
// normal collection and for one of 8 MB, against copying that file and syncing the copy on the
// same file system, interleaved. Prints the medians and whether the large exit stays within
// the normal one plus 1.5 times the copy.
//   exit_probe FOLDER RUNS
#include "store/Catalogue.h"
#include "store/Keeper.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

double Ms(const std::chrono::steady_clock::time_point& from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
}

// A collection folder whose data file holds records records of the catalogue's kind.
QString MakeCollection(const QString& folder, int records) {
    QDir().mkpath(folder);
    QByteArray record(store::RecordLength, ' ');
    QFile f(folder + QStringLiteral("/beanie.ty"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int n = 0; n < records; ++n)
        f.write(record);
    return folder;
}

double Exit(const QString& folder) {
    store::Unattended nobody;
    store::Keeper c(folder, nobody);
    c.Load();
    c.EnsureDailyBackup(); // made at the start, not at the exit
    const auto t = std::chrono::steady_clock::now();
    c.RewriteDataFile();
    c.RecordHistory();
    return Ms(t);
}

// What cp of the file and a sync of the copy take: read and written in large blocks.
double CopyAndSync(const QString& from, const QString& to) {
    const auto t = std::chrono::steady_clock::now();
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char> buf(1 << 20);
    for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;)
        if (::write(out, buf.data(), size_t(n)) != n) break;
    ::fsync(out);
    ::close(in);
    ::close(out);
    return Ms(t);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QString work = QString::fromLocal8Bit(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    const QString normal =
        MakeCollection(work + QStringLiteral("/exit-normal"), store::CatalogueSize);
    const QString large =
        MakeCollection(work + QStringLiteral("/exit-large"), 8 * 1000 * 1000 / store::RecordLength);
    std::vector<double> a, b, c;
    for (int k = 0; k < runs; ++k) {
        a.push_back(Exit(normal));
        b.push_back(Exit(large));
        c.push_back(
            CopyAndSync(large + QStringLiteral("/beanie.ty"), work + QStringLiteral("/copy.ty")));
    }
    auto line = [](const char* name, const std::vector<double>& v) {
        std::printf("  %-46s %9.2f ms  [%.2f to %.2f]\n", name, Median(v),
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("The exit, %d runs each, interleaved:\n", runs);
    line("a normal collection (82,800 bytes)", a);
    line("a collection of 8 MB", b);
    line("copying 8 MB and syncing the copy", c);
    const double limit = Median(a) + 1.5 * Median(c);
    std::printf("  the 8 MB exit %.2f ms against normal + 1.5 x copy = %.2f ms: %s\n", Median(b),
                limit, Median(b) <= limit ? "within" : "beyond");
    return 0;
}
