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

# Signs that a started program is up, each given its process id.
# The program catches SIGTERM and SIGINT (bits 15 and 2 of the caught-signals mask).
catches_signals() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (0x$mask & 0x4002) == 0x4002 ))
}
# The program runs its own image (no longer the shell that starts it).
runs_itself() {
  [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$(readlink -f "$2")" ]
}
# The program has opened the sound device: SDL's playing thread is there.
plays_sound() {
  grep -qs '^SDLAudio' /proc/"$1"/task/*/comm
}
# The file exists (written by the program from its event loop).
wrote() {
  [ -s "$2" ]
}

# start NAME READY ARG COMMAND...: starts the program and waits until `READY PID ARG` says it
# is up (at most a minute, however loaded the machine); a program that ends first fails.
start() {
  local name="$1" ready="$2" arg="$3" tries=0; shift 3
  "$@" > "$tmp/$name.out" 2> "$tmp/$name.err" &
  pid=$!
  pids+=("$pid")
  until "$ready" "$pid" "$arg"; do
    kill -0 "$pid" 2>/dev/null || { echo "$name: ended before the signal"; cat "$tmp/$name.err"; return 1; }
    tries=$((tries + 1))
    [ "$tries" -le 1200 ] || { echo "$name: not up after a minute"; cat "$tmp/$name.err"; return 1; }
    sleep 0.05
  done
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
  # The desktop program is up once it takes a screenshot from its event loop; running, once
  # the screenshot comes after the two seconds of calibration, when --run has pressed Run.
  shot="$tmp/idle-$sig.png"
  start "ovelsimu-idle-$sig" wrote "$shot" "$bin/ovelsimu" --autosave 1 --screenshot "$shot" \
    --after 0 && stops "ovelsimu idle" "$sig" || failed=$((failed + 1))
  shot="$tmp/run-$sig.png"
  start "ovelsimu-run-$sig" wrote "$shot" "$bin/ovelsimu" "$src/examples/scan32.dps" \
    --program "$src/examples/scan32.txt" --run --screenshot "$shot" --after 2000 \
    && stops "ovelsimu running scan32" "$sig" || failed=$((failed + 1))
  if [ -x "$bin/timecall" ]; then
    start "timecall-$sig" catches_signals "" "$bin/timecall" && stops "timecall window" "$sig" \
      || failed=$((failed + 1))
    start "timecall-silent-$sig" plays_sound "" "$bin/timecall" -silent --time 12:34 \
      && stops "timecall -silent" "$sig" || failed=$((failed + 1))
  fi
  # The runner on a program that never ends: no state file appears under the asked name.
  printf '0 REM "VUDORUZER"\r\n10 REM "GOTO 10"\r\n' > "$tmp/loop.txt"
  start "cli-$sig" runs_itself "$bin/ovelsimu-cli" "$bin/ovelsimu-cli" run \
    "$src/examples/blink.dps" "$tmp/loop.txt" --ticks 1000000000 --state "$tmp/state-$sig.json" \
    && stops "ovelsimu-cli run" "$sig" || failed=$((failed + 1))
  if [ -e "$tmp/state-$sig.json" ]; then
    echo "FAIL ovelsimu-cli left a state file after SIG$sig"
    failed=$((failed + 1))
  fi
done

echo "quit on signals: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
