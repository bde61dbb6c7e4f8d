#!/usr/bin/env bash
# Compiles every translation unit of src/ and server/ as a Windows build would (MinGW-w64,
# _WIN32, syntax only), so the Windows branches break here and not on a tester's machine.
# Uses the flags and the moc output of the dev build. Qt's headers are Debian's; the other
# libraries' headers come from a folder of links, so no Linux system header slips in.
# Prints one line per failing file; exits non-zero on any. With file names, checks only those.
# A unit that passed is not compiled again while its flags and every file it read stay the same.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || { echo "check-windows: $compiler missing (scripts/deps.sh installs it)" >&2; exit 1; }
[ -f build/dev/compile_commands.json ] || { cmake --preset dev >/dev/null; }
# The moc output that sources include themselves ("x.moc").
cmake --build --preset dev --target tidewren_platform_autogen >/dev/null

# A fixed place, so that the flags and the files read stay the same from run to run.
work=build/dev/check-windows
headers="$work/include"
rm -rf "$headers"
mkdir -p "$headers/openssl"
for entry in nlohmann pugixml.hpp pugiconfig.hpp zip.h zipconf.h zlib.h zconf.h httplib.h qt6keychain \
             sodium.h sodium brotli boost; do
  [ -e "/usr/include/$entry" ] && ln -s "/usr/include/$entry" "$headers/$entry"
done
# OpenSSL keeps its architecture's headers apart; one folder holds both here.
for file in /usr/include/openssl/* /usr/include/x86_64-linux-gnu/openssl/*; do
  ln -sf "$file" "$headers/openssl/$(basename "$file")"
done

python3 - "$compiler" "$headers" "$work" "$@" <<'PY'
import hashlib, json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

compiler, headers, work = sys.argv[1:4]
only = [os.path.normpath(p) for p in sys.argv[4:]]
root = os.getcwd()
db = json.load(open('build/dev/compile_commands.json'))
# Sources CMake leaves out of a Windows build.
linux_only = {'src/platform/geoclue_position.cpp'}

def windows_flags(command):
    args = shlex.split(command)[1:]
    keep, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ('-o', '-c'):
            i += 2
            continue
        if a in ('-isystem', '-I'):
            path = args[i + 1]
            if 'mkspecs/linux-g++' in path:
                path = path.replace('linux-g++', 'win32-g++')
            if 'QtDBus' not in path:
                keep += [a, path]
            i += 2
            continue
        if a.startswith('-D') or a.startswith('-I') or a == '-std=c++20':
            if a != '-DQT_DBUS_LIB':
                keep.append(a)
        i += 1
    return keep

by_file, by_dir = {}, {}
for entry in db:
    path = os.path.relpath(entry['file'], root)
    if not (path.startswith('src/') or path.startswith('server/')) or '_autogen' in path:
        continue
    flags = windows_flags(entry.get('command') or shlex.join(entry['arguments']))
    by_file[path] = flags
    by_dir.setdefault(os.path.dirname(path), flags)

sources = []
for top in ('src', 'server'):
    for folder, _, files in os.walk(top):
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith('.cpp') and path not in linux_only:
                sources.append(path)
sources.sort()
if only:
    sources = [s for s in sources if s in only]

passed_file = os.path.join(work, 'passed.json')
try:
    passed = json.load(open(passed_file))
except (OSError, ValueError):
    passed = {}
digests = {}

def digest(file):
    if file not in digests:
        try:
            digests[file] = hashlib.sha256(open(file, 'rb').read()).hexdigest()
        except OSError:
            digests[file] = None
    return digests[file]

def inputs_of(depfile):
    # Make syntax: "target: input input \<newline> input ..."
    text = open(depfile).read().replace('\\\n', ' ')
    names = text.split(':', 1)[1].replace('\\ ', '\0').split()
    return [n.replace('\0', ' ') for n in names]

def unchanged(entry, command):
    return (entry and entry['command'] == command and
            all(digest(f) == h for f, h in entry['inputs'].items()))

def check(path):
    # A source only Windows builds has no entry: it takes a neighbour's flags.
    flags = by_file.get(path) or by_dir.get(os.path.dirname(path))
    if flags is None:
        return path, 'no compile flags (not in the dev build)', None
    cmd = [compiler, '-fsyntax-only', '-DUNICODE', '-D_UNICODE', '-DNOMINMAX', '-isystem', headers] + flags + [path]
    command = hashlib.sha256(json.dumps(cmd).encode()).hexdigest()
    if unchanged(passed.get(path), command):
        return path, None, passed[path]
    depfile = os.path.join(work, hashlib.sha256(path.encode()).hexdigest() + '.d')
    run = subprocess.run(cmd + ['-MD', '-MF', depfile], capture_output=True, text=True)
    if run.returncode == 0:
        return path, None, {'command': command, 'inputs': {f: digest(f) for f in inputs_of(depfile)}}
    first = next((l for l in run.stderr.splitlines() if 'error' in l), run.stderr.strip().splitlines()[-1])
    return path, first, None

failures = 0
with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
    for path, error, entry in pool.map(check, sources):
        passed.pop(path, None)
        if error:
            failures += 1
            print(f'{path}: {error}')
        else:
            passed[path] = entry
json.dump(passed, open(passed_file, 'w'))
print(f'check-windows: {len(sources) - failures} of {len(sources)} translation units compile for Windows')
sys.exit(1 if failures else 0)
PY
