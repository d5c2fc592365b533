#!/usr/bin/env bash
# What checking with scenarios costs, measured in one run on this machine:
#  1. each example's scenario (`ovelsimu-cli test`) against a plain `ovelsimu-cli run`
#     of the same project and program until it ends, median of REPEAT runs each;
#  2. a class of 40 programs graded with one scenario, --jobs 1 against --jobs 2.
# Usage: bench/scenario-bench.sh [REPEAT]   (BUILD_DIR=build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
repeat="${1:-7}"
cli="${BUILD_DIR:-build}/bin/ovelsimu-cli"
[ -x "$cli" ] || { echo "scenario-bench: build ovelsimu-cli first ($cli is missing)" >&2; exit 2; }
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

python3 - "$cli" "$repeat" "$tmp" <<'PY'
import os, resource, statistics, subprocess, sys, time

cli, repeat, tmp = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime

# Median wall time and median CPU time (user + system, workers included) of the command.
def timed(args):
    wall, cpu = [], []
    for _ in range(repeat):
        c0, t0 = children_cpu(), time.perf_counter()
        subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall.append(time.perf_counter() - t0)
        cpu.append(children_cpu() - c0)
    return statistics.median(wall), statistics.median(cpu)

# Examples with a program and the same run as their scenario: the LCD examples end by
# themselves; the demonstrations go on until stopped, and run as many ticks as their
# scenario takes before it stops them.
examples = {
    "blink": ["--ticks", "2020"], "traffic_light": ["--ticks", "7013"],
    "dot_matrix": ["--ticks", "2470"], "seven_segment": ["--ticks", "51467"],
    "servo_sweep": ["--ticks", "3843"], "motor": ["--ticks", "9518", "--dt", "0.001"],
    "tune": ["--ticks", "2806"],
    "talking_clock": ["--clock", "14:05:09", "--ticks", "10855"],
    "lcd-8bit": [], "lcd-4bit": [], "scan32": ["--ticks", "63699"],
}
# CPU time: on a shared machine it is far steadier than the wall clock.
print("| example | run (CPU) | test (CPU) | ratio |")
print("|---|---|---|---|")
total_run = total_test = 0.0
for name, extra in examples.items():
    ex = f"examples/{name}"
    t_run = timed([cli, "run", f"{ex}.dps", f"{ex}.txt", *extra])[1]
    t_test = timed([cli, "test", f"{ex}.yaml", "--jobs", "1"])[1]
    total_run += t_run
    total_test += t_test
    print(f"| {name} | {t_run * 1000:.1f} ms | {t_test * 1000:.1f} ms | {t_test / t_run:.2f} |")
print(f"| **all** | {total_run * 1000:.1f} ms | {total_test * 1000:.1f} ms | "
      f"**{total_test / total_run:.2f}** |")

# The per-tick cost on a long run: a million ticks of the traffic-light circuit with a
# program that never ends, the scenario checking after every tick whether LED0 is dark
# (it never is) and whether the run has ended.
forever = os.path.join(tmp, "forever.txt")
open(forever, "w", encoding="utf-8").write('0 REM "VUDORUZER"\n10 REM "LED 6"\n20 REM "GOTO 10"\n')
long_scenario = os.path.join(tmp, "long.yaml")
open(long_scenario, "w", encoding="utf-8").write(
    f"project: {os.path.abspath('examples/traffic_light.dps')}\n"
    f"program: {forever}\n"
    "settings: {tick-limit: 1000000}\n"
    "steps:\n  - wait: {dark: LED0, ended: true}\n")
t_run = timed([cli, "run", "examples/traffic_light.dps", forever, "--ticks", "1000000"])[1]
t_test = timed([cli, "test", long_scenario, "--jobs", "1"])[1]
print(f"| 1,000,000 ticks, a wait checked every tick | {t_run * 1000:.0f} ms | "
      f"{t_test * 1000:.0f} ms | **{t_test / t_run:.2f}** |")

# A class of 40: the scan32 program handed in 40 times (one with a fault, so that
# grading has a failure to report too), graded with the example's scenario.
programs = []
source = open("examples/scan32.txt", encoding="utf-8").read()
for k in range(40):
    path = os.path.join(tmp, f"student{k:02d}.txt")
    text = source if k != 7 else source.replace('260 REM "PRINT F"', '260 REM "PRINT F + 1"')
    open(path, "w", encoding="utf-8").write(text)
    programs.append(path)
print()
print("| class of 40 programs | wall time | CPU time | speed-up (wall) |")
print("|---|---|---|---|")
base = None
for jobs in (1, 2):
    wall, cpu = timed([cli, "test", "examples/scan32.yaml", "--programs", *programs,
                       "--jobs", str(jobs)])
    base = base or wall
    print(f"| --jobs {jobs} | {wall:.2f} s | {cpu:.2f} s | {base / wall:.2f} × |")
print(f"\nload average at the end: {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors")
PY
