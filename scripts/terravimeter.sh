#!/usr/bin/env bash
# Sets up a Debian 12 machine for Terravimeter, builds it, and then either
# starts the program ("run") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
build_dir=${BUILD_DIR:-build}

# A desktop program without a display would wait unseen for its greeting.
if [ "$mode" = run ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set. Terravimeter is a desktop program;" >&2
  echo "run this command in a graphical session (or set DISPLAY, e.g. to an Xvfb server)." >&2
  exit 1
fi

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libsqlite3-dev
          googletest libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-wine
          locales poppler-utils sqlite3 qt6-translations-l10n)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program refuses to work without German regional settings.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  $sudo_cmd locale-gen >/dev/null
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

case "$mode" in
  run)
    # The program and its shipped database only: a first start need not wait
    # for the tests and benchmarks.
    cmake --build "$build_dir" --parallel "$(nproc)" --target terravimeter
    export LC_ALL=de_DE.UTF-8
    exec "$build_dir/bin/terravimeter"
    ;;
  test)
    cmake --build "$build_dir" --parallel "$(nproc)"
    cd "$build_dir"
    ctest --output-on-failure --parallel "$(nproc)" --timeout 120
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
