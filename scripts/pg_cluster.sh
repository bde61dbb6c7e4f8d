#!/usr/bin/env bash
# Throwaway PostgreSQL cluster for the tests.
#   pg_cluster.sh start DIR  -> prints postgresql://postgres@127.0.0.1:PORT/tidewren_test
#   pg_cluster.sh stop DIR   -> stops the cluster and removes DIR (safe if start failed)
# Only the URL goes to stdout, so callers can do url=$(scripts/pg_cluster.sh start "$d").
set -euo pipefail

die() { echo "pg_cluster: $*" >&2; exit 1; }
[[ $# -eq 2 && ($1 == start || $1 == stop) ]] || die "usage: $0 start|stop DIR"
cmd=$1
dir=$(realpath -m -- "$2")
data=$dir/data
marker=$dir/.pg_cluster   # proves DIR is ours before stop rm -rf's it
cd /                      # the postgres user may not be able to enter the caller's cwd

# initdb and postgres refuse to run as root.
as_pg() { if [[ $EUID -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi; }

# Debian keeps the server binaries off PATH (and /usr/local/bin may hold only symlinks
# to initdb/pg_ctl, not createdb), so resolve links; PG_BIN overrides.
pg_bin() {
  if [[ -n ${PG_BIN:-} ]]; then echo "$PG_BIN"; return; fi
  if command -v initdb >/dev/null; then dirname "$(realpath "$(command -v initdb)")"; return; fi
  local b; b=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n1)
  [[ -x $b/initdb ]] && echo "$b"
}

# Kernel-chosen free port; a race with another process is caught by the retry in start.
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' \
    2>/dev/null || echo $((55432 + RANDOM % 5000))
}

stop_cluster() {
  [[ -e $dir ]] || return 0
  [[ -f $marker || -z $(ls -A "$dir") ]] || die "refusing to remove $dir: not made by pg_cluster.sh"
  if [[ -f $data/postmaster.pid ]]; then
    local bin; bin=$(pg_bin) || true
    as_pg "$bin/pg_ctl" stop -D "$data" -m fast -w -t 20 >&2 ||
      echo "pg_cluster: fast stop failed, killing the cluster's processes" >&2
    # Every backend has its cwd in the data dir, so this hits this cluster only.
    local p
    for p in /proc/[0-9]*; do
      if [[ $(readlink "$p/cwd" 2>/dev/null) == "$data" ]]; then kill -KILL "${p#/proc/}" 2>/dev/null || true; fi
    done
  fi
  rm -rf -- "$dir"
}

start_cluster() {
  local bin; bin=$(pg_bin) || die "no initdb found (install postgresql or set PG_BIN)"
  [[ -x $bin/initdb && -x $bin/pg_ctl ]] || die "no initdb/pg_ctl in $bin"
  [[ ! -e $dir || -z $(ls -A "$dir") ]] || die "$dir exists and is not empty"
  (( ${#dir} < 80 )) || die "$dir is too long for a unix socket path"
  mkdir -p "$dir"
  touch "$marker"
  trap 'echo "pg_cluster: start failed, cleaning up $dir" >&2; stop_cluster' EXIT
  # A trapped signal waits for the running initdb/pg_ctl to finish; dying at once
  # would let an orphaned initdb recreate DIR after the cleanup removed it.
  trap 'exit 1' INT TERM
  if [[ $EUID -eq 0 ]]; then
    id postgres >/dev/null 2>&1 || die "running as root but there is no postgres user"
    chown -R postgres: "$dir"
    as_pg test -w "$dir" || die "postgres user cannot write $dir (check parent dir permissions)"
  fi

  as_pg "$bin/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C \
    --no-sync --no-instructions >&2 || die "initdb failed"
  cat >>"$data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

  local port
  for _ in 1 2 3 4 5; do
    port=$(free_port)
    rm -f "$dir/log"   # pg_ctl appends; a stale bind error must not trigger a retry
    if as_pg "$bin/pg_ctl" start -D "$data" -l "$dir/log" -w -t 20 -o "-p $port" >&2; then
      break
    fi
    grep -q 'Address already in use' "$dir/log" 2>/dev/null ||
      die "server did not start: $(tail -n1 "$dir/log" 2>/dev/null)"
    port=
  done
  [[ -n $port ]] || die "no free port found after 5 tries"

  "$bin/createdb" -h 127.0.0.1 -p "$port" -U postgres tidewren_test >&2 ||
    die "could not create database tidewren_test"
  trap - EXIT
  echo "postgresql://postgres@127.0.0.1:$port/tidewren_test"
}

if [[ $cmd == start ]]; then start_cluster; else stop_cluster; fi
