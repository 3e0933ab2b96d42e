#!/usr/bin/env bash
# Installs the Debian packages that building and testing need; does nothing
# when they are all present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev libssl-dev openssl libtinyxml-dev zlib1g-dev libzip-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev lld python3 python3-websockets zip unzip
  qtdeclarative5-dev qtquickcontrols2-5-dev qtwebengine5-dev libqt5svg5-dev qt5-image-formats-plugins
  qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-window2 qml-module-qtquick-layouts
  qml-module-qtqml-models2 qml-module-qtwebengine xvfb xauth libgl1-mesa-dri imagemagick libxml2-utils
  qtpositioning5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qml-module-qtgraphicaleffects
  iproute2
  libprotobuf-dev protobuf-compiler
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
