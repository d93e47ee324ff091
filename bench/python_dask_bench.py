"""python3 -m hygro on a LocalCluster: the wall time to convert many CSV files with one worker
process and with several, beside hygroconv on each file in turn. Prints figures; passes or fails
nothing.

The files (8 of 5 million rows by default, a dewpoint and a temperature in degF from -148 to
200 each, as hygroconv_runner writes them) are written once into a new folder in $TMPDIR, which
is removed afterwards. Each run starts its own cluster (local:N), so its time includes the
cluster's start, the scan of each file for its blocks, the conversion and the joining of the
parts into each output, synced to the disk as hygroconv syncs its -o file.

    PYTHONPATH=build-test/python /usr/bin/python3 bench/python_dask_bench.py \
        [--files N] [--rows N] [--workers N]... [--runs N] [--calculator rh] [--blocksize SIZE]
        [--hygroconv PATH] [--no-hygroconv]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np


def write_file(path, rows, seed):
    rng = np.random.default_rng(seed)
    with open(path, "w") as out:
        out.write("dewpoint,temperature\n")
        for start in range(0, rows, 1_000_000):
            count = min(1_000_000, rows - start)
            temperature = rng.uniform(-148, 200, count).round(2)
            dewpoint = (temperature - rng.uniform(0, 60, count)).clip(-148, None).round(2)
            out.write("\n".join(f"{d:g},{t:g}" for d, t in zip(dewpoint, temperature)))
            out.write("\n")


def timed(command, runs):
    seconds = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, capture_output=True)
        seconds.append(time.perf_counter() - start)
        if done.returncode not in (0, 1):
            sys.exit(f"{' '.join(command[:4])}... failed: {done.stderr.decode()}")
    return min(seconds), statistics.median(seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--files", type=int, default=8)
    parser.add_argument("--rows", type=int, default=5_000_000, help="rows a file")
    parser.add_argument("--workers", type=int, action="append")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--calculator", default="rh")
    parser.add_argument("--blocksize", default="64MiB", help="the command's --blocksize")
    parser.add_argument("--no-hygroconv", action="store_true")
    parser.add_argument("--hygroconv", help="hygroconv to time beside (default: on the PATH or "
                                            "in the build tree beside the package)")
    args = parser.parse_args()
    workers = args.workers or [1, 4]
    hygroconv = args.hygroconv or shutil.which("hygroconv")
    if hygroconv is None:
        import hygro
        beside = os.path.join(os.path.dirname(hygro.__file__), "..", "..", "bin", "hygroconv")
        hygroconv = beside if os.path.exists(beside) else None

    folder = tempfile.mkdtemp(prefix="hygro-dask-bench-")
    try:
        first = os.path.join(folder, "rows-0.csv")
        write_file(first, args.rows, 0)
        inputs = [first]
        for k in range(1, args.files):
            inputs.append(os.path.join(folder, f"rows-{k}.csv"))
            shutil.copyfile(first, inputs[-1])
        outdir = os.path.join(folder, "out")
        os.mkdir(outdir)
        size = sum(os.path.getsize(path) for path in inputs)
        print(f"{args.files} files of {args.rows:,} rows ({size / 2**20:.0f} MiB), "
              f"{args.calculator}, blocks of {args.blocksize}, "
              f"{len(os.sched_getaffinity(0))} usable CPUs, best and median of {args.runs}")

        results = {}
        if hygroconv and not args.no_hygroconv:
            # Each file in turn, on one thread and on every CPU (its default for a large file); a
            # refused row (status 1) does not stop the others.
            for jobs, label in (("--jobs 1", "1 thread"), ("", "every CPU")):
                script = "; ".join(f"{hygroconv} {args.calculator} -q {jobs} {path} -o "
                                   f"{os.path.join(outdir, os.path.basename(path))} "
                                   "|| [ $? = 1 ] || exit 3"
                                   for path in inputs)
                results[f"hygroconv, {label}"] = timed(["sh", "-ec", script], args.runs)
        for count in workers:
            command = [sys.executable, "-m", "hygro", args.calculator, "--scheduler",
                       f"local:{count}", "--blocksize", args.blocksize, *inputs, "-o", outdir]
            results[f"python3 -m hygro, {count} worker{'s' if count > 1 else ''}"] = timed(
                command, args.runs)
        output = sum(os.path.getsize(os.path.join(outdir, os.path.basename(path)))
                     for path in inputs)

        one = results.get("python3 -m hygro, 1 worker", (None,))[0]
        print(f"{'':28} {'best s':>8} {'median s':>9} {'rows/s':>12} {'of 1 worker':>12}")
        for name, (best, median) in results.items():
            ratio = f"{best / one:12.3f}" if one else ""
            print(f"{name:28} {best:8.2f} {median:9.2f} {args.files * args.rows / best:12,.0f} "
                  f"{ratio}")
        print(f"output: {output / 2**20:.0f} MiB")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
