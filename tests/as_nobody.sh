#!/usr/bin/env bash
# Runs a test as the user nobody when started as root. Root reads and writes
# whatever the modes say, so the tests of folders and files a user may not
# write skip themselves as root; this runs them where they mean something.
# Not root, it runs them as this user (a run with no test skipped, as CI's
# unprivileged pass wants); exit 77 (skipped) when nobody cannot run them.
#   as_nobody.sh PROGRAM [ARGS...]
set -u
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody 2>/dev/null)" --clear-groups)
if ! command -v setpriv >/dev/null || ! "${as_nobody[@]}" test -x "$1" 2>/dev/null; then
  echo "skipped: user nobody cannot run $1"
  exit 77
fi
exec "${as_nobody[@]}" env -u XDG_CONFIG_HOME HOME=/nonexistent "$@"
