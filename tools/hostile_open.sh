#!/bin/bash
# The hostile-input run of the main program: over 300 damaged copies of real spectrum files
# (tools/hostile/make_damaged.py) are opened through rodizora on a private Xvfb, in batches of
# files joined by "+" (one document each), while this script answers every message box with
# Return. It counts crashes (the program ending by a signal or with an error), hangs (no message
# and no end for HANG_SECONDS) and the files that did not load whole as spcdump (the loader's
# command-line twin) reads them, against the message boxes the program showed for them.
#
# usage: tools/hostile_open.sh [BUILD_DIR]     (needs Xvfb, xdotool and python3)
# Exit status 0 when there was no crash, no hang and a message for every file that did not load.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
bin=$build/bin
batch=${BATCH:-30}
hang_seconds=${HANG_SECONDS:-15}
for tool in Xvfb xdotool python3; do
  command -v $tool >/dev/null || { echo "hostile_open: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d /tmp/hostile-open.XXXXXX)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
python3 "$here/tools/hostile/make_damaged.py" "$here/spectrum/convert/tests/data/real" \
  "$here/samples/ethyl_acetate_fid.dx" "$bin/spcproc" "$work/files" >/dev/null || exit 2
mapfile -t files < "$work/files/LIST"

# What the loader makes of each file: loaded whole, or not (failed or partly read).
unread=0
declare -A verdict
for f in "${files[@]}"; do
  timeout 10 "$bin/spcdump" "$f" >/dev/null 2>"$work/err"
  rc=$?
  if [ $rc = 0 ] && ! grep -q "not read whole" "$work/err"; then verdict[$f]=loaded; else verdict[$f]=unread; unread=$((unread + 1)); fi
done

# A display of its own: the server picks a free number and says which (never one that another
# program's server holds, whose windows and end would be taken for ours).
start_display() {
  : > "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for i in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "hostile_open: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=:$(head -1 "$work/display")
}
start_display
export KEDRUS_REGISTRY_DIR=$work/registry HOME=$work/home XDG_CONFIG_HOME=$work/config KEDRUS_EXIT_PAINTED=1
# Memory errors, not leaks at the end, as in the end-to-end cases: the toolkit's D-Bus thread on
# X leaves its thread data behind now and then; the headless tests check the loaders for leaks.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"
mkdir -p "$HOME"

start=$(date +%s%N)
crashes=0 hangs=0 boxes=0 silent=0 lost=0
for ((first = 0; first < ${#files[@]}; first += batch)); do
  part=("${files[@]:first:batch}")
  expected=0
  for f in "${part[@]}"; do [ "${verdict[$f]}" = unread ] && expected=$((expected + 1)); done
  list=$(IFS=+; echo "${part[*]}")
  attempt=0
  while :; do
    "$bin/rodizora" "$list" >"$work/log" 2>&1 &
    pid=$!
    shown=0 last=$(date +%s)
    while kill -0 $pid 2>/dev/null; do
      # Until the page shows, a window of the program's title is a message box.
      wid=$(xdotool search --onlyvisible --name '^KEDRUS Rodizora$' 2>/dev/null | head -1)
      if [ -n "$wid" ]; then
        xdotool windowfocus --sync "$wid" key Return 2>/dev/null
        for i in $(seq 200); do xdotool getwindowname "$wid" >/dev/null 2>&1 && xdotool search --onlyvisible --name '^KEDRUS Rodizora$' 2>/dev/null | grep -qx "$wid" || break; sleep 0.01; done
        shown=$((shown + 1)) last=$(date +%s)
      elif [ $(($(date +%s) - last)) -ge "$hang_seconds" ]; then
        echo "hang in the batch from file $first" >&2
        hangs=$((hangs + 1))
        kill -9 $pid
        break
      else
        sleep 0.02
      fi
    done
    wait $pid
    rc=$?
    # The X server gone (something outside ended it) is no fault of the program: the batch runs
    # again on a new one.
    if [ $rc -ne 0 ] && { ! kill -0 $xvfb 2>/dev/null || grep -q "could not connect to display" "$work/log"; } &&
       [ $attempt -lt 2 ]; then
      echo "the X server went away in the batch from file $first: again on a new one" >&2
      kill $xvfb 2>/dev/null
      start_display
      attempt=$((attempt + 1)) lost=$((lost + 1))
      continue
    fi
    break
  done
  if [ $rc -ne 0 ] && [ $rc -ne 1 ] && [ $rc -ne 137 ]; then
    kept=$build/hostile-open-crash-$first.log
    { printf '%s\n' "${part[@]}"; echo; cat "$work/log"; } > "$kept"
    echo "crash (exit $rc) in the batch from file $first: its files and the program's output are in $kept" >&2
    crashes=$((crashes + 1))
  fi
  boxes=$((boxes + shown))
  [ $shown -lt $expected ] && silent=$((silent + expected - shown))
done
millis=$((($(date +%s%N) - start) / 1000000))

echo "files: ${#files[@]} ($unread not loaded whole by the loader), batches of $batch"
echo "crashes: $crashes, hangs: $hangs, message boxes: $boxes, files without a message: $silent"
[ $lost = 0 ] || echo "batches run again because the X server went away: $lost"
printf 'seconds: %d.%d\n' $((millis / 1000)) $((millis % 1000 / 100))
[ $crashes = 0 ] && [ $hangs = 0 ] && [ $silent = 0 ]
