#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tarvex need.
# Only missing packages are installed; runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  # Qt and the Qt-based libraries
  qtbase5-dev libqt5svg5-dev qt5-image-formats-plugins
  libkf5syntaxhighlighting-dev
  libqtermwidget5-1-dev libutf8proc-dev
  # data formats, network, archives, crypto, HTML
  libtomlplusplus-dev nlohmann-json3-dev libcurl4-openssl-dev
  libarchive-dev libzstd-dev libssl-dev libgumbo-dev
  # stack traces of telemetry error reports come from GCC's libbacktrace
  # (libgcc-12-dev, part of build-essential)
  # Go toolchain: gofmt, goimports, and the builds that Run performs
  golang-go golang-golang-x-tools
  # the sandbox that the AI Assistant's generated code runs in
  bubblewrap
  # fonts and icon pictures
  fonts-material-design-icons-iconfont fonts-dejavu-core
  # colour emoji (the feedback dialog's faces)
  fonts-noto-color-emoji
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  libcpp-httplib-dev
  # the side-by-side comparison in bench/ (QUiLoader, uic)
  qttools5-dev qttools5-dev-tools
  # the include check of the test suite
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
