#!/usr/bin/env python3
# A program ended by SIGTERM (a desktop logout, a kill) gives back what it
# shares with the other programs as a normal exit does: each program below is
# started (offscreen, a private home and namespace, its own process group),
# ended with SIGTERM once its names table is in the shared-memory folder,
# and nothing of its namespace may stay there. Whatever it made is removed,
# whatever the outcome.
#
# Usage: termination_test.py <programs' folder>
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


def shared(ns):
    return sorted(glob.glob(f"/dev/shm/vt.{ns}.*"))


def run(bin_folder, work, index, name, args):
    ns = f"term-{os.getpid()}-{index}"
    home = os.path.join(work, ns)
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith("VT_")}
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_RUNTIME_DIR": runtime,
        "VT_IPC_NS": ns,
        "QT_QPA_PLATFORM": "offscreen",
    })
    names = f"/dev/shm/vt.{ns}.{os.getuid()}.names"
    program = subprocess.Popen([os.path.join(bin_folder, args[0])] + args[1:], cwd=home, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and program.poll() is None and not os.path.exists(names):
            time.sleep(0.1)
        check(os.path.exists(names), f"{name}: {names} never appeared")
        if program.poll() is None:
            program.send_signal(signal.SIGTERM)
        try:
            code = program.wait(timeout=60)
            check(code == 128 + signal.SIGTERM, f"{name}: ended with {code} on SIGTERM, not 143")
        except subprocess.TimeoutExpired:
            check(False, f"{name}: did not end on SIGTERM")
        left = shared(ns)
        check(not left, f"{name}: left in /dev/shm: " + ", ".join(left))
    finally:
        try:
            os.killpg(program.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        program.wait()
        for path in shared(ns):
            os.remove(path)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="vt-term-")
    cases = [
        ("the wizard at its welcome page", ["lumbrix"]),
        ("the wizard on a new panel's database", ["lumbrix", os.path.join(work, "studio.da4")]),
    ]
    try:
        for index, (name, args) in enumerate(cases):
            run(bin_folder, work, index, name, args)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
