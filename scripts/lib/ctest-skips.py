#!/usr/bin/env python3
"""Prints one line for each test that ctest skipped in a run, and for each Qt Test function that
skipped itself (QSKIP) inside a test that passed, read from ctest's JUnit report:

    ctest-skips.py STAGE REPORT.xml   ->   STAGE: NAME skipped (REASON)

The reason is the last line the test printed (or ctest's own), so that a skip says why."""

import sys
import xml.etree.ElementTree as ElementTree


def last_line(text):
    lines = [line.strip() for line in (text or "").splitlines() if line.strip()]
    return lines[-1] if lines else ""


def main():
    stage, report = sys.argv[1], sys.argv[2]
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        name = case.get("name")
        output = case.findtext("system-out") or ""
        skipped = case.find("skipped")
        if skipped is not None or case.get("status") in ("notrun", "disabled"):
            reason = last_line(output) or (skipped.get("message") if skipped is not None else "")
            print("%s: %s skipped (%s)" % (stage, name, reason or "no reason given"))
            continue
        for line in output.splitlines():
            # Qt Test: "SKIP   : Class::function(row) reason"
            if line.startswith("SKIP   :"):
                print("%s: %s: %s skipped" % (stage, name, line[len("SKIP   :"):].strip()))


if __name__ == "__main__":
    main()
