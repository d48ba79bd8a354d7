#!/usr/bin/env bash
# Installs the Debian packages the build, the application and the tests need.
# With the argument "package", also those that build and check the Debian
# package (tools/package.sh).
# Idempotent: when everything is present it returns in about a second.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build ccache g++ lld pkg-config
  # Qt and QML modules
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  qt6-multimedia-dev qt6-webengine-dev qt6-tools-dev-tools qt6-image-formats-plugins
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtquick-dialogs qml6-module-qttest qml6-module-qtwebengine
  qml6-module-qtmultimedia qml6-module-qt-labs-folderlistmodel
  # libraries
  qcoro-qt6-dev nlohmann-json3-dev zlib1g-dev libpng-dev libssl-dev libsqlite3-dev
  qtkeychain-qt6-dev libmpv-dev libmp3lame-dev libcpp-httplib-dev
  # X11 calls of the runner and its end-to-end test library
  libxcb1-dev
  # the runner's early load of the font configuration
  libfontconfig-dev
  # tests and tools
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth dbus dbus-x11 gnome-keyring
  pulseaudio pulseaudio-utils espeak-ng sox lame imagemagick ffmpeg x11-utils python3
  # network namespaces of the program scripts (unshare, ip)
  util-linux iproute2
  # fonts
  fonts-noto-cjk fonts-inter
  # the Chinese font's subset, written at build time
  python3-fonttools
  # the icon's PNG, drawn at build time; the checks of the desktop entry and
  # the AppStream data
  librsvg2-bin desktop-file-utils appstream
)
if [ "${1:-}" = package ]; then
  PACKAGES+=(dpkg-dev lintian)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
