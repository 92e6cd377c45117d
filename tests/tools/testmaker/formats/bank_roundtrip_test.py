#!/usr/bin/env python3
"""Question banks of every format come in, are sat and go out again.

For each bank of 20+ questions (GIFT, Aiken, Moodle XML, CSV): testmaker import, build and check
(no error); a replayed sitting in examrun that answers every question right, the matching ones
through their drop-downs, and ends with a full score; then testmaker export to GIFT and to Moodle
XML, and an import of each export gives the same source as the first import wherever the format
carries the field (GIFT keeps no weights or shuffle flags, so they are left out of that
comparison).

usage: bank_roundtrip_test.py TESTMAKER EXAMRUN BANKS_FOLDER
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import yaml

BANKS = [("gift", "science.gift"), ("aiken", "history.txt"), ("moodle-xml", "geography.xml"),
         ("csv", "maths.csv")]
LETTERS = "ABCDEFGH"


def run(*args, cwd=None):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True, cwd=cwd, timeout=300)
    if result.returncode != 0:
        raise SystemExit("failed (%d): %s\n%s%s" % (result.returncode, " ".join(map(str, args)),
                                                    result.stdout, result.stderr))
    return result.stdout + result.stderr


def right_actions(question):
    """The replay actions that answer a question of the source right."""
    script = question.get("script", "")
    answer = question.get("answer")
    if question.get("kind") == "typed" and "showoption" in script:
        return ["dropdown %d %s" % (i, item) for i, item in enumerate(answer.split(","))] + ["next"]
    if question.get("kind") == "typed":
        line = str(answer[0] if isinstance(answer, list) else answer).lstrip("!^").replace("*", "")
        return ["type " + line, "next"]
    correct = question["correct"]
    return ["select " + " ".join(correct if isinstance(correct, list) else [correct]), "next"]


def questions_of(source_text, with_weights):
    questions = yaml.safe_load(source_text)["questions"]
    if not with_weights:
        for q in questions:
            q.pop("weight", None)
            q.pop("shuffle", None)
    return questions


def main():
    testmaker, examrun, banks = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        for fmt, name in BANKS:
            stem = Path(name).stem
            source = work / fmt / (stem + ".yaml")
            run(testmaker, "import", fmt, banks / name, source)
            text = source.read_text()
            count = len(yaml.safe_load(text)["questions"])
            if count < 20:
                raise SystemExit("%s: only %d questions came in" % (name, count))

            # Sat in the order of the bank with the options where they stand, all questions at once.
            data = yaml.safe_load(text)
            data.update(shuffle_questions=False, ask_count=False)
            for q in data["questions"]:
                q.pop("shuffle", None)
            sitting = work / fmt / "sitting.yaml"
            sitting.write_text(yaml.safe_dump(data, allow_unicode=True, sort_keys=False))
            built = run(testmaker, "build", sitting, work / fmt / "test")
            checked = run(testmaker, "check", work / fmt / "test")
            if "error" in built + checked:
                raise SystemExit("%s builds with errors:\n%s%s" % (name, built, checked))
            actions = [a for q in yaml.safe_load(text)["questions"] for a in right_actions(q)]
            (work / fmt / "actions.txt").write_text("\n".join(actions) + "\n")
            run(examrun, "--replay", work / fmt / "actions.txt", "--transcript", work / fmt / "out.tsv",
                "--seed", "1", str(work / fmt / "test") + "/", cwd=work)
            transcript = (work / fmt / "out.tsv").read_text()
            drawn = re.findall(r"^question\t(\d+)\t(\d+)\t", transcript, re.MULTILINE)
            if len(set(drawn)) != count or not re.search(r"^report\t.*Your Score: \\t100\\n", transcript, re.MULTILINE):
                raise SystemExit("%s: the sitting did not draw all %d questions or score 100%%:\n%s"
                                 % (name, count, transcript))

            # Out and in again.
            first = {True: questions_of(text, True), False: questions_of(text, False)}
            test_folder = work / fmt / "test"
            run(testmaker, "build", source, test_folder)
            for out_fmt, ending, keeps_weights in [("gift", "gift", False), ("moodle-xml", "xml", True)]:
                exported = work / fmt / "export" / (stem + "." + ending)
                exported.parent.mkdir(exist_ok=True)
                run(testmaker, "export", out_fmt, test_folder, exported)
                again = work / fmt / ("again-" + out_fmt) / (stem + ".yaml")
                run(testmaker, "import", out_fmt, exported, again)
                second = questions_of(again.read_text(), keeps_weights)
                if second != first[keeps_weights]:
                    for a, b in zip(first[keeps_weights], second):
                        if a != b:
                            raise SystemExit("%s through %s: %r\nbecame %r" % (name, out_fmt, a, b))
                    raise SystemExit("%s through %s: %d questions became %d"
                                     % (name, out_fmt, len(first[keeps_weights]), len(second)))
            print("%s: %d questions imported, sat with a full score, exported and imported alike" % (name, count))


if __name__ == "__main__":
    main()
