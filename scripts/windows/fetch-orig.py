#!/usr/bin/env python3
"""Fetches a package's upstream tarball from a Debian mirror when `apt-get source` cannot,
because the mirror serves the .orig tarball of a suite but not its .dsc. The chain of trust is
apt's own: the suite's InRelease checked by gpgv against Debian's archive keyring, the Sources
index checked against it, the tarball checked against the index.

usage: fetch-orig.py MIRROR SUITE PACKAGE FOLDER   (prints the version it unpacked)
"""
import hashlib, lzma, os, re, subprocess, sys, tarfile, tempfile, urllib.request

KEYRING = '/usr/share/keyrings/debian-archive-keyring.gpg'
mirror, suite, package, folder = sys.argv[1:]


def get(url):
    with urllib.request.urlopen(url, timeout=120) as reply:
        return reply.read()


def checked(data, sha256, what):
    if hashlib.sha256(data).hexdigest() != sha256:
        sys.exit(f'fetch-orig: {what} does not match its checksum')
    return data


with tempfile.TemporaryDirectory() as tmp:
    signed = os.path.join(tmp, 'InRelease')
    with open(signed, 'wb') as f:
        f.write(get(f'{mirror}/dists/{suite}/InRelease'))
    release = subprocess.run(['gpgv', '--quiet', '--keyring', KEYRING, '--output', '-', signed],
                             check=True, capture_output=True).stdout.decode()

sha_section = release.split('SHA256:', 1)[1]
match = re.search(r'^ ([0-9a-f]{64})\s+\d+\s+main/source/Sources\.xz$', sha_section, re.M)
if not match:
    sys.exit('fetch-orig: the release names no source index')
sources = lzma.decompress(checked(get(f'{mirror}/dists/{suite}/main/source/Sources.xz'),
                                  match.group(1), 'Sources.xz')).decode()

stanza = next((s for s in sources.split('\n\n') if re.search(rf'^Package: {re.escape(package)}$', s, re.M)), None)
if stanza is None:
    sys.exit(f'fetch-orig: {suite} has no source {package}')
directory = re.search(r'^Directory: (\S+)$', stanza, re.M).group(1)
version = re.search(r'^Version: (\S+)$', stanza, re.M).group(1)
checksums = stanza.split('Checksums-Sha256:', 1)[1]
orig = re.search(r'^ ([0-9a-f]{64}) \d+ (\S+\.orig\.tar\.\w+)$', checksums, re.M)
if not orig:
    sys.exit(f'fetch-orig: {package} has no upstream tarball')
data = checked(get(f'{mirror}/{directory}/{orig.group(2)}'), orig.group(1), orig.group(2))

upstream = re.sub(r'-[^-]+$', '', version.split(':')[-1])
target = os.path.join(folder, f'{package}-{upstream}')
tarball = os.path.join(folder, orig.group(2))
with open(tarball, 'wb') as f:
    f.write(data)
with tarfile.open(tarball) as archive:
    top = archive.getnames()[0].split('/')[0]
    archive.extractall(folder, filter='data') if hasattr(tarfile, 'data_filter') else archive.extractall(folder)
os.rename(os.path.join(folder, top), target)
print(f'{version} ({suite}, upstream tarball)')
