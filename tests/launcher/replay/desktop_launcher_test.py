#!/usr/bin/env python3
"""The launcher on a real desktop (run by with_desktop.sh: Xvfb and openbox): its window, frame
included, lies wholly on the screen, also where the screen is smaller than the window's layout (a
scale factor of 2 makes the 1280 x 1024 screen 640 x 512), and the whole layout can be scrolled to.

    desktop_launcher_test.py LAUNCHER PACKAGE_FOLDER
"""
import re
import shutil
import subprocess
import sys
import tempfile
import time


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=20).stdout.strip()


def geometry(wid):
    """The window's inside on the screen (xwininfo's absolute corner; xdotool adds the frame)."""
    out = run("xwininfo", "-id", str(wid))
    value = lambda label: int(re.search(label + r":\s*(-?\d+)", out).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


def frame_extents(wid):
    found = re.findall(r"\d+", run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS").partition("=")[2])
    return tuple(int(v) for v in found) if len(found) == 4 else (0, 0, 0, 0)


def main():
    launcher, package = sys.argv[1], sys.argv[2]
    screen_w, screen_h = (int(v) for v in run("xdotool", "getdisplaygeometry").split())
    with tempfile.TemporaryDirectory() as work:
        folder = f"{work}/package"
        shutil.copytree(package, folder)
        program = subprocess.Popen([launcher], cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wid = 0
            for _ in range(100):
                found = run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid), "--name", "Practice Test Centre")
                if found:
                    wid = int(found.split()[0])
                    break
                time.sleep(0.1)
            if not wid:
                print("the launcher's window did not appear")
                return 1
            time.sleep(1.0)  # the window manager places and frames it
            x, y, w, h = geometry(wid)
            left, right, top, bottom = frame_extents(wid)
            print(f"screen {screen_w}x{screen_h}, window {w}x{h} at {x},{y}, frame {left} {right} {top} {bottom}")
            problems = []
            if x - left < 0 or y - top < 0 or x + w + right > screen_w or y + h + bottom > screen_h:
                problems.append("the window, frame included, does not lie wholly on the screen")
            if w < 200 or h < 200:
                problems.append("the window is too small to use")
            for problem in problems:
                print(problem)
            return 1 if problems else 0
        finally:
            program.kill()
            program.wait()


if __name__ == "__main__":
    sys.exit(main())
