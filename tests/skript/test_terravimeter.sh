#!/usr/bin/env bash
# The README's run command, checked without building or starting anything
# for real: without a display it must stop at once with an error, and with one
# it must build the program alone (no tests, no benchmarks) before starting it.
set -uo pipefail
quelle=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler=0
gut=0
pruefe() { # description, condition...
  local was=$1; shift
  if "$@"; then echo "ok: $was"; gut=$((gut + 1)); else echo "FAILED: $was"; fehler=$((fehler + 1)); fi
}

# 1. No display: an error, before anything is installed or built.
env -u DISPLAY -u WAYLAND_DISPLAY BUILD_DIR="$arbeit/nie" timeout 20 \
  bash "$quelle/scripts/terravimeter.sh" run >"$arbeit/aus1" 2>"$arbeit/err1"
rc=$?
pruefe "stops with an error (exit $rc)" test "$rc" -ne 0 -a "$rc" -ne 124
pruefe "says that there is no display" grep -qi "no display" "$arbeit/err1"
pruefe "builds nothing" test ! -e "$arbeit/nie"

# 2. A display: cmake (a stand-in that logs its arguments) builds the program
# target only, then the program (a stand-in) is started.
mkdir -p "$arbeit/pfad" "$arbeit/bau/bin"
cat >"$arbeit/pfad/cmake" <<STUB
#!/usr/bin/env bash
echo "\$*" >>"$arbeit/cmake.log"
STUB
cat >"$arbeit/bau/bin/terravimeter" <<STUB
#!/usr/bin/env bash
echo gestartet >"$arbeit/gestartet"
STUB
chmod +x "$arbeit/pfad/cmake" "$arbeit/bau/bin/terravimeter"
env DISPLAY=:99 PATH="$arbeit/pfad:$PATH" BUILD_DIR="$arbeit/bau" timeout 60 \
  bash "$quelle/scripts/terravimeter.sh" run >"$arbeit/aus2" 2>"$arbeit/err2"
rc=$?
pruefe "runs through with a display (exit $rc)" test "$rc" -eq 0
bauen=$(grep -- "--build" "$arbeit/cmake.log" || true)
pruefe "builds the program target: $bauen" grep -q -- "--target terravimeter" <<<"$bauen"
pruefe "and nothing else" test "$(grep -o -- "--target [^ ]*" <<<"$bauen" | wc -l)" -eq 1
pruefe "starts the program" test -e "$arbeit/gestartet"

echo "$gut passed, $fehler failed"
[ "$fehler" -eq 0 ]
