#!/usr/bin/env python3
"""Every setting the station reads is documented once in docs/settings.md,
and every documented setting is read somewhere.

    settings_doc_check.py SOURCE_DIR

A name is "read" when it is the literal name passed to Setting, SettingOn, NumberSetting, ListSetting,
SetSetting or SettingsDevice, or the first field of a settings table row
({"kiss.txdelay", ...}); a new way of reading settings has to be taught here.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
call = re.compile(r'\b(?:Setting|SettingOn|SetSetting|SettingsDevice|NumberSetting|ListSetting)\s*\(\s*\w+\s*,\s*(?:\w+\s*,\s*)?"([A-Za-z][\w.\-]*)"')
row = re.compile(r'\{\s*"([a-z][a-z0-9\-]*\.[a-z0-9.\-]+)"\s*,')
read = {}
for path in sorted((root / "src").rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    text = path.read_text(errors="replace")
    for m in list(call.finditer(text)) + list(row.finditer(text)):
        read.setdefault(m.group(1).lower(), str(path.relative_to(root)))

doc = (root / "docs" / "settings.md").read_text()
documented = []
for line in doc.splitlines():
    m = re.match(r'\|\s*`([^`]+)`\s*\|', line)
    if m:
        documented.append(m.group(1).lower())

faults = []
for name in sorted(set(read) - set(documented)):
    faults.append(f"{name} is read in {read[name]} but not documented in docs/settings.md")
for name in sorted(set(documented) - set(read)):
    faults.append(f"{name} is documented in docs/settings.md but read nowhere in src/")
for name in sorted({n for n in documented if documented.count(n) > 1}):
    faults.append(f"{name} is documented more than once in docs/settings.md")
for f in faults:
    print(f)
if faults:
    sys.exit(1)
print(f"{len(read)} settings read, each documented once")
