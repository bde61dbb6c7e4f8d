#!/usr/bin/env python3
"""Compares the JSON of the Linux and the Windows tidewren-inspect for the same files.
Paths are the one allowed difference: Z:\\a\\b and /a/b are the same file.

usage: same-json.py LINUX.json WINDOWS.json   (exit 1 and the first differences when they differ)
"""
import json, re, sys


def documents(path):
    text = open(path, encoding='utf-8').read()
    decoder, pos, out = json.JSONDecoder(), 0, []
    while pos < len(text):
        while pos < len(text) and text[pos].isspace():
            pos += 1
        if pos < len(text):
            value, pos = decoder.raw_decode(text, pos)
            out.append(value)
    return out


def normalised(value):
    if isinstance(value, str):
        return re.sub(r'^[A-Za-z]:', '', value).replace('\\', '/') if re.match(r'^[A-Za-z]:\\', value) else value
    if isinstance(value, list):
        return [normalised(v) for v in value]
    if isinstance(value, dict):
        return {k: normalised(v) for k, v in value.items()}
    return value


def differences(a, b, where='$'):
    if type(a) != type(b):
        yield f'{where}: {a!r} != {b!r}'
    elif isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                yield f'{where}.{key}: only in {"Windows" if key in b else "Linux"}'
            else:
                yield from differences(a[key], b[key], f'{where}.{key}')
    elif isinstance(a, list):
        if len(a) != len(b):
            yield f'{where}: {len(a)} items != {len(b)} items'
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, f'{where}[{i}]')
    elif a != b:
        yield f'{where}: {a!r} != {b!r}'


linux, windows = documents(sys.argv[1]), documents(sys.argv[2])
if not linux:
    sys.exit('same-json: the Linux build printed nothing')
found = list(differences(normalised(linux), normalised(windows)))
for line in found[:20]:
    print('  ' + line, file=sys.stderr)
sys.exit(1 if found else 0)
