#!/usr/bin/env bash
# Grades a small class as a Slurm job array on this machine, one shard per array task, and
# checks that merging the shards' result files gives the reports of a single run.
#
#   scripts/slurm-grading-test.sh BIN_DIR SOURCE_DIR
#
# It needs Debian's slurm-wlm and munge; as root with apt-get it installs them when they
# are missing (OVEL_SLURM_INSTALL=0 forbids that), otherwise it says why it is skipped and
# succeeds. munged, slurmctld and slurmd are started for the test alone: their files in a
# folder of their own, listening on 127.0.0.1 only, on ports that were free, and all three
# are stopped when the script ends, however it ends. Every wait has a time limit.
set -euo pipefail
bin="$1"; src="$2"
cli="$(cd "$bin" && pwd)/ovelsimu-cli"
ex="$(cd "$src/examples" && pwd)"

skip() { echo "slurm grading test: skipped: $*"; exit 0; }
fail() { echo "FAIL: $*" >&2; for f in "$tmp"/*.log; do [ -f "$f" ] && tail -20 "$f" >&2; done; exit 1; }

have_slurm() { command -v slurmctld && command -v slurmd && command -v sbatch && command -v munged; } > /dev/null
if ! have_slurm; then
  [ "${OVEL_SLURM_INSTALL:-1}" != 0 ] || skip "slurm-wlm and munge are not installed (OVEL_SLURM_INSTALL=0)"
  [ "$(id -u)" -eq 0 ] && command -v apt-get > /dev/null ||
    skip "slurm-wlm and munge are not installed, and only root with apt-get installs them"
  echo "slurm grading test: installing slurm-wlm and munge"
  DEBIAN_FRONTEND=noninteractive timeout 360 apt-get install -y --no-install-recommends \
    slurm-wlm munge > /dev/null 2>&1 || skip "apt-get could not install slurm-wlm and munge"
  have_slurm || skip "slurm-wlm and munge installed without their programs"
fi
[ "$(id -u)" -eq 0 ] || skip "the daemons are started as root"

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
# Should this script be killed outright, a watchdog still stops the daemons it started.
watch_daemons() {
  while kill -0 $$ 2> /dev/null; do sleep 1; done
  for pid in $(cat "$tmp/daemons" 2> /dev/null); do kill -KILL "$pid" 2> /dev/null || true; done
  rm -rf "$tmp"
}
watch_daemons < /dev/null > /dev/null 2>&1 &
disown
started() { pids+=("$1"); echo "$1" >> "$tmp/daemons"; }

# Free ports on 127.0.0.1 for slurmctld and slurmd.
read -r ctld_port slurmd_port < <(python3 - <<'PY'
import socket
socks = [socket.socket() for _ in range(2)]
for s in socks: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in socks])
PY
)

# munge: a key of its own and a socket in the test's folder.
dd if=/dev/urandom of="$tmp/munge.key" bs=1024 count=1 status=none
chmod 400 "$tmp/munge.key"
munged --foreground --force --socket="$tmp/munge.socket" --key-file="$tmp/munge.key" \
  --pid-file="$tmp/munged.pid" --log-file="$tmp/munged.log" --seed-file="$tmp/munge.seed" \
  > "$tmp/munged.out.log" 2>&1 &
started $!

cpus=2
mkdir -p "$tmp/state" "$tmp/spool"
conf="$tmp/slurm.conf"
cat > "$conf" <<CONF
ClusterName=ovelsimu
SlurmctldHost=localhost
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$tmp/munge.socket
CredType=cred/munge
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SwitchType=switch/none
MpiDefault=none
ReturnToService=2
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=grading Nodes=localhost Default=YES MaxTime=10 State=UP
CONF
export SLURM_CONF="$conf"
for _ in $(seq 100); do [ -S "$tmp/munge.socket" ] && break; sleep 0.1; done
[ -S "$tmp/munge.socket" ] || fail "munged did not start"
slurmctld -D -f "$conf" > "$tmp/slurmctld.out.log" 2>&1 &
started $!
slurmd -D -f "$conf" -N localhost > "$tmp/slurmd.out.log" 2>&1 &
started $!
ready=""
for _ in $(seq 120); do
  state="$(timeout 5 sinfo -h -n localhost -o %t 2> /dev/null || true)"
  case "$state" in idle*|mix*|alloc*) ready=1; break ;; esac
  sleep 0.5
done
[ -n "$ready" ] || fail "the Slurm node did not come up (state '${state:-}')"

# The class: a table of three keys, five hand-ins (one right, one wrong, three broken).
cat > "$tmp/keys.yaml" <<YAML
project: $ex/keypad.dps
program: $ex/keypad.txt
settings: {tick-limit: 1000}
cases:
  - {key: "0", value: "0"}
  - {key: "7", value: "7"}
  - {key: A, value: "10"}
steps:
  - at: 50
    keydown: \${key}
  - wait: {printed: "\${value}"}
    within: 60
    points: 2
YAML
mkdir "$tmp/class"
cp "$ex/keypad.txt" "$tmp/class/good.txt"
printf '0 REM "VUDORUZER"\n10 REM "PRINT 7"\n' > "$tmp/class/sevens.txt"
printf '0 REM "VUDORUZER"\n' > "$tmp/class/empty.txt"
printf 'not a program\n' > "$tmp/class/notes.txt"
printf '0 REM "VUDORUZER"\n10 REM "GOTO 10"\n' > "$tmp/class/forever.txt"

# The job array as docs/scenarios.md gives it, run in the class's folder.
cd "$tmp"
timeout 300 sbatch --wait --quiet --array=1-3 --time=5 --output="$tmp/task-%a.log" \
  --wrap "'$cli' test keys.yaml --programs class/*.txt --jobs 1 \
    --shard \$SLURM_ARRAY_TASK_ID/\$SLURM_ARRAY_TASK_COUNT \
    --results shard\$SLURM_ARRAY_TASK_ID.jsonl || [ \$? -eq 1 ]" || fail "the job array failed"
for k in 1 2 3; do [ -f "$tmp/shard$k.jsonl" ] || touch "$tmp/shard$k.jsonl"; done

rc=0
"$cli" merge "$tmp"/shard*.jsonl --csv "$tmp/merged.csv" --totals "$tmp/merged-totals.csv" \
  > "$tmp/merged.out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "merge exited $rc"
rc=0
"$cli" test keys.yaml --programs class/*.txt --csv "$tmp/one.csv" \
  --totals "$tmp/one-totals.csv" > "$tmp/one.out" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "the single run exited $rc"
grep -v '^\[' "$tmp/one.out" | cmp -s - "$tmp/merged.out" || fail "merged lines differ"
cmp -s "$tmp/one.csv" "$tmp/merged.csv" || fail "merged CSV differs"
cmp -s "$tmp/one-totals.csv" "$tmp/merged-totals.csv" || fail "merged totals differ"
[ "$(cat "$tmp"/shard*.jsonl | wc -l)" -eq 15 ] || fail "the shards hold $(cat "$tmp"/shard*.jsonl | wc -l) results"
echo "slurm grading test: ok"
