#!/usr/bin/env bash
# The software centres' metadata is valid AppStream (checked offline), names the launcher, and lists the
# program's version and the song type the launcher opens.
set -euo pipefail
metainfo=$1; desktop=$2; version=$3
fail() { echo "FAIL: $*"; exit 1; }
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" || fail "launcher not named"
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
  grep -qF "<mediatype>$type</mediatype>" "$metainfo" || fail "the launcher's type $type is not provided"
done
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
[ "$newest" = "$version" ] || fail "the newest release is $newest, the program $version"
echo "metadata is valid"
