#!/usr/bin/env bash
# Installs the Debian packages this project needs and are missing: those to build and run the
# program, and with --test also those the test suite and the benchmarks use. Nothing else is
# downloaded. Works as root or through sudo.
set -euo pipefail

# CLI11 parses hygroconv's options.
build_packages=(g++ cmake ninja-build qt6-base-dev libcli11-dev fonts-urw-base35)
# GoogleTest and Google Benchmark; poppler reads printed PDFs back; Xvfb, xauth, xdotool and
# openbox run the real window in the smoke test; cups with its PDF driver gives the print test a
# private printer.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils xvfb xauth xdotool openbox
               cups printer-driver-cups-pdf)
# The package test: cpack's DEB generator reads the programs with file and dpkg-shlibdeps
# (dpkg-dev); lintian checks the package; the desktop's validators check its entry and metadata.
test_packages+=(file dpkg-dev lintian desktop-file-utils appstream)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
    wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
# The cups packages try to start their service; on a machine without an init system that is
# refused, harmlessly: the tests start a private server of their own.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
