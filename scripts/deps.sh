# Sourced by the scripts: installs the Debian packages the build needs, only those that are
# missing, and keeps tests away from the user's own files.
vorsetta_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

VORSETTA_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
    libgl-dev)
VORSETTA_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang clang-format
    libclang-rt-dev xvfb xauth imagemagick libwmf-bin unrtf poppler-utils jq python3)
# The accessibility check: pyatspi, the accessibility bus and a private D-Bus session.
VORSETTA_TEST_PACKAGES+=(python3-pyatspi at-spi2-core dbus-daemon)
# The trash tests: trash-cli, a real client of the trash the program writes.
VORSETTA_TEST_PACKAGES+=(trash-cli)
# The install check: the desktop entry's and the metainfo's validators, and man.
VORSETTA_TEST_PACKAGES+=(desktop-file-utils appstream man-db)
# What scripts/package needs besides the build (CPack's dependency search runs file).
VORSETTA_PACKAGE_PACKAGES=(file lintian xvfb xauth)

# Points the settings, trash and desktop of everything started from here at a scratch folder
# removed at exit, so nothing a test does reaches the user's own.
vorsetta_isolate() {
    vorsetta_scratch="$(mktemp -d)"
    trap 'rm -rf "$vorsetta_scratch"' EXIT
    export XDG_CONFIG_HOME="$vorsetta_scratch/config" XDG_DATA_HOME="$vorsetta_scratch/data"
    export XDG_CACHE_HOME="$vorsetta_scratch/cache" VORSETTA_CONFIG="$vorsetta_scratch/config/Vorsetta.ini"
    export QT_QPA_PLATFORM=offscreen
}
