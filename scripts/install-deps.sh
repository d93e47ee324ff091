#!/usr/bin/env bash
# Installs the Debian packages this project needs and are missing: those to build and run the
# program, and with --test also those the test suite and the benchmarks use. With --test it also
# downloads (without installing) the one package whose program the print tests run privately.
# Nothing else is downloaded. Works as root or through sudo. With --list first it only prints the
# packages, one a line, and installs nothing (the README's lists are checked against it).
#
#   install-deps.sh [--list] [--test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# libcups2-dev: the program prints through libcups; libcli11-dev: hygroconv's options.
build_packages=(g++ cmake ninja-build qt6-base-dev libcups2-dev libcli11-dev fonts-urw-base35)
# GoogleTest and Google Benchmark; poppler reads printed PDFs back; Xvfb, xauth, xdotool and
# openbox run the real window in the smoke test, and x11-utils (xwininfo, xprop) measures it and
# its frame in the high-DPI test; the libraries that the print tests' private
# cupsd links (libraries only: they start and configure nothing); clang with its libFuzzer runtime
# builds the fuzz targets.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils xvfb xauth xdotool openbox
               x11-utils libavahi-client3 libavahi-common3 libdbus-1-3 libgssapi-krb5-2 libpam0g
               libpaper1 libsystemd0
               clang libclang-rt-14-dev)
# The package test: cpack's DEB generator reads the programs with file and dpkg-shlibdeps
# (dpkg-dev); lintian checks the packages and hardening-check (devscripts) their programs; the
# desktop's validators check the entry and metadata; pkg-config (pkgconf) builds a program on
# hygro.pc; bash-completion loads hygroconv's completion in its test.
test_packages+=(file dpkg-dev lintian devscripts desktop-file-utils appstream pkgconf
                bash-completion)
# The screen-reader test reads the real program from the accessibility bus of a private session
# bus; the comma-locale test generates a German locale for its run from the locale sources.
test_packages+=(at-spi2-core dbus-daemon python3-pyatspi locales)
# The Python package hygro: its module builds on Debian's python3 headers, pybind11 and numpy
# (without them the build leaves it out); its tests run pytest, and its frames, Dask and command
# tests pandas, Dask and Dask's distributed scheduler.
test_packages+=(python3-dev pybind11-dev python3-numpy python3-pytest python3-pandas python3-dask
                python3-distributed)

list=
if [[ "${1:-}" == "--list" ]]; then
    list=1
    shift
fi
wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
    wanted+=("${test_packages[@]}")
fi
if [[ -n $list ]]; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
    if [[ ${#sudo[@]} -gt 0 ]] && ! command -v sudo >/dev/null; then
        echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
    echo "install-deps: installing ${missing[*]}"
    "${sudo[@]}" "${apt[@]}" update -q
    "${sudo[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

[[ "${1:-}" == "--test" ]] || exit 0

# The print tests run a print server of their own: cupsd from the cups-daemon package, which is
# downloaded into .cache/test-debs and unpacked into the build folder by the tests' build, never
# installed (installing it would start and enable the machine's print service). Its cupsd must
# match the installed libcups2 exactly.
cache=$root/.cache/test-debs
version=$(dpkg-query -W -f='${Version}' libcups2)
deb_name() { echo "cups-daemon_${1//:/%3a}_$(dpkg --print-architecture).deb"; }
[[ -f "$cache/$(deb_name "$version")" ]] && exit 0
download() {
    mkdir -p "$cache"
    (cd "$cache" && "${apt[@]}" -q -o APT::Sandbox::User="$(id -un)" download "cups-daemon=$1")
}
echo "install-deps: downloading cups-daemon $version for the print tests"
if ! download "$version"; then
    "${sudo[@]}" "${apt[@]}" update -q
    if ! download "$version"; then
        # The archive has moved on: take its libcups2 and the cups-daemon that goes with it.
        "${sudo[@]}" "${apt[@]}" install -y -q --no-install-recommends libcups2 libcups2-dev
        version=$(dpkg-query -W -f='${Version}' libcups2)
        download "$version"
    fi
fi
find "$cache" -name 'cups-daemon_*.deb' ! -name "$(deb_name "$version")" -delete
