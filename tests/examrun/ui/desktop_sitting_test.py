#!/usr/bin/env python3
"""A sitting on a real desktop (run by with_desktop.sh: Xvfb and openbox), worked with keys as a
student would: after every prompt and window the test window is the active, top window again;
prompts stand over the window the student works in; Alt+F4 asks before ending; every window has a
title of its own; the backdrop is no task bar or Alt+Tab entry; every window fits the screen.

    desktop_sitting_test.py TESTMAKER EXAMRUN SOURCE.yaml [SCREENSHOT_FOLDER]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SETTLE = 5.0
problems = []


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=20).stdout.strip()


def xprop(prop, wid=None):
    return run("xprop", "-notype", *(["-id", str(wid)] if wid else ["-root"]), prop)


def ids(text):
    return [int(h, 16) for h in re.findall(r"0x[0-9a-fA-F]+", text.partition("#")[2])]


def stacking():
    return ids(xprop("_NET_CLIENT_LIST_STACKING"))


def active():
    found = ids(xprop("_NET_ACTIVE_WINDOW"))
    return found[0] if found else 0


def role(wid):
    m = re.search(r'"(.*)"', xprop("WM_WINDOW_ROLE", wid))
    return m.group(1) if m else ""


def title(wid):
    m = re.search(r'"(.*)"', xprop("_NET_WM_NAME", wid))
    return m.group(1) if m else ""


def transient_for(wid):
    found = ids(xprop("WM_TRANSIENT_FOR", wid))
    return found[0] if found else 0


def geometry(wid):
    out = run("xdotool", "getwindowgeometry", "--shell", str(wid))
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def window(wanted_role):
    found = [w for w in stacking() if role(w) == wanted_role]
    return found[-1] if found else 0


def wait_for(condition, timeout=SETTLE):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def check(ok, what):
    if not ok:
        problems.append(what)
        print("FAIL:", what)
    return ok


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], timeout=20)


def describe():
    return "; ".join(f"{role(w) or '?'} {hex(w)} '{title(w)}'" for w in stacking()) + f"; active {hex(active())}"


class Sitting:
    def __init__(self, examrun, folder, shots):
        self.shots = shots
        self.process = subprocess.Popen([examrun, folder + "/"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.main = wait_for(lambda: window("frmMain"), 30)
        self.backdrop = window("frmBackground")

    def alive(self):
        return self.process.poll() is None

    def main_on_top(self, step):
        def on_top():
            s = stacking()
            return active() == self.main and self.main in s and s.index(self.main) > s.index(self.backdrop)
        check(wait_for(on_top), f"{step}: the test window is not the active top window ({describe()})")

    def fits(self, wid, what):
        x, y, w, h = geometry(wid)
        check(x >= 0 and y >= 0 and x + w <= 1280 and y + h <= 1024,
              f"{what} does not fit the 1280 x 1024 screen: {w} x {h} at ({x}, {y})")

    def dialog(self, wanted_role, owner, step):
        """The dialog with that role is open, active, transient for owner and above it."""
        wid = wait_for(lambda: window(wanted_role))
        if not check(wid, f"{step}: no {wanted_role} opened ({describe()})"):
            return 0
        check(wait_for(lambda: active() == wid), f"{step}: {wanted_role} is not the active window ({describe()})")
        check(transient_for(wid) == owner,
              f"{step}: {wanted_role} is transient for {hex(transient_for(wid))}, not {hex(owner)}")
        s = stacking()
        # (The score report shrinks the test window away: then it only has to stand over the backdrop.)
        below = [w for w in (owner, self.backdrop) if w in s]
        check(all(s.index(wid) > s.index(w) for w in below) and (len(below) < 2 or s.index(owner) > s.index(self.backdrop)),
              f"{step}: {wanted_role} is not above its owner, or its owner not above the backdrop ({describe()})")
        check(title(wid) not in ("", "examrun"), f"{step}: {wanted_role} has no title of its own ('{title(wid)}')")
        self.fits(wid, wanted_role)
        return wid

    def gone(self, wid, step):
        check(wait_for(lambda: wid not in stacking()), f"{step}: the window did not close")

    def shot(self, name):
        if self.shots:
            subprocess.run(["import", "-window", "root", os.path.join(self.shots, name + ".png")], timeout=30)


def main():
    testmaker, examrun, source = sys.argv[1:4]
    shots = sys.argv[4] if len(sys.argv) > 4 else ""
    work = tempfile.mkdtemp()
    try:
        folder = os.path.join(work, "test")
        built = subprocess.run([testmaker, "build", source, folder], capture_output=True, text=True)
        if built.returncode != 0:
            print(built.stdout, built.stderr)
            return 1
        s = Sitting(examrun, folder, shots)
        if not check(s.main and s.backdrop, f"the sitting did not open ({describe()})"):
            return 1

        # The start: the test window active on top, fitting the screen, every window titled; the
        # backdrop below, without focus, task bar or pager entry.
        s.main_on_top("start")
        s.fits(s.main, "the test window")
        check(title(s.main) == "Stacking Check", f"the test window's title is '{title(s.main)}'")
        check(title(s.backdrop) not in ("", "examrun"), f"the backdrop's title is '{title(s.backdrop)}'")
        icon = run("xprop", "-id", str(s.main), "-len", "16", "_NET_WM_ICON")
        check("=" in icon and "not found" not in icon, f"the test window has no icon: {icon}")
        state = xprop("_NET_WM_STATE", s.backdrop)
        check("SKIP_TASKBAR" in state and "SKIP_PAGER" in state, f"the backdrop is listed: {state}")
        check("False" in xprop("WM_HINTS", s.backdrop), "the backdrop takes the focus")
        s.shot("1-main")

        # Alt+Tab cycles among the program's windows without landing on the backdrop.
        key("alt+Tab")
        time.sleep(0.3)
        check(active() != s.backdrop, "Alt+Tab made the backdrop the active window")
        s.main_on_top("after Alt+Tab")

        # A double-click on the title strip maximises the window; another gives its size back.
        scale = int(os.environ.get("QT_SCALE_FACTOR", "1"))
        x, y, w, h = geometry(s.main)
        subprocess.run(["xdotool", "mousemove", str(x + w // 3), str(y + 8 * scale), "click", "--repeat", "2",
                        "--delay", "80", "1"], timeout=20)
        check(wait_for(lambda: geometry(s.main)[2] == 1280 and geometry(s.main)[3] >= 1000),
              f"the double-click on the title did not maximise the window: {geometry(s.main)}")
        s.shot("1b-maximised")
        x2, y2, w2, h2 = geometry(s.main)
        subprocess.run(["xdotool", "mousemove", str(x2 + w2 // 3), str(y2 + 8 * scale), "click", "--repeat", "2",
                        "--delay", "80", "1"], timeout=20)
        check(wait_for(lambda: geometry(s.main) == (x, y, w, h)),
              f"the second double-click did not give the window its size back: {geometry(s.main)}")
        s.main_on_top("after maximising")

        # The focus to the first answer box (Shift+Tab from the start reaches End, Tab then wraps to
        # the answers), where the prompts below give it back.
        key("shift+Tab")
        key("Tab")

        # Next with nothing chosen: the engine's alert.
        key("Return")
        alert = s.dialog("frmaMsgBox", s.main, "the No Choice alert")
        s.shot("2-alert")
        key("Return")
        s.gone(alert, "the No Choice alert")
        s.main_on_top("after the No Choice alert")

        # Alt+F4 asks as End does; No (Escape) keeps the sitting.
        key("alt+F4")
        ask = s.dialog("frmQuestion", s.main, "Alt+F4")
        s.shot("3-end-question")
        key("Escape")
        s.gone(ask, "the End question")
        check(s.alive(), "Alt+F4 then No ended the program")
        s.main_on_top("after Alt+F4 and No")

        # A (the first box has kept the focus), Next: the question's script speaks first (its
        # oncorrect block runs before the feedback window shows), then the feedback window, sized
        # to its long text.
        key("space")
        key("Return")
        message = s.dialog("frmaMsgBox", s.main, "the question script's message")
        s.shot("4-script-message")
        key("Return")
        s.gone(message, "the question script's message")
        feedback = s.dialog("frmTestMessage", s.main, "the feedback")
        x, y, w, h = geometry(feedback)
        check(h > 260 * int(os.environ.get("QT_SCALE_FACTOR", "1")),
              f"the feedback window kept its own size ({w} x {h}) for a long text")
        s.shot("5-feedback")
        key("Return")
        s.gone(feedback, "the feedback")
        s.main_on_top("after the feedback")

        # The instructions, three times, closed with OK, from the window manager (Alt+F4) and with
        # OK again: each time they stand over the test window, which is active on top again after
        # they close.
        for showing, close in enumerate(("Return", "alt+F4", "Return")):
            key("alt+l")
            shown = s.dialog("frmHelp", s.main, f"the instructions ({showing + 1})")
            if showing == 0:
                s.shot("5b-instructions")
            key(close)
            s.gone(shown, f"the instructions ({showing + 1})")
            check(s.alive(), f"closing the instructions with {close} ended the program")
            s.main_on_top(f"after the instructions ({showing + 1})")

        # End: Yes, and the score report over the test window.
        key("alt+F4")
        ask = s.dialog("frmQuestion", s.main, "the second Alt+F4")
        key("alt+y")
        s.gone(ask, "the End question")
        s.dialog("frmScore", s.main, "the score report")
        s.shot("6-score-report")
        check(s.alive(), "the program ended before the score report closed")
        s.process.kill()
        s.process.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(problems)} problem(s)" if problems else "ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
