#!/usr/bin/python3
# What the server took from the mail sitting: the note as text, the score document attached.
import json
import sys

folder = sys.argv[1]
problems = []


def load(n):
    try:
        with open("%s/message%d.json" % (folder, n)) as f:
            return json.load(f)
    except OSError:
        problems.append("message %d did not arrive" % n)
        return None


def expect(what, got, wanted):
    if got != wanted:
        problems.append("%s: %r, expected %r" % (what, got, wanted))


note, score = load(1), load(2)
if note:
    expect("sender", note["mail_from"], "ada@example.org")
    expect("recipient", note["rcpt_tos"], ["teacher@example.org"])
    expect("subject", note["subject"], "Examora Automated Email")
    expect("defects", note["defects"], [])
    expect("text", note["body"],
           "Mail Results: the score is 50 points.\r\n.A line that begins with a dot\r\nThe end\r\n\r\n")
    expect("attachments", note["attachments"], [])
if score:
    expect("defects", score["defects"], [])
    expect("attachment count", len(score["attachments"]), 1)
    if score["attachments"]:
        import base64
        a = score["attachments"][0]
        expect("file name", a["filename"], "_score.xml")
        text = base64.b64decode(a["data"]).decode("cp1252")
        for part in ("Geography", "History"):
            if part not in text:
                problems.append("the score document lacks %s: %r" % (part, text))
if problems:
    print("\n".join(problems))
    sys.exit(1)
