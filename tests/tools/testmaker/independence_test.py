#!/usr/bin/env python3
"""testmaker against an independent writer and reader of test folders (tests/fixtures/independent_writer.py).

1. The independent writer writes a folder P and the same test as a testmaker source.
   testmaker dumps P; testmaker builds the source into G and dumps G; both dumps must be the same
   text, so testmaker reads the independent folder as the values the writer meant.
2. The independent reader reads G (written by testmaker): every member must be the writer's value.
3. testmaker check finds nothing wrong with P.

usage: independence_test.py TESTMAKER INDEPENDENT_WRITER
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def run(*args):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit("failed (%d): %s\n%s%s" % (result.returncode, " ".join(map(str, args)),
                                                    result.stdout, result.stderr))
    return result.stdout


def compare(what, expected, actual):
    if expected != actual:
        raise SystemExit("%s differs:\n--- expected\n%s\n--- actual\n%s" % (what, expected, actual))


def main(testmaker, writer):
    with tempfile.TemporaryDirectory() as temp:
        work = Path(temp)
        run(sys.executable, writer, "write", work / "P", work / "source")

        run(testmaker, "dump", work / "P", work / "dump-p" / "test.yaml")
        run(testmaker, "build", work / "source" / "sample.json", work / "G")
        run(testmaker, "dump", work / "G", work / "dump-g" / "test.yaml")
        for name in ("test.yaml", "test.qs", "q3.txt"):
            compare("dump of the independent folder vs dump of testmaker's build: " + name,
                    (work / "dump-g" / name).read_bytes(), (work / "dump-p" / name).read_bytes())

        sample = json.loads(run(sys.executable, writer, "sample"))
        compare("the independent reader on testmaker's folder", sample, json.loads(run(sys.executable, writer, "read", work / "G")))
        compare("the independent reader on its own folder", sample, json.loads(run(sys.executable, writer, "read", work / "P")))
        compare("asset copied by testmaker", (work / "P" / "q3.txt").read_bytes(), (work / "G" / "q3.txt").read_bytes())

        report = run(testmaker, "check", work / "P")
        compare("check of the independent folder", "%s/: no problems found\n" % (work / "P"), report)
    print("independent writer and testmaker agree")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
