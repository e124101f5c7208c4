#!/usr/bin/env python3
# The suite installed together: installs the build into a temporary prefix,
# checks that programs, libraries, shipped files, the guide and the desktop
# entries are where the README says, then starts the installed editor
# (offscreen, a private home, its own process group) on a demo written by
# demodb, and checks that the engine host it starts is the installed one and
# opens the demo, and that the window it shows on a fresh profile is the
# one the README names. Each program answers "--help" with its command line.
# Then, from the installed prefix alone (no build folder in any variable),
# the installed router service is started as the README says, the installed
# editor saves the demo into it as the workstation launch does (operation
# 4) and loads it back into the working database (operation 3), and the
# demo's salvos come back byte for byte. Everything it made is removed
# (folders, processes, sockets, shared memory), whatever the outcome.
#
# Usage: install_test.py <build folder> <demodb program>
import glob
import json
import os
import re
import select
import shutil
import signal
import sqlite3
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
    commands = os.path.join(driver, "commands")
    with open(commands, "a", encoding="utf-8") as f:
        f.write("dump\n")
    with open(commands, encoding="utf-8") as f:
        asked = str(len(f.read().splitlines()))
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and program.poll() is None:
        try:
            with open(os.path.join(driver, "done"), encoding="utf-8") as f:
                if f.read().strip() == asked:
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


def program_env(root, build):
    """A user's environment for the installed programs, made from nothing
    so that no variable leads to the build: a private home with its
    runtime folder under root, offscreen, a namespace of its own for the
    engine's shared memory, and the programs' test driver in root/driver
    (platform/ui/TestDriver.cpp), which lists the shown windows on request."""
    home = os.path.join(root, "home")
    os.makedirs(home)
    os.makedirs(os.path.join(root, "run"), mode=0o700)
    os.makedirs(os.path.join(root, "driver"))
    env = {k: os.environ[k] for k in ("LANG", "LC_ALL", "TMPDIR") if k in os.environ}
    env.update({
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_RUNTIME_DIR": os.path.join(root, "run"),
        "VT_IPC_NS": f"install-{os.getpid()}-{os.path.basename(root)}",
        "VT_TEST_DRIVER": os.path.join(root, "driver"),
        "QT_QPA_PLATFORM": "offscreen",
        "ASAN_OPTIONS": "detect_leaks=0",
    })
    builds = {os.path.abspath(build), os.path.realpath(build)}
    leads = [f"{k}={v}" for k, v in env.items() if any(b in v for b in builds)]
    check(not leads, "the installed programs' environment leads to the build: " + " ".join(leads))
    return env


def start_editor(prefix, env, cwd, err_path, args):
    """The installed editor in its own process group, its standard error to
    err_path (offscreen, a message box goes there)."""
    with open(err_path, "w", encoding="utf-8") as err:
        return subprocess.Popen([os.path.join(prefix, "bin", "sadira")] + args, cwd=cwd, env=env,
                                stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)


def engine_host(err_path, database=None):
    """The pid of the engine host the editor started, from the line the host
    names itself on: "[quandor <pid>] engine: running with database ..."."""
    with open(err_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    opened = r' engine: running with database "' + re.escape(database) + '"' if database else r" engine:"
    found = re.search(r"\[quandor (\d+)\]" + opened, text)
    return int(found.group(1)) if found else None


def end_editor(prefix, editor, err_path):
    """Ends the editor's process group, then waits for the engine host it
    started: the host leaves the group at start and ends with its last
    client; one still there after its time is killed when it is the
    installed one. Returns what the editor said on standard error."""
    pgid = editor.pid
    if group_alive(pgid):
        os.killpg(pgid, signal.SIGTERM)
    end = time.monotonic() + 20
    while group_alive(pgid) and time.monotonic() < end:
        editor.poll()
        time.sleep(0.1)
    if group_alive(pgid):
        os.killpg(pgid, signal.SIGKILL)
    editor.wait()
    host_pid = engine_host(err_path)
    if host_pid:
        end = time.monotonic() + 30
        while os.path.exists(f"/proc/{host_pid}") and time.monotonic() < end:
            time.sleep(0.1)
        try:
            if os.path.realpath(f"/proc/{host_pid}/exe").startswith(prefix):
                os.kill(host_pid, signal.SIGKILL)
        except OSError:
            pass
    with open(err_path, encoding="utf-8", errors="replace") as f:
        return f.read()


def said(text):
    """What the editor said on standard error but for the engine host's lines."""
    return [line for line in text.splitlines() if "engine:" not in line and "propagateSizeHints" not in line]


def run_editor(prefix, work, demodb, build):
    root = os.path.join(work, "editor")
    demo = os.path.join(root, "demo")
    env = program_env(root, build)
    subprocess.run([demodb, demo], check=True, stdout=subprocess.DEVNULL, timeout=120)
    err_path = os.path.join(root, "sadira.err")
    database = os.path.join(demo, "demo.da4")
    editor = start_editor(prefix, env, root, err_path, [database])
    host_exe = None
    opened = False
    try:
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and editor.poll() is None:
            host_pid = engine_host(err_path, database)
            if host_pid:
                opened = True
                try:
                    host_exe = os.path.realpath(f"/proc/{host_pid}/exe")
                except OSError:
                    pass
                break
            time.sleep(0.2)
        # A start that stops or asks something fails here.
        time.sleep(2)
        check(editor.poll() is None, f"the installed editor ended at start (exit {editor.returncode})")
        windows = shown_windows(env["VT_TEST_DRIVER"], editor)
        check(any(EDITOR_WINDOW in line for line in windows),
              f'the installed editor did not open "{EDITOR_WINDOW}"; it shows:\n' + "\n".join(windows))
    finally:
        text = end_editor(prefix, editor, err_path)
    check(opened, "the engine host of the installed editor did not open the demo:\n" + text)
    check(host_exe == os.path.realpath(os.path.join(prefix, "bin", "corvane")),
          f"the engine host started was {host_exe}, not the installed one")
    shown = said(text)
    check(not shown, "the installed editor said at start:\n" + "\n".join(shown))


def service_calls(log):
    """The router service's log of calls (tools/routersvc/CallLog.h), one
    record a line; a line still being written is left for the next read."""
    calls = []
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                try:
                    calls.append(json.loads(line))
                except ValueError:
                    break
    except OSError:
        pass
    return calls


def start_service(prefix, env, root):
    """The installed router service as the README starts it: its database in
    the user's data folder, serving while its standard input stays open, on
    its socket in the user's runtime folder, where the editor finds it with
    no variable naming it. Returns the process and the socket it named, or
    None when it named none within its time."""
    store = os.path.join(env["XDG_DATA_HOME"], "vantrel", "routersvc.sqlite")
    os.makedirs(os.path.dirname(store))
    with open(os.path.join(root, "routersvc.err"), "w", encoding="utf-8") as err:
        service = subprocess.Popen([os.path.join(prefix, "bin", "routersvc"), "--db", store, "--log",
                                    os.path.join(root, "routersvc.log")], cwd=root, env=env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=err, start_new_session=True)
    lines = b""
    deadline = time.monotonic() + 30
    while b"READY\n" not in lines and time.monotonic() < deadline and service.poll() is None:
        if select.select([service.stdout], [], [], 0.2)[0]:
            lines += os.read(service.stdout.fileno(), 4096)
    found = re.search(rb"^SOCKET (.+)$", lines, re.M)
    return service, found.group(1).decode() if found and b"READY\n" in lines else None


def stop_service(service):
    """The service ends when its standard input closes."""
    service.stdin.close()
    try:
        service.wait(timeout=30)
    except subprocess.TimeoutExpired:
        os.killpg(service.pid, signal.SIGKILL)
        service.wait()
    service.stdout.close()


def launch(prefix, env, root, database, operation, last_call):
    """The installed editor as the workstation software starts it on the
    database, until the service has answered the operation's last call
    (progId and operation, with no call failed before) and the editor's
    event loop runs again. Returns what the editor said on standard error,
    the service's calls of this launch and whether the last one came."""
    log = os.path.join(root, "routersvc.log")
    before = len(service_calls(log))
    driver = os.path.join(root, f"driver-{operation}")
    os.makedirs(driver)
    env = dict(env, VT_TEST_DRIVER=driver)
    err_path = os.path.join(root, f"sadira-{operation}.err")
    editor = start_editor(prefix, env, root, err_path,
                          [database, "-TRV", f"operation={operation}", "configname=Demo", "viewname=Main"])
    reached = False
    try:
        deadline = time.monotonic() + 180
        while time.monotonic() < deadline and editor.poll() is None:
            calls = service_calls(log)[before:]
            if any(c["result"] != 0 for c in calls):
                break
            if any((c["progId"], c["operation"]) == last_call for c in calls):
                reached = True
                break
            time.sleep(0.2)
        if reached:
            shown_windows(driver, editor)
    finally:
        text = end_editor(prefix, editor, err_path)
    return text, service_calls(log)[before:], reached


def run_workstation(prefix, work, demodb, build):
    root = os.path.join(work, "workstation")
    demo = os.path.join(root, "demo")
    env = program_env(root, build)
    subprocess.run([demodb, demo], check=True, stdout=subprocess.DEVNULL, timeout=120)
    # The router window runs the launch's operation; the README's key
    # chooses it.
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "vantrel"))
    with open(os.path.join(env["XDG_CONFIG_HOME"], "vantrel", "sadira.ini"), "w", encoding="utf-8") as f:
        f.write("[Preferences]\nTessaline=1\n")
    database = os.path.join(demo, "demo.da4")
    service, socket = start_service(prefix, env, root)
    try:
        with open(os.path.join(root, "routersvc.err"), encoding="utf-8", errors="replace") as f:
            check(socket is not None, "the installed router service did not start:\n" + f.read())
        if socket is None:
            return
        check(os.path.realpath(socket).startswith(os.path.realpath(env["XDG_RUNTIME_DIR"]) + "/"),
              f"the router service listens on {socket}, outside the user's runtime folder")

        def failed(calls):
            return "\n".join(f'{c["progId"]} {c["operation"]}: {c["result"]} {c["error"]}' for c in calls
                             if c["result"] != 0)

        # The save ends with its report to the service's configuration.
        text, calls, reached = launch(prefix, env, root, database, 4,
                                      ("Ormisto.EngineConfiguration", "ReportConfigurationEvent"))
        check(reached, f"the installed editor's workstation save did not end ({len(calls)} calls):\n" +
              failed(calls) + "\n".join(said(text)))
        check(not said(text), "the installed editor said in the save:\n" + "\n".join(said(text)))
        store = sqlite3.connect(f'file:{env["XDG_DATA_HOME"]}/vantrel/routersvc.sqlite?mode=ro', uri=True)
        try:
            names = [row[0] for row in store.execute("SELECT name FROM configurations")]
        finally:
            store.close()
        check("Demo" in names, f"the service holds no configuration Demo after the save: {names}")
        if not reached:
            return
        # The load reads the devices last, and the demo's tie lines end them.
        text, calls, reached = launch(prefix, env, root, database, 3,
                                      ("Ormisto.Device", "ReadTieLineRemoteInputs"))
        check(reached, f"the installed editor's workstation load did not end ({len(calls)} calls):\n" +
              failed(calls) + "\n".join(said(text)))
        check(not said(text), "the installed editor said in the load:\n" + "\n".join(said(text)))
        check(any(c["operation"] == "ReadSalvos" for c in calls), "the load read no salvos from the service")
        # The salvos the load wrote beside the working database are the
        # demo's own.
        with open(os.path.join(demo, "demo.SLV"), "rb") as f:
            saved = f.read()
        loaded_path = os.path.join(demo, "RTRV_DB.SLV")
        loaded = open(loaded_path, "rb").read() if os.path.isfile(loaded_path) else None
        check(loaded == saved, f"the loaded salvo file {loaded_path} is not the demo's demo.SLV")
    finally:
        stop_service(service)
    check(not os.path.exists(socket), f"the router service left its socket {socket}")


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
            run_editor(prefix, work, demodb, build)
        if not failures:
            run_workstation(prefix, work, demodb, build)
    finally:
        # What the engine of the programs left in shared memory.
        for path in glob.glob(f"/dev/shm/vt.install-{os.getpid()}-*"):
            check(False, f"{path} was left behind")
            os.remove(path)
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
