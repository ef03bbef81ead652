#!/bin/sh
# Installs the Debian packages the station needs, only those that are missing.
set -e
PACKAGES="build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev libpng-dev libsdl2-dev libpipewire-0.3-dev libasound2-dev
  pipewire pipewire-bin wireplumber pipewire-pulse pulseaudio-utils dbus-daemon
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-ipafont qt6-translations-l10n espeak-ng
  xvfb xauth xdotool imagemagick poppler-utils sox
  libcups2-dev cups-daemon cups-client printer-driver-cups-pdf"
# List workbooks (.xlsx) beside the CSV files; the tests read them back with gnumeric's ssconvert.
PACKAGES="$PACKAGES libxlsxwriter-dev gnumeric"
# The shared-folder test starts a private sshd on 127.0.0.1:20340 and mounts its
# share twice with sshfs (two PCs on one station folder); never the system's sshd.
PACKAGES="$PACKAGES openssh-server openssh-client sshfs fuse3"
# On Wayland the station asks the compositor when each picture was shown;
# its tests and the exam-day session run a private Weston.
PACKAGES="$PACKAGES libwayland-dev wayland-protocols libwayland-bin qt6-base-private-dev qt6-wayland weston x11-utils"
# The printing tests start a private scheduler with cups-pdf queues of their
# own; they never use the machine's scheduler, running or not.
# "setup.sh fuzz": also the compiler of the fuzz targets (clang with libFuzzer).
if [ "${1:-}" = fuzz ]; then PACKAGES="$PACKAGES clang-14"; fi
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi
