# The recipe of the Windows kit, sourced by scripts/windows-kit.sh: what it is built from and how.
# The kit's key is made of this file (with the toolchain file and fetch-orig.py), so a change here
# means a new kit, and nothing else does.
packages=(zlib sqlite3 openssl libzip pugixml libsodium googletest nlohmann-json3 cpp-httplib
          qt6-base qcoro qtkeychain)
# Where the mirror lacks a bookworm source (QCoro's always, QtKeychain's on some mirrors), the
# upstream tarball of the next release, checked against that release's signed index.
newer_suite=trixie
triple=x86_64-w64-mingw32

# All in one function: bash reads it whole before it runs, so an edit cannot disturb a running build.
build_kit() {
started=$SECONDS
"$root/scripts/apt-install.sh" g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build pkgconf perl python3 tcl \
  zstd qt6-base-dev qt6-base-dev-tools make gpgv autoconf automake libtool ccache

# A private apt folder with deb-src entries for the mirror the machine already uses.
work=$cache/windows-kit-work
apt_dir=$work/apt
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d}
python3 - "$apt_dir/sources.list.d/debian-src.sources" <<'PY'
import glob, re, sys
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for block in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in block.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            name, value = line.split(':', 1)
            fields[name.strip()] = value.strip()
        if 'deb' in fields.get('Types', '').split() and 'debian' in fields.get('URIs', ''):
            stanzas.append(fields)
for line in open('/etc/apt/sources.list').read().splitlines() if glob.glob('/etc/apt/sources.list') else []:
    m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S*debian\S*)\s+(\S+)\s+(.+)', line)
    if m:
        stanzas.append({'URIs': m.group(2), 'Suites': m.group(3), 'Components': m.group(4)})
if not stanzas:
    sys.exit('windows-kit: no Debian mirror among the apt sources')
with open(sys.argv[1], 'w') as out:
    for s in stanzas:
        out.write('Types: deb-src\n')
        for name in ('URIs', 'Suites', 'Components', 'Signed-By'):
            if name in s:
                out.write(f'{name}: {s[name]}\n')
        out.write('\n')
PY
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "Debug::NoLocking=1")
[ "$(id -u)" -ne 0 ] || apt_options+=(-o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" update -qq

sources=$work/sources
mkdir -p "$sources"
# The newest version the mirror really serves: an index may name one whose files are gone.
fetch() {
  local name=$1 version
  for version in $(apt-cache "${apt_options[@]}" showsrc --only-source "$name" | sed -n 's/^Version: //p' |
                   sort -Vr | uniq); do
    if (cd "$sources" && apt-get "${apt_options[@]}" source -qq "$name=$version" >/dev/null 2>&1); then
      echo "$version" >"$sources/$name.version"
      return 0
    fi
  done
  local mirror
  mirror=$(sed -n 's/^URIs: //p' "$apt_dir/sources.list.d/debian-src.sources" | head -1)
  python3 "$root/scripts/windows/fetch-orig.py" "$mirror" "$newer_suite" "$name" "$sources" >"$sources/$name.version" ||
    { rm -f "$sources/$name.version"; echo "windows-kit: no source of $name could be fetched" >&2; return 1; }
}
versions=()
for p in "${packages[@]}"; do
  [ -f "$sources/$p.version" ] || fetch "$p"
  versions+=("$p=$(cat "$sources/$p.version")")
done
key=$recipe_key-$(printf '%s\n' "${versions[@]}" | sha256sum | cut -c1-12)
kit=${TIDEWREN_WINDOWS_KIT:-$cache/windows-kit-$key}
if [ -f "$kit/.complete" ]; then
  echo "windows-kit: ready in $kit"
  exit 0
fi

echo "windows-kit: building into $kit"
rm -rf "$kit" "$work/build"
mkdir -p "$kit" "$work/build"
log=$work/build/log
src() { ls -d "$sources/$1"-*/ | head -1; }
jobs=$(nproc)
export PATH="$kit/bin:$PATH"
# Source and build folders are written into the binaries (assertions, debug names) as relative
# paths, so that no file of the kit names the folders it was built in.
prefix_maps="-ffile-prefix-map=$work/= -ffile-prefix-map=$kit/="
launchers=()
command -v ccache >/dev/null && launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

step() {
  local name=$1
  shift
  local t=$SECONDS
  echo "windows-kit: $name ..."
  # A step's own commands stop at the first failure; a condition would switch that off.
  set +e
  (set -e; "$@") >>"$log" 2>&1
  local status=$?
  set -e
  if [ $status -ne 0 ]; then
    echo "windows-kit: $name failed; the end of $log:" >&2
    tail -15 "$log" >&2
    exit 1
  fi
  echo "windows-kit: $name done in $((SECONDS - t)) s"
}

cmake_project() { # NAME SOURCE-FOLDER CMAKE-OPTIONS...
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$work/build/$name" -G Ninja --toolchain "$toolchain" \
    -DTIDEWREN_WINDOWS_KIT="$kit" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$kit" \
    -DCMAKE_PREFIX_PATH="$kit" -DBUILD_SHARED_LIBS=ON -DCMAKE_C_FLAGS="$prefix_maps" \
    -DCMAKE_CXX_FLAGS="$prefix_maps" "${launchers[@]}" "$@"
  cmake --build "$work/build/$name" -j "$jobs"
  cmake --install "$work/build/$name" --strip
}

# Debian's zlib source has lost its win32 folder (makefile, resource file): compiled directly.
build_zlib() {
  local s
  s=$(src zlib)
  # shellcheck disable=SC2086
  (cd "$s" && $triple-gcc-posix -O2 $prefix_maps -shared -s -o "$kit/bin/zlib1.dll" adler32.c compress.c crc32.c \
    deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c \
    uncompr.c zutil.c -Wl,--out-implib,"$kit/lib/libz.dll.a")
  cp "$s/zlib.h" "$kit/include/"
  cp "$s/zconf.h" "$kit/include/"
}

# Debian's SQLite source is the full tree: the amalgamation is generated, then cross-compiled.
build_sqlite() {
  local s b=$work/build/sqlite
  s=$(src sqlite3)
  mkdir -p "$b"
  (cd "$b" && "$s/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c)
  # shellcheck disable=SC2086
  $triple-gcc-posix -O2 $prefix_maps -shared -o "$kit/bin/libsqlite3-0.dll" "$b/sqlite3.c" \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS5 \
    -Wl,--out-implib,"$kit/lib/libsqlite3.dll.a" -s
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$kit/include/"
}

# OpenSSL writes into libcrypto the folders where it looks for its configuration, engines and
# modules: the Windows defaults, which only an administrator can write to, never the kit's.
build_openssl() {
  local s windows_folders=(OPENSSLDIR='C:/Program Files/Common Files/SSL'
                           ENGINESDIR='C:/Program Files/OpenSSL/lib/engines-3'
                           MODULESDIR='C:/Program Files/OpenSSL/lib/ossl-modules')
  s=$(src openssl)
  (cd "$s" && ./Configure mingw64 shared no-tests --prefix="$kit" --libdir=lib \
      CC=$triple-gcc-posix CXX=$triple-g++-posix AR=$triple-ar RANLIB=$triple-ranlib RC=$triple-windres &&
    make -j "$jobs" "${windows_folders[@]}" build_libs && make "${windows_folders[@]}" install_dev install_runtime_libs)
  rm -f "$kit"/lib/libssl.a "$kit"/lib/libcrypto.a
  $triple-strip "$kit"/bin/lib{ssl,crypto}-*.dll
}

build_sodium() {
  local s b=$work/build/sodium
  s=$(src libsodium)
  mkdir -p "$b"
  # Debian's source comes without the generated configure script.
  [ -x "$s/configure" ] || (cd "$s" && autoreconf -fi)
  (cd "$b" && "$s/configure" --host=$triple --prefix="$kit" --disable-static --enable-shared \
      CC=$triple-gcc-posix CFLAGS="-O2 $prefix_maps" && make -j "$jobs" && make install-strip)
}

build_httplib() {
  local s
  s=$(src cpp-httplib)
  cp "$s/httplib.h" "$kit/include/"
  # Header-only here; on Windows it takes certificates from the system store.
  cat >"$kit/lib/pkgconfig/cpp-httplib.pc" <<'PC'
prefix=${pcfiledir}/../..
includedir=${prefix}/include
libdir=${prefix}/lib

Name: cpp-httplib
Description: A C++ HTTP/HTTPS server and client library (header-only)
Version: 0.11.4
Libs: -L${libdir} -lssl -lcrypto -lz -lws2_32 -lcrypt32
Cflags: -I${includedir} -DCPPHTTPLIB_OPENSSL_SUPPORT -DCPPHTTPLIB_ZLIB_SUPPORT
PC
}

# Direct2D stays on: without it Gui leaves out the DirectWrite font database that the windows
# platform plugin links against.
build_qtbase() {
  cmake_project qtbase "$(src qt6-base)" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DFEATURE_schannel=ON -DINPUT_openssl=no -DFEATURE_dbus=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_sqlite=ON \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF \
    -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_androiddeployqt=OFF -DFEATURE_sql_sqlite2=OFF
}

build_qtkeychain() {
  local s
  s=$(src qtkeychain)
  # Its Windows branch hands MSVC's /utf-8 to any compiler; GCC reads UTF-8 anyway. The line sits
  # in the top CMakeLists.txt up to 0.13 and in qtkeychain/ from 0.14 on.
  { grep -rlZ --include=CMakeLists.txt 'add_definitions( /utf-8 -DUNICODE )' "$s" || true; } |
    xargs -0r sed -i 's|add_definitions( /utf-8 -DUNICODE )|add_definitions( -DUNICODE )|'
  cmake_project qtkeychain "$s" -DBUILD_WITH_QT6=ON -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF
}

# The kit works wherever it is unpacked and names no folder of the machine that built it.
relocate() {
  local pc
  for pc in "$kit"/lib/pkgconfig/*.pc "$kit"/share/pkgconfig/*.pc; do
    grep -q '^prefix=' "$pc" || sed -i '1i prefix=' "$pc"
    sed -i "s|^prefix=.*|prefix=\${pcfiledir}/../..|; s|$kit|\${prefix}|g" "$pc"
  done
  # libtool's archives are for libtool only, and hold the install folder.
  rm -f "$kit"/lib/*.la
  # qmake's files: the build folder goes, the kit's own folder is qmake's install prefix, and the
  # bundled libraries' sources (not installed) are named by no folder.
  sed -i '/^QMAKE_PRL_BUILD_DIR/d' "$kit"/lib/*.prl
  find "$kit/mkspecs" -name '*.pri' -exec sed -i "s|$kit|\$\$[QT_INSTALL_PREFIX]|g; s|$work/[^ ]*||g" {} +
  sed -i '/^HostData=/d' "$kit/bin/target_qt.conf"
  sed -i "s|set(qtbi_orig_prefix \"$kit\")|get_filename_component(qtbi_orig_prefix \"\${CMAKE_CURRENT_LIST_DIR}/../../..\" ABSOLUTE)|" \
    "$kit/lib/cmake/Qt6BuildInternals/QtBuildInternalsExtra.cmake"
  local named
  named=$(grep -rlF -e "$kit" -e "$work" "$kit" || true)
  if [ -n "$named" ]; then
    echo "windows-kit: these files of the kit name the folders it was built in:" >&2
    echo "$named" >&2
    return 1
  fi
}

mkdir -p "$kit/lib/pkgconfig" "$kit/bin" "$kit/include"
step zlib build_zlib
step sqlite build_sqlite
step openssl build_openssl
step libsodium build_sodium
step cpp-httplib build_httplib
step nlohmann-json cmake_project nlohmann-json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
step pugixml cmake_project pugixml "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF
step libzip cmake_project libzip "$(src libzip)" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=ON -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
# Test-only and never shipped: linked statically, as GoogleTest recommends.
step googletest cmake_project googletest "$(src googletest)" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
step qtbase build_qtbase
# Static: its DLLs leave the awaiter classes the headers use unexported, which only ELF forgives.
step qcoro cmake_project qcoro "$(src qcoro)" -DBUILD_SHARED_LIBS=OFF -DUSE_QT_VERSION=6 -DQCORO_BUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QML=OFF -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF
step qtkeychain build_qtkeychain
step relocate relocate

printf '%s\n' "${versions[@]}" >"$kit/VERSIONS"
touch "$kit/.complete"
rm -rf "$work/build"
echo "windows-kit: packing $kit.tar.zst"
tar -C "$(dirname "$kit")" -I 'zstd -T0 -10' -cf "$kit.tar.zst" "$(basename "$kit")"
echo "windows-kit: built in $((SECONDS - started)) s; $(du -sh "$kit" | cut -f1) unpacked," \
     "$(du -h "$kit.tar.zst" | cut -f1) packed"
}
