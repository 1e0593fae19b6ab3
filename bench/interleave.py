#!/usr/bin/env python3
"""Times commands in turn, one run of each a round, so that a change in the machine's load falls
on every command alike; prints each command's median wall time and median processor time (user
and system, its threads summed) in seconds, one command a line.

    bench/interleave.py ROUNDS [--warm FILE] [--remove FILE] COMMAND...

Each COMMAND is one string, split as the shell splits words (no shell runs it, so none is timed)
and run with its output thrown away. --remove FILE removes FILE before each run, outside the
time taken (a run that writes a new file rather than replacing one). --warm FILE reads FILE
whole before each run, outside the time taken, so that a run finds its input in memory even
when the system has dropped part of it meanwhile; both may be given more than once. One warm-up round comes first and is not counted."""
import os
import resource
import shlex
import statistics
import subprocess
import sys
import time


def main(argv):
    if argv[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return
    if not argv or not argv[0].isdigit() or int(argv[0]) < 1:
        sys.exit("usage: bench/interleave.py ROUNDS [--warm FILE] [--remove FILE] COMMAND...")
    rounds = int(argv[0])
    argv = argv[1:]
    remove, warm = [], []
    while argv[:1] in (["--remove"], ["--warm"]):
        (remove if argv[0] == "--remove" else warm).append(argv[1])
        argv = argv[2:]
    commands = [shlex.split(command) for command in argv]
    times = [[] for _ in commands]
    cpu = [[] for _ in commands]
    for round_number in range(rounds + 1):
        for index, command in enumerate(commands):
            for path in remove:
                if os.path.exists(path):
                    os.remove(path)
            for path in warm:
                with open(path, "rb") as data:
                    while data.read(1 << 20):
                        pass
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run(command, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wall = time.perf_counter() - start
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            if round_number:
                times[index].append(wall)
                cpu[index].append(after.ru_utime - before.ru_utime +
                                  after.ru_stime - before.ru_stime)
    for wall, used in zip(times, cpu):
        print("%.4f %.4f" % (statistics.median(wall), statistics.median(used)))


if __name__ == "__main__":
    main(sys.argv[1:])
