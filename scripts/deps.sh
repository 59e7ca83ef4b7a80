# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs,
# only those that are missing.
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
# What scripts/package needs besides the build.
VORSETTA_PACKAGE_PACKAGES=(lintian xvfb xauth)
