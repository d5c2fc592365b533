#!/usr/bin/env bash
# A class graded as a Slurm job array and merged gives the reports of one run (skipped with
# a note where slurm-wlm and munge cannot be had). Bounded: the script is ended (and stops
# its daemons) after 9 minutes, whatever it waits for.
set -euo pipefail
bin="$1"; src="$2"
exec timeout -s TERM -k 30 540 bash "$src/scripts/slurm-grading-test.sh" "$bin" "$src"
