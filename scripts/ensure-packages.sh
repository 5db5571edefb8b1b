# Sourced by the scripts that build or check the program: makes sure the Debian packages they
# name are installed.
# As root the missing ones are installed with apt-get; otherwise the apt-get line is printed.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
        echo "Installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
            echo "apt-get could not install: ${missing[*]}" >&2
            return 1
        }
    else
        echo "These packages are needed. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
}

BUILD_PACKAGES=(cmake make g++ qt6-base-dev libsqlite3-dev libheif-dev qt6-image-formats-plugins fonts-dejavu-core)

# Makes sure the named locales (for example de_DE.UTF-8) exist; as root the missing ones are
# generated, otherwise the line to run is printed.
ensure_locales() {
    local missing=()
    for l in "$@"; do
        local canon=${l/UTF-8/utf8}
        locale -a 2>/dev/null | grep -qx -e "$l" -e "$canon" || missing+=("$l")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ] && command -v locale-gen >/dev/null; then
        echo "Generating locales ${missing[*]}"
        for l in "${missing[@]}"; do
            grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" >>/etc/locale.gen
        done
        locale-gen >/dev/null
    else
        echo "These locales are needed. Make them with:" >&2
        echo "  sudo sh -c 'printf \"%s UTF-8\\n\" ${missing[*]} >>/etc/locale.gen && locale-gen'" >&2
        return 1
    fi
}
