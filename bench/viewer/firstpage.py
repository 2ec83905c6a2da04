#!/usr/bin/env python3
"""Time from starting morvend2 to its first course page, median of several runs.

Usage: firstpage.py <program folder> [runs]

Each run starts the viewer with a data folder, runtime folder and shared-word
prefix of its own (offscreen unless QT_QPA_PLATFORM says otherwise), waits for
the trace line of the first completed page and ends the viewer by its process
id. Target: the first page within 3 s of the start.
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(program: str, index: int) -> float:
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        trace = os.path.join(folder, "trace.txt")
        env = dict(os.environ)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        env.update({
            "APPDATA": os.path.join(folder, "appdata"),
            "XDG_RUNTIME_DIR": runtime,
            "VARNHOLT_WORD_PREFIX": f"firstpage{os.getpid()}x{index}",
            "MORVEND2_TRACE": trace,
        })
        start = time.monotonic()
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < 60:
                if process.poll() is not None:
                    raise RuntimeError(f"morvend2 ended with {process.returncode} before its first page")
                try:
                    with open(trace, encoding="utf-8") as text:
                        if any(line.startswith("page ") for line in text):
                            return time.monotonic() - start
                except FileNotFoundError:
                    pass
                time.sleep(0.005)
            raise RuntimeError("no first page within 60 s")
        finally:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def main() -> int:
    program = os.path.join(sys.argv[1], "morvend2")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    times = [one_run(program, i) for i in range(runs)]
    print("runs (s):", " ".join(f"{t:.3f}" for t in times))
    print(f"median first page: {statistics.median(times):.3f} s (target 3 s)")
    print("load:", open("/proc/loadavg").read().strip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
