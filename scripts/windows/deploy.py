#!/usr/bin/env python3
"""Fills a folder with what the Windows installer ships: the programs, exactly the DLLs they and
their Qt plugins import (found recursively, there being no windeployqt in the kit), the plugins,
a qt.conf that keeps Qt to this folder, and the licence texts.

    deploy.py --out DIR --program EXE[=NAME]... --plugin-root DIR --plugin REL... \
              --dll-dir DIR... --system-dir DIR... --licence FILE[=NAME]...

A DLL is taken from the first --dll-dir that has it. One that none has must be part of Windows
itself (found in a --system-dir, or an api-ms-win-* set); anything else fails the deploy.
"""
import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

OBJDUMP = "x86_64-w64-mingw32-objdump"


def imports(pe: Path) -> list[str]:
    out = subprocess.run([OBJDUMP, "-p", str(pe)], check=True, capture_output=True, text=True).stdout
    return re.findall(r"^\s*DLL Name: (\S+)", out, re.MULTILINE)


def index(dirs: list[str]) -> dict[str, Path]:
    """Lower-case DLL name -> file, the first directory winning (Windows names ignore case)."""
    found: dict[str, Path] = {}
    for d in dirs:
        for f in sorted(Path(d).glob("*.dll")) if Path(d).is_dir() else []:
            found.setdefault(f.name.lower(), f)
    return found


def is_system(name: str, system: dict[str, Path]) -> bool:
    lower = name.lower()
    return lower in system or lower.startswith(("api-ms-win-", "ext-ms-win-"))


def main() -> int:
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    p.add_argument("--program", nargs="+", required=True)
    p.add_argument("--plugin-root", required=True)
    p.add_argument("--plugin", nargs="*", default=[])
    p.add_argument("--dll-dir", nargs="+", required=True)
    p.add_argument("--system-dir", nargs="+", required=True)
    p.add_argument("--licence", nargs="*", default=[])
    a = p.parse_args()

    out = Path(a.out)
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    shipped = index(a.dll_dir)
    system = index(a.system_dir)
    if not system:
        print(f"deploy: no Windows system DLLs in {a.system_dir}", file=sys.stderr)
        return 1

    todo: list[Path] = []
    for spec in a.program:
        source, _, name = spec.partition("=")
        todo.append(Path(shutil.copy2(source, out / (name or Path(source).name))))
    for plugin in a.plugin:
        target = out / "plugins" / plugin
        target.parent.mkdir(parents=True, exist_ok=True)
        todo.append(Path(shutil.copy2(Path(a.plugin_root) / plugin, target)))

    copied: set[str] = set()
    missing: list[str] = []
    while todo:
        pe = todo.pop()
        for name in imports(pe):
            lower = name.lower()
            if lower in copied:
                continue
            if lower in shipped:
                copied.add(lower)
                todo.append(Path(shutil.copy2(shipped[lower], out / shipped[lower].name)))
            elif not is_system(name, system):
                missing.append(f"{name} (needed by {pe.name})")
    if missing:
        print("deploy: DLLs found nowhere: " + ", ".join(sorted(set(missing))), file=sys.stderr)
        return 1

    # Plugins from this folder only, never from a Qt that another program put somewhere above it.
    (out / "qt.conf").write_text("[Paths]\nPrefix = .\nPlugins = plugins\n", encoding="utf-8")
    licences = out / "licences"
    licences.mkdir()
    for spec in a.licence:
        source, _, name = spec.partition("=")
        shutil.copy2(source, licences / (name or Path(source).name))
    print(f"deploy: {len(a.program)} programs, {len(a.plugin)} plugins, {len(copied)} DLLs into {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
