#!/usr/bin/env python3
# boot_time.py KORVATH [KORVATH_B] [--runs N]: the wall time of `KORVATH --headless --frames 1` (start, one frame,
# quit), median of N runs (20) after one warm-up, in the default data folder; with two builds their runs alternate.
import statistics, subprocess, sys, time

args = sys.argv[1:]
runs = 20
if "--runs" in args:
    i = args.index("--runs")
    runs = int(args[i + 1])
    del args[i : i + 2]
if not 1 <= len(args) <= 2:
    sys.exit("usage: bench/boot_time.py KORVATH [KORVATH_B] [--runs N]")
times = {k: [] for k in args}
for k in args:
    subprocess.run([k, "--headless", "--frames", "1"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
for _ in range(runs):
    for k in args:
        start = time.perf_counter()
        subprocess.run([k, "--headless", "--frames", "1"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times[k].append((time.perf_counter() - start) * 1000)
for k, t in times.items():
    print(f"{k}: median {statistics.median(t):.1f} ms, min {min(t):.1f}, max {max(t):.1f} ({runs} runs)")
