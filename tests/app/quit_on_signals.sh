#!/usr/bin/env bash
# Asked to stop from outside, every program ends within a second: the desktop program
# (idle and running a program), timecall (window and -silent) and the headless runner,
# each with SIGTERM and with SIGINT.
set -euo pipefail
# Job control: background programs get their own process group and keep SIGINT (a shell
# without it starts them with SIGINT ignored, as for `cmd &` in a script).
set -m
bin="$1"; src="$2"
tmp="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/data"
failed=0; passed=0

# start NAME WAIT_S COMMAND...: starts the program, gives it WAIT_S seconds to come up.
start() {
  local name="$1" wait="$2"; shift 2
  "$@" > "$tmp/$name.out" 2> "$tmp/$name.err" &
  pid=$!
  pids+=("$pid")
  sleep "$wait"
  kill -0 "$pid" 2>/dev/null || { echo "$name: ended before the signal"; cat "$tmp/$name.err"; return 1; }
}

# stops NAME SIGNAL: sends the signal and waits at most a second for the end.
stops() {
  local name="$1" sig="$2" t0 waited=0
  t0=$(date +%s%N)
  kill "-$sig" "$pid"
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.02
    waited=$(( ($(date +%s%N) - t0) / 1000000 ))
    if [ "$waited" -gt 1000 ]; then
      echo "FAIL $name: still running ${waited} ms after SIG$sig"
      kill -9 "$pid"
      failed=$((failed + 1))
      return 0
    fi
  done
  wait "$pid" 2>/dev/null || true
  echo "ok   $name: ended $(( ($(date +%s%N) - t0) / 1000000 )) ms after SIG$sig"
  passed=$((passed + 1))
}

for sig in TERM INT; do
  start "ovelsimu-idle-$sig" 3 "$bin/ovelsimu" --autosave 1 && stops "ovelsimu idle" "$sig" \
    || failed=$((failed + 1))
  start "ovelsimu-run-$sig" 4 "$bin/ovelsimu" "$src/examples/scan32.dps" \
    --program "$src/examples/scan32.txt" --run && stops "ovelsimu running scan32" "$sig" \
    || failed=$((failed + 1))
  if [ -x "$bin/timecall" ]; then
    start "timecall-$sig" 2 "$bin/timecall" && stops "timecall window" "$sig" \
      || failed=$((failed + 1))
    start "timecall-silent-$sig" 0.5 "$bin/timecall" -silent --time 12:34 \
      && stops "timecall -silent" "$sig" || failed=$((failed + 1))
  fi
  # The runner on a program that never ends: no state file appears under the asked name.
  printf '0 REM "VUDORUZER"\r\n10 REM "GOTO 10"\r\n' > "$tmp/loop.txt"
  start "cli-$sig" 1 "$bin/ovelsimu-cli" run "$src/examples/blink.dps" "$tmp/loop.txt" \
    --ticks 1000000000 --state "$tmp/state-$sig.json" && stops "ovelsimu-cli run" "$sig" \
    || failed=$((failed + 1))
  if [ -e "$tmp/state-$sig.json" ]; then
    echo "FAIL ovelsimu-cli left a state file after SIG$sig"
    failed=$((failed + 1))
  fi
done

echo "quit on signals: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
