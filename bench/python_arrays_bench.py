"""hygro.rh on whole arrays beside numpy: the same six quantities over water and over ice from a
dewpoint and a temperature in degC, once through hygro.rh and once as a user writes them in numpy
with the Sonntag (1990) formulation. Prints figures; passes or fails nothing.

  1. the wall time on N elements (10 million by default), best and median of --runs: hygro.rh on
     every CPU this process may use, on one thread, and numpy;
  2. the peak memory of each, in a fresh process, above what the process held before the call,
     against the size of the output arrays (hygro's results and its error array's pointers);
  3. with valgrind on the PATH, the instructions per element under callgrind, from runs on M and
     2M elements (200,000 by default) so that the start-up (the interpreter, numpy) drops out of
     the difference: a figure that does not move with the machine's load.

    PYTHONPATH=build-test/python /usr/bin/python3 bench/python_arrays_bench.py \
        [--elements N] [--runs N] [--callgrind-elements M] [--no-callgrind]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

import numpy as np

# Sonntag (1990), ITS-90, T in K: ln(e/Pa) over water and over ice, as the tables were made.
WATER = (-6096.9385, 21.2409642, -2.711193e-2, 1.673952e-5, 2.433502)
ICE = (-6024.5282, 29.32707, 1.0613868e-2, -1.3198825e-5, -0.49382577)
ATMOSPHERE = 101325.0


def svp(t_celsius, c):
    t = t_celsius + 273.15
    return np.exp(c[0] / t + c[1] + c[2] * t + c[3] * t * t + c[4] * np.log(t))


def numpy_rh(dewpoint, temperature):
    """The six results over water and over ice, as a user writes them."""
    out = {}
    for side, c in (("water", WATER), ("ice", ICE)):
        e = svp(dewpoint, c)
        es = svp(temperature, c)
        out[f"dewpoint_{side}"] = dewpoint.copy()
        out[f"temperature_{side}"] = temperature.copy()
        out[f"rh_{side}"] = np.minimum(e / es * 100, 100)
        out[f"ppmv_{side}"] = e / (ATMOSPHERE - e) * 1e6
        out[f"wvp_{side}"] = e
        out[f"swvp_{side}"] = es
    return out


def inputs(n):
    """Temperatures from -40 to 60 degC and dewpoints up to 30 degC below them, made in place so
    that making them leaves no peak behind."""
    rng = np.random.default_rng(1)
    temperature = rng.uniform(-40, 60, n)
    dewpoint = rng.uniform(0, 30, n)
    np.subtract(temperature, dewpoint, out=dewpoint)
    return dewpoint, temperature


def variants():
    import hygro
    return {
        "hygro.rh, all CPUs": lambda d, t: hygro.rh(dewpoint=d, temperature=t, unit="C"),
        "hygro.rh, 1 thread": lambda d, t: hygro.rh(dewpoint=d, temperature=t, unit="C",
                                                    threads=1),
        "numpy (Sonntag)": numpy_rh,
    }


def output_bytes(out):
    return sum(array.nbytes for array in out.values())


def rss_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def child(variant, n):
    """Runs one variant once in this fresh process and prints: peak above start, output bytes."""
    import resource

    dewpoint, temperature = inputs(n)
    run = variants()[variant]
    before = rss_bytes()
    out = run(dewpoint, temperature)
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
    print(peak - before, output_bytes(out))


def measure_memory(variant, n):
    done = subprocess.run([sys.executable, __file__, "--child", variant, str(n)],
                          capture_output=True, text=True, check=True)
    above, outputs = map(int, done.stdout.split())
    return above, outputs


def instructions(variant, n):
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                           sys.executable, __file__, "--child", variant, str(n)],
                          capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", done.stderr).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--elements", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--callgrind-elements", type=int, default=200_000)
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--child", nargs=2, help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.child:
        return child(args.child[0], int(args.child[1]))

    n = args.elements
    print(f"{n:,} elements, {os.cpu_count()} CPUs ({len(os.sched_getaffinity(0))} usable), "
          f"best and median of {args.runs} runs")
    dewpoint, temperature = inputs(n)
    times = {}
    for name, run in variants().items():
        seconds = []
        for _ in range(args.runs):
            start = time.perf_counter()
            out = run(dewpoint, temperature)
            seconds.append(time.perf_counter() - start)
            del out
        times[name] = (min(seconds), statistics.median(seconds))
    numpy_best = times["numpy (Sonntag)"][0]
    print(f"{'':22} {'best s':>8} {'median s':>9} {'ns/element':>11} {'numpy / it':>11}")
    for name, (best, median) in times.items():
        print(f"{name:22} {best:8.3f} {median:9.3f} {best / n * 1e9:11.1f} "
              f"{numpy_best / best:11.2f}")

    print("\npeak memory above the inputs, against the outputs' size (a fresh process each)")
    for name in variants():
        above, outputs = measure_memory(name, n)
        print(f"{name:22} {above / 2**20:9.1f} MiB peak, outputs {outputs / 2**20:9.1f} MiB, "
              f"{above / outputs:5.3f} of the outputs")

    if args.no_callgrind or not shutil.which("valgrind"):
        print("\n(no callgrind: valgrind is not on the PATH or --no-callgrind)")
        return 0
    m = args.callgrind_elements
    print(f"\ninstructions per element under callgrind ({m:,} and {2 * m:,} elements)")
    for name in variants():
        if "all CPUs" in name:
            continue  # the same instructions, on more threads
        per = (instructions(name, 2 * m) - instructions(name, m)) / m
        print(f"{name:22} {per:9.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
