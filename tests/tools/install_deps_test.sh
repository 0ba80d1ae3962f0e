#!/usr/bin/env bash
# tools/install-deps.sh as a user who is not root: with sudo it hands itself
# to sudo (same script, same arguments); without sudo it says in one line
# what to run and fails. Commands are stand-ins on a private PATH.
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
bash=$(command -v bash)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

mkdir "$tmp/bin"
printf '#!%s\necho 1000\n' "$bash" >"$tmp/bin/id"
chmod +x "$tmp/bin/id"

# Without sudo.
PATH="$tmp/bin" "$bash" "$script" >"$tmp/out" 2>"$tmp/err"
rc=$?
if [ $rc -eq 0 ]; then echo "no sudo: exit code 0"; fail=1; fi
if [ "$(wc -l <"$tmp/err")" -ne 1 ]; then echo "no sudo: not one line:"; cat "$tmp/err"; fail=1; fi
if ! grep -q "su -c '$script'" "$tmp/err"; then echo "no sudo: does not name the command:"; cat "$tmp/err"; fail=1; fi
if [ -s "$tmp/out" ]; then echo "no sudo: wrote to stdout"; fail=1; fi

# With sudo, started by a relative name: the stand-in records what it was
# asked to run.
printf '#!%s\nprintf "%%s\\n" "$@" >"%s/sudo-args"\nexit 7\n' "$bash" "$tmp" >"$tmp/bin/sudo"
chmod +x "$tmp/bin/sudo"
(cd "$(dirname "$script")" && PATH="$tmp/bin" "$bash" "./$(basename "$script")" --extra) >"$tmp/out" 2>"$tmp/err"
rc=$?
if [ $rc -ne 7 ]; then echo "sudo: exit code $rc is not sudo's"; fail=1; fi
printf -- '--\n%s\n--extra\n' "$script" >"$tmp/want"
if ! cmp -s "$tmp/want" "$tmp/sudo-args"; then
  echo "sudo: asked to run:"; cat "$tmp/sudo-args" 2>/dev/null; fail=1
fi
exit $fail
