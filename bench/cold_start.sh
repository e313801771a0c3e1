#!/bin/sh
# Start-up to a settled window: the studio opening a project whose window
# holds N objects, beside Qt Designer opening the equivalent .ui form, each
# in a fresh process under Xvfb with a fresh home folder. Prints medians in
# milliseconds and our time as a ratio of Designer's.
#
#   bench/cold_start.sh [OBJECTS...]        (default 1000)
#
# Both programs are timed the same way by tarvex-screen-settle: from starting
# the process to the first grab of the X screen that shows the final picture
# (no change of more than a text cursor for 1.5 s after it). The studio is
# also timed by itself (TARVEX_BENCH_SETTLED): to the moment its event loop
# went idle after the window's last paint. A third studio run has a login
# shell profile that sleeps 2 s, to show that start-up doesn't wait for it.
# The peak resident memory of each program (VmHWM) is read when its screen
# has settled.
#
# TARVEX_BUILD_DIR: build folder (default build); RUNS: runs per median
# (default 5); DESIGNER: Qt Designer (default designer on the PATH);
# BASELINE: another build's tarvex (an earlier commit's), measured like ours.
set -eu
cd "$(dirname "$0")/.."
build=${TARVEX_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} -DTARVEX_BUILD_TESTS=ON
fi
ninja -C "$build" tarvex tarvex-qt-compare tarvex-screen-settle
designer=${DESIGNER:-$(command -v designer || echo /usr/lib/qt5/bin/designer)}
runs=${RUNS:-5}
[ "$#" -gt 0 ] || set -- 1000
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-cold-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/tarvex-qt-compare" --forms "$work" "$@"
bin=$(cd "$build/bin" && pwd)

# One measurement: a fresh home (with a slow login profile when $1 is
# "slow"), then the program and its arguments. Prints the settle tool's lines.
cat > "$work/measure.sh" <<'MEASURE'
#!/bin/sh
set -eu
profile=$1; shift
home=$(mktemp -d "$WORK/home.XXXXXX")
if [ "$profile" = slow ]; then printf 'sleep 2\n' > "$home/.bash_profile"; fi
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home SHELL=/bin/bash \
  "$BIN/tarvex-screen-settle" "$@"
rm -rf "$home"
MEASURE
chmod +x "$work/measure.sh"

# All runs of one size inside one X server; prints "<what> <value>" lines.
# A run that fails or doesn't give its time stops the whole measurement.
cat > "$work/runs.sh" <<'RUNS'
#!/bin/sh
set -eu
n=$1
project=$WORK/project$n
# run WHAT PROFILE WANTED PROGRAM [ARGS...]: the settle tool's lines for one
# run, which must hold its WANTED line ("screen" or "reported"); else the
# measurement stops.
run() {
  what=$1 profile=$2 wanted=$3; shift 3
  out=$("$WORK/measure.sh" "$profile" "$@") || { echo "cold_start: the $what run failed" >&2; exit 1; }
  printf '%s\n' "$out" | grep -q "^$wanted " || { echo "cold_start: the $what run gave no $wanted time" >&2; exit 1; }
  printf '%s\n' "$out"
}
settle() {
  name=$1; shift
  lines=$(run "$name" plain screen "$@")
  printf '%s\n' "$lines" | sed -n "s/^screen /$name-screen /p; s/^peak-kib /$name-peak-kib /p"
}
idle() {
  name=$1 profile=$2; shift 2
  lines=$(export TARVEX_BENCH_SETTLED=1; run "$name" "$profile" reported "$@")
  printf '%s\n' "$lines" | sed -n "s/^reported /$name /p"
}
for i in $(seq "$RUNS"); do
  settle studio "$BIN/tarvex" "$project"
  idle studio-idle plain "$BIN/tarvex" "$project"
  idle studio-idle-slow-profile slow "$BIN/tarvex" "$project"
  if [ -n "$BASELINE" ]; then settle baseline "$BASELINE" "$project"; fi
  settle designer "$DESIGNER" "$WORK/form$n.ui"
done
RUNS
chmod +x "$work/runs.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }

printf '%-36s %8s %10s\n' what objects median
for n in "$@"; do
  project=$work/project$n
  mkdir -p "$project"
  cp "$work/form$n.gui.json" "$project/main.gui.json"
  printf '[Details]\nName = "Form%s"\n' "$n" > "$project/VumoApp.toml"
  WORK=$work BIN=$bin RUNS=$runs DESIGNER=$designer BASELINE=${BASELINE:-} \
    xvfb-run -a -s '-screen 0 1280x900x24' "$work/runs.sh" "$n" > "$work/times$n"
  values() { awk -v w="$1" '$1 == w { print $2 }' "$work/times$n" | median; }
  for what in studio-screen studio-idle studio-idle-slow-profile baseline-screen designer-screen \
              studio-peak-kib baseline-peak-kib designer-peak-kib; do
    v=$(values "$what")
    [ "$v" = - ] || printf '%-36s %8s %10s\n' "$what" "$n" "$v"
  done
  awk -v o="$(values studio-screen)" -v t="$(values designer-screen)" -v n="$n" \
    'BEGIN { if (o > 0 && t > 0) printf "%-36s %8s %9.2fx\n", "start-up studio / designer", n, o / t }'
  awk -v o="$(values studio-peak-kib)" -v t="$(values designer-peak-kib)" -v n="$n" \
    'BEGIN { if (o > 0 && t > 0) printf "%-36s %8s %9.2fx\n", "peak memory studio / designer", n, o / t }'
  awk -v o="$(values studio-peak-kib)" -v t="$(values baseline-peak-kib)" -v n="$n" \
    'BEGIN { if (o > 0 && t > 0) printf "%-36s %8s %9.2fx\n", "peak memory studio / baseline", n, o / t }'
done
