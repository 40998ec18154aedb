#!/usr/bin/env python3
"""The test run's counts, read from one JUnit file per suite.

  junit.py suites PRESETS                  the suites to run, in order:
                                           NAME CONFIGURE DISPLAY serial|parallel
  junit.py lines SUITE RC LOG OUT          a suite of our scripts ("ok: ..."/"FAIL: ..." or
                                           "ok N - ..."/"not ok N - ...") as a JUnit file
  junit.py single SUITE CASE RC LOG OUT    one command as a JUnit file of one case
  junit.py summary DIR PRESETS SUITE...    one line per suite, what was skipped and why, the total

A suite whose runner ended badly without naming a failed case (no test found, a discovery that
failed, a script that died half way) counts one failed case of its own: a run that did not happen
is never a pass.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr


def test_presets(presets_file):
    return json.loads(Path(presets_file).read_text())["testPresets"]


def parents(preset):
    inherits = preset.get("inherits", [])
    return [inherits] if isinstance(inherits, str) else inherits


def vendor(preset, by_name):
    """Our settings of a preset, its parents' where it has none."""
    own = preset.get("vendor", {}).get("horalet", {})
    for parent in parents(preset):
        own = {**vendor(by_name[parent], by_name), **own}
    return own


def suites(presets_file):
    presets = test_presets(presets_file)
    by_name = {p["name"]: p for p in presets}
    for preset in presets:
        if preset.get("hidden"):
            continue
        settings = vendor(preset, by_name)
        print(preset["name"], preset["configurePreset"], settings.get("display", "none"),
              "serial" if settings.get("serial") else "parallel")


def retried(presets_file):
    """The suites whose runner runs a failed case again, and how."""
    presets = test_presets(presets_file)
    by_name = {p["name"]: p for p in presets}

    def repeat(preset):
        own = preset.get("execution", {}).get("repeat")
        if own:
            return own
        for parent in parents(preset):
            found = repeat(by_name[parent])
            if found:
                return found
        return None

    found = {}
    for preset in presets:
        rule = repeat(preset)
        if not preset.get("hidden") and rule and rule.get("mode") != "until-fail":
            found[preset["name"]] = f'{rule["mode"]}:{rule["count"]}'
    return found


def write(out, suite, cases):
    """cases: (name, failed, output) in order."""
    failures = sum(1 for _, failed, _ in cases if failed)
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(f'<testsuite name={quoteattr(suite)} tests="{len(cases)}" '
                f'failures="{failures}" skipped="0">\n')
        for name, failed, output in cases:
            f.write(f'  <testcase name={quoteattr(name)} classname={quoteattr(suite)} '
                    f'status="{"fail" if failed else "run"}">\n')
            if failed:
                f.write('    <failure message=""/>\n')
            f.write(f"    <system-out>{escape(output)}</system-out>\n  </testcase>\n")
        f.write("</testsuite>\n")


def read_log(path):
    return Path(path).read_text(encoding="utf-8", errors="replace")


LINE = re.compile(r"^(?:(ok|not ok) \d+ - |(ok|FAIL): )(.*)$")


def lines(suite, rc, log, out):
    text = read_log(log)
    cases = []
    for line in text.splitlines():
        m = LINE.match(line)
        if m:
            verdict = m.group(1) or m.group(2)
            cases.append((m.group(3), verdict != "ok", ""))
    if int(rc) != 0 and not any(failed for _, failed, _ in cases):
        cases.append((f"{suite} ended with status {rc}", True, text[-4000:]))
    write(out, suite, cases)


def single(suite, case, rc, log, out):
    write(out, suite, [(case, int(rc) != 0, read_log(log)[-4000:])])


def skip_reason(case):
    """What the test said when it skipped itself: GoogleTest's message, or the last line."""
    output = case.findtext("system-out") or ""
    m = re.search(r"Skipped\n(.*?)\n?\[  SKIPPED \]", output, re.S)
    if m and m.group(1).strip():
        return " ".join(m.group(1).split())
    last = [line for line in output.splitlines() if line.strip()]
    if last:
        return last[-1].strip()
    skipped = case.find("skipped")
    return skipped.get("message", "") if skipped is not None else ""


def count(directory, suite):
    """passed, failed, skipped, failed names, skipped (name, reason)."""
    xml = Path(directory) / f"{suite}.xml"
    rc_file = Path(directory) / f"{suite}.rc"
    rc = int(rc_file.read_text().strip() or 1) if rc_file.exists() else 0
    if not xml.exists():
        return 0, 1, 0, [f"{suite}: no results (the suite did not run)"], []
    try:
        root = ET.parse(xml).getroot()
    except ET.ParseError as error:
        return 0, 1, 0, [f"{suite}: unreadable results ({error})"], []
    passed, failed, skipped = 0, [], []
    for case in root.iter("testcase"):
        status = case.get("status", "run")
        if case.find("failure") is not None or case.find("error") is not None or status == "fail":
            failed.append(case.get("name"))
        elif case.find("skipped") is not None or status in ("notrun", "disabled"):
            skipped.append((case.get("name"), skip_reason(case)))
        else:
            passed += 1
    if rc != 0 and not failed:
        failed.append(f"{suite}: the runner ended with status {rc} and no failed case")
    return passed, len(failed), len(skipped), failed, skipped


def summary(directory, presets_file, names):
    total = [0, 0, 0]
    rows = []
    for suite in names:
        passed, failed, skipped, failed_names, skipped_cases = count(directory, suite)
        total = [total[0] + passed, total[1] + failed, total[2] + skipped]
        rows.append(f"{suite + ':':<18}{passed} passed, {failed} failed, {skipped} skipped")
        rows += [f"    failed  {name}" for name in failed_names]
        rows += [f"    skipped {name}: {reason}" for name, reason in skipped_cases]
    for suite, rule in retried(presets_file).items():
        if suite in names:
            rows.append(f"retried: {suite} runs a failed case again ({rule}); its passes may hide "
                        "failures")
    print("\n".join(rows))
    print(f"{total[0]} passed, {total[1]} failed, {total[2]} skipped")
    return 1 if total[1] else 0


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "suites":
        suites(*args)
    elif command == "lines":
        lines(*args)
    elif command == "single":
        single(*args)
    elif command == "summary":
        return summary(args[0], args[1], args[2:])
    else:
        raise SystemExit(f"unknown command {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
