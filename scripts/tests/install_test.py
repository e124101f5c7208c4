#!/usr/bin/env python3
# The suite installed together: installs the build into a temporary prefix,
# checks that programs, libraries, shipped files, the guide and the desktop
# entries are where the README says, then starts the installed editor
# (offscreen, a private home, its own process group) on a demo written by
# demodb, and checks that the engine host it starts is the installed one and
# opens the demo, and that the window it shows on a fresh profile is the
# one the README names. Each program answers "--help" with its command line.
# Everything it made is removed, whatever the outcome.
#
# Usage: install_test.py <build folder> <demodb program>
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

PROGRAMS = ["sadira", "pellum", "lumbrix", "corvane", "routersvc"]
# What "--help" prints first, a program.
USAGES = {"sadira": "Usage: sadira [<database>.da4]", "pellum": "Usage: pellum [<panel>.pan]",
          "lumbrix": "Usage: lumbrix [<panel>.pan | <database>.da4]"}
# The window the installed editor opens on a fresh profile (README.md).
EDITOR_WINDOW = "demo.da4 - Norvex Database Editor"
LIBRARIES = ["libvtcore.so", "libvtwin.so", "libvtcom.so", "libquandor.so", "libnorvex.so"]
DESKTOP = ["vantrel-sadira.desktop", "vantrel-pellum.desktop", "vantrel-lumbrix.desktop"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


def shipped_files(build_bin):
    """What scripts/demo links into its folder: every plain file of the
    programs' folder that is neither a program nor a library."""
    names = []
    for name in sorted(os.listdir(build_bin)):
        path = os.path.join(build_bin, name)
        if name.endswith(".so") or ".so." in name or not os.path.isfile(path) or os.path.islink(path):
            continue
        if os.stat(path).st_mode & stat.S_IXUSR:
            continue
        # The Python servers of the tests and their shared watch.
        if name.endswith(".py"):
            continue
        names.append(name)
    return names


def group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def shown_windows(driver, program):
    """The test driver's list of the program's shown windows and widgets,
    one a line; empty when it gave none within its time."""
    with open(os.path.join(driver, "commands"), "a", encoding="utf-8") as f:
        f.write("dump\n")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and program.poll() is None:
        try:
            with open(os.path.join(driver, "done"), encoding="utf-8") as f:
                if f.read().strip() == "1":
                    with open(os.path.join(driver, "dump"), encoding="utf-8", errors="replace") as d:
                        return d.read().splitlines()
        except OSError:
            pass
        time.sleep(0.2)
    return []


def check_usage(prefix, name):
    """The installed program answers "--help" with its command line at once,
    without a display."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY" and k != "QT_QPA_PLATFORM"}
    try:
        done = subprocess.run([os.path.join(prefix, "bin", name), "--help"], env=env, capture_output=True,
                              text=True, timeout=30)
    except subprocess.TimeoutExpired:
        check(False, f"{name} --help did not end")
        return
    check(done.returncode == 0 and done.stdout.startswith(USAGES[name]),
          f"{name} --help answered (exit {done.returncode}):\n{done.stdout}{done.stderr}")


def run_editor(prefix, work, demodb):
    demo = os.path.join(work, "demo")
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    subprocess.run([demodb, demo], check=True, stdout=subprocess.DEVNULL, timeout=120)
    env = {k: v for k, v in os.environ.items() if not k.startswith("VT_")}
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_RUNTIME_DIR": runtime,
        "VT_IPC_NS": f"install-{os.getpid()}",
        "QT_QPA_PLATFORM": "offscreen",
        "ASAN_OPTIONS": "detect_leaks=0",
    })
    # The programs' test driver (platform/ui/TestDriver.cpp) lists the
    # shown windows on request.
    driver = os.path.join(work, "driver")
    os.makedirs(driver)
    env["VT_TEST_DRIVER"] = driver
    err_path = os.path.join(work, "sadira.err")
    database = os.path.join(demo, "demo.da4")
    with open(err_path, "w", encoding="utf-8") as err:
        editor = subprocess.Popen([os.path.join(prefix, "bin", "sadira"), database], cwd=work, env=env,
                                  stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
    pgid = editor.pid
    host_exe = None
    host_pid = None
    opened = False
    try:
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and editor.poll() is None:
            with open(err_path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            # The host names itself on the line: "[quandor <pid>] engine: running ...".
            found = re.search(r'\[quandor (\d+)\] engine: running with database "' + re.escape(database) + '"', text)
            if found:
                opened = True
                host_pid = int(found.group(1))
                try:
                    host_exe = os.path.realpath(f"/proc/{host_pid}/exe")
                except OSError:
                    pass
                break
            time.sleep(0.2)
        # A start that stops or asks something fails here.
        time.sleep(2)
        check(editor.poll() is None, f"the installed editor ended at start (exit {editor.returncode})")
        windows = shown_windows(driver, editor)
        check(any(EDITOR_WINDOW in line for line in windows),
              f'the installed editor did not open "{EDITOR_WINDOW}"; it shows:\n' + "\n".join(windows))
    finally:
        if group_alive(pgid):
            os.killpg(pgid, signal.SIGTERM)
        end = time.monotonic() + 20
        while group_alive(pgid) and time.monotonic() < end:
            editor.poll()
            time.sleep(0.1)
        if group_alive(pgid):
            os.killpg(pgid, signal.SIGKILL)
        editor.wait()
        # The host leaves its session at start; it ends with its last client.
        if host_pid:
            end = time.monotonic() + 30
            while os.path.exists(f"/proc/{host_pid}") and time.monotonic() < end:
                time.sleep(0.1)
            if os.path.exists(f"/proc/{host_pid}") and host_exe and host_exe.startswith(prefix):
                os.kill(host_pid, signal.SIGKILL)
    with open(err_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    check(opened, "the engine host of the installed editor did not open the demo:\n" + text)
    check(host_exe == os.path.realpath(os.path.join(prefix, "bin", "corvane")),
          f"the engine host started was {host_exe}, not the installed one")
    # Offscreen, a message box goes to standard error.
    shown = [line for line in text.splitlines() if "engine:" not in line and "propagateSizeHints" not in line]
    check(not shown, "the installed editor said at start:\n" + "\n".join(shown))


def main():
    build, demodb = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="vt-install-")
    try:
        prefix = os.path.join(work, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL,
                       timeout=600)
        for name in PROGRAMS:
            path = os.path.join(prefix, "bin", name)
            check(os.path.isfile(path) and os.access(path, os.X_OK), f"bin/{name} is not installed")
        for name in LIBRARIES:
            check(os.path.isfile(os.path.join(prefix, "lib", name)), f"lib/{name} is not installed")
        check(os.path.realpath(os.path.join(prefix, "lib", "corvane")) ==
              os.path.realpath(os.path.join(prefix, "bin", "corvane")), "lib/corvane does not lead to bin/corvane")
        share = os.path.join(prefix, "share", "vantrel")
        for name in shipped_files(os.path.join(build, "bin")):
            check(os.path.isfile(os.path.join(share, name)), f"share/vantrel/{name} is not installed")
        for name in ["resources/guide/index.md", "resources/guide/topics.map", "resources/icons/sadira.ico"]:
            check(os.path.isfile(os.path.join(share, name)), f"share/vantrel/{name} is not installed")
        for name in DESKTOP:
            path = os.path.join(prefix, "share", "applications", name)
            text = open(path, encoding="utf-8").read() if os.path.isfile(path) else ""
            program = name[len("vantrel-"):-len(".desktop")]
            check(f"Exec={prefix}/bin/{program} %f\n" in text, f"share/applications/{name} does not start {program}")
        check(not os.path.exists(os.path.join(share, "test-artifacts")), "the tests' pictures were installed")
        for name in USAGES:
            check_usage(prefix, name)
        if not failures:
            run_editor(prefix, work, demodb)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
