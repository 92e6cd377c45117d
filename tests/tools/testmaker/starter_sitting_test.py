#!/usr/bin/env python3
"""The starter test of `testmaker new` builds without a problem and can be sat as it is.

In a fresh folder: testmaker new, testmaker build, testmaker check, then a replayed sitting in
examrun that reads the welcome message of the starter's script, answers the first question
shown, ends the sitting and reads the report worded by the script.

usage: starter_sitting_test.py TESTMAKER EXAMRUN
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path


def run(*args, cwd=None):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True, cwd=cwd, timeout=120)
    if result.returncode != 0:
        raise SystemExit("failed (%d): %s\n%s%s" % (result.returncode, " ".join(map(str, args)),
                                                    result.stdout, result.stderr))
    return result.stdout


def main():
    testmaker, examrun = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        run(testmaker, "new", "My-First-Test", cwd=work)
        source = work / "My-First-Test.yaml"
        if "title: My First Test" not in source.read_text():
            raise SystemExit("the starter's title is not the name's words:\n" + source.read_text())
        built = run(testmaker, "build", source, work / "out")
        checked = run(testmaker, "check", work / "out")
        if "no problems found" not in checked or "warning" in built + checked:
            raise SystemExit("the starter builds with problems:\n" + built + checked)

        (work / "actions.txt").write_text("end\nanswer yes\n")
        run(examrun, "--replay", work / "actions.txt", "--transcript", work / "out.tsv", "--seed", "1",
            str(work / "out") + "/", cwd=work)
        transcript = (work / "out.tsv").read_text()
        for pattern in [r"^message\t[^\t]*\tWelcome to My First Test\. Good luck!$",
                        r"^question\t1\t4\t",
                        r"^report\t.*You scored 0 of 100 points \(0%\)\.",
                        r"^exit\t0$"]:
            if not re.search(pattern, transcript, re.MULTILINE):
                raise SystemExit("no line %s in the transcript:\n%s" % (pattern, transcript))

        # A second `new` of the same name writes nothing.
        again = subprocess.run([testmaker, "new", "My-First-Test"], cwd=work, capture_output=True, text=True)
        if again.returncode != 1 or "exists already" not in again.stderr:
            raise SystemExit("a second new did not refuse: %d %s" % (again.returncode, again.stderr))
    print("starter test: builds, checks clean and is sat")


if __name__ == "__main__":
    main()
