#!/usr/bin/env bash
# Builds the Debian package and checks its dependencies and contents, that apt could install it, and that lintian
# finds no error in it and nothing to say about its manual page.
set -euo pipefail
build=$1; out=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out"; mkdir -p "$out"
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack"
deb=$(ls "$out"/vellorin_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6core6 gstreamer1.0-plugins-good; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package"
done
recommends=$(dpkg-deb --field "$deb" Recommends)
for package in qt6-wayland fonts-noto-cjk; do
  grep -q "$package" <<<"$recommends" || fail "Recommends lacks $package"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/vellorin ./usr/share/applications/org.vellorin.Vellorin.desktop \
            ./usr/share/mime/packages/org.vellorin.Vellorin.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.vellorin.Vellorin.svg \
            ./usr/share/icons/hicolor/48x48/apps/org.vellorin.Vellorin.png \
            ./usr/share/metainfo/org.vellorin.Vellorin.metainfo.xml ./usr/share/man/man1/vellorin.1.gz \
            ./usr/share/doc/vellorin/copyright ./usr/share/doc/vellorin/changelog.Debian.gz; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
# The caches of the file types and launchers belong to the system, which the package's triggers refresh.
! grep -qE "/(mime\.cache|globs2|mimeinfo\.cache)$" <<<"$contents" || fail "the package ships the desktop's caches"

unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"
grep -q ", stripped" <<<"$(file "$unpacked/usr/bin/vellorin")" || fail "the program is not stripped"
# The debug information left the program for a package of its own, keyed by the program's build id.
build_id=$(readelf -n "$unpacked/usr/bin/vellorin" | sed -n 's/^ *Build ID: *//p')
[ -n "$build_id" ] || fail "the program has no build id"
dbgsym=$(ls "$out"/vellorin-dbgsym_*.ddeb) || fail "no debug symbols package"
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$(dpkg-deb -c "$dbgsym")" ||
  fail "the debug symbols package lacks the program's debug file"
# The changelog's latest entry names the packaged version.
changelog=$(zcat "$unpacked/usr/share/doc/vellorin/changelog.Debian.gz")
changelog_version=$(head -1 <<<"$changelog" | sed -n 's/^vellorin (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(dpkg-deb --field "$deb" Version)" ] ||
  fail "changelog.Debian names version $changelog_version, the package $(dpkg-deb --field "$deb" Version)"
head -1 "$unpacked/usr/share/doc/vellorin/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" || fail "copyright format"

# The packed manual page renders without a warning and says what the packed program's --help says.
bash "$(dirname "$0")/manpage_test.sh" "$unpacked/usr/bin/vellorin" "$unpacked/usr/share/man/man1/vellorin.1.gz" ||
  fail "the manual page"

apt-get install --simulate "$deb" >/dev/null || fail "apt cannot install it"
if command -v lintian >/dev/null; then
  report=$(lintian --fail-on error "$deb") || fail "lintian finds errors: $report"
  echo "$report"
  # Nothing at all about the manual page and the software centres' metadata.
  ! echo "$report" | grep -E "manual-page|manpage|whatis|groff|appstream|metainfo|usr/share/man/" ||
    fail "lintian warns about the manual page or the metadata"
else
  echo "lintian is not installed: the package's conformance was not checked"
fi
echo "package $deb is sound"
