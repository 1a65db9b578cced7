#!/usr/bin/env bash
# The manual page says what --help says: every option and song file type of the help is in it, and man renders
# it without a warning (as lintian reads it).
set -euo pipefail
program=$1; page=$2
fail() { echo "FAIL: $*"; exit 1; }

# Each text is read whole before it is searched: a grep that stops at its first match would close a pipe on a
# writer still writing, which pipefail takes for a failure.
help=$("$program" --help)
# The page as man shows it, in plain characters, with roff's escapes gone.
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$page" 2>/dev/null | col -b)

# Options are the words beginning with "-" at the start of the help's option lines ("  -h, --help  ...").
options=$(echo "$help" | sed -n 's/^  \(-[^ ,]*\(, -[^ ,]*\)*\) .*/\1/p' | tr ',' '\n' | tr -d ' ')
[ -n "$options" ] || fail "no options found in --help"
for option in $options; do
  grep -qE -- "(^|[ ,])$option([ ,]|\$)" <<<"$rendered" || fail "the manual page lacks the option $option"
done
for type in $(echo "$help" | sed -n 's/^Song files: //p'); do
  grep -qF -- "$type" <<<"$rendered" || fail "the manual page lacks the song file type $type"
done
version=$("$program" --version)
grep -qF "$(tail -1 <<<"$rendered" | awk '{print $1, $2}')" <<<"$version" ||
  fail "the manual page names another version than --version"

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
echo "the manual page matches --help: $(echo $options)"
