#!/usr/bin/env bash
# Takes the README's picture of the main window: scripts/screenshot.sh [OUTPUT.png] [DISPLAY_NUMBER].
# Builds the application if needed, starts it on a private X server (Xvfb) with a throw-away home folder and a
# small song folder of traditional songs, shows Greensleeves and saves the window as a small PNG
# (docs/screenshot.png by default). Needs the packages xvfb, xdotool and imagemagick.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
output="$(realpath -m "${1:-$root/docs/screenshot.png}")"
display=":${2:-99}"

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing: sudo apt-get install xvfb xdotool imagemagick" >&2; exit 1; }
done
[ -x "$root/build/src/vellorin" ] || "$root/scripts/build.sh" --target vellorin

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The song folder: two categories, one of them holding the song shown.
songs=$work/songs
mkdir -p "$songs/Folk" "$songs/Hymns"
cp "$root/resources/Greensleeves.pro" "$songs/Folk/"
cat >"$songs/Folk/Scarborough Fair.pro" <<'EOF'
{title: Scarborough Fair}
{subtitle: Traditional}
{key: Em}
{tag: Folk}
[Em]Are you going to [D]Scarborough [Em]Fair?
[G]Parsley, [Em]sage, [G]rosemary [A]and [Em]thyme
EOF
cat >"$songs/Folk/The Water Is Wide.pro" <<'EOF'
{title: The Water Is Wide}
{subtitle: Traditional}
{key: D}
The [D]water is wide, I [G]cannot get [D]o'er
EOF
cat >"$songs/Hymns/Amazing Grace.pro" <<'EOF'
{title: Amazing Grace}
{subtitle: John Newton}
{key: G}
A[G]mazing [G7]grace, how [C]sweet the [G]sound
EOF
cat >"$songs/Auld Lang Syne.pro" <<'EOF'
{title: Auld Lang Syne}
{subtitle: Robert Burns}
{key: F}
Should [F]auld acquaintance [C]be forgot
EOF

# A home of its own, whose settings name the song folder, so that no folder is asked for.
home=$work/home
mkdir -p "$home/.config/vellorin"
mkdir -m 700 "$work/run"
printf '[General]\nsongDirSecurityBookmark=%s\n' "$songs" >"$home/.config/vellorin/vellorin.conf"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
HOME=$home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME= XDG_DATA_HOME= DISPLAY=$display \
  "$root/build/src/vellorin" "$songs/Folk/Greensleeves.pro" >/dev/null 2>&1 &
pids+=($!)
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --class vellorin | head -1)
sleep 3 # the song drawn and the list filled

mkdir -p "$(dirname "$output")"
DISPLAY=$display import -window "$window" "$work/window.png"
# A palette of a few colours keeps the file small; the text stays sharp.
convert "$work/window.png" -strip -colors 64 "PNG8:$output"
echo "$output: $(identify -format '%wx%h' "$output"), $(du -k "$output" | cut -f1) KiB"
