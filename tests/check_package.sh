#!/usr/bin/env bash
# Installs into a scratch folder, validates the desktop entry and the AppStream
# metainfo, builds the .deb and checks what it holds and what it needs.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
id=example.faroelectronico.cromabanda
failures=0
check() { # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@" >"$scratch/out" 2>&1; then echo "ok   $what"; else echo "FAIL $what"; sed 's/^/     /' "$scratch/out"; failures=$((failures + 1)); fi
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root/usr"
for file in bin/cromabanda share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/32x32/apps/$id.png \
            share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
            share/doc/cromabanda/LICENSE; do
  check "installs $file" test -s "$root/$file"
done
check "desktop entry is valid" desktop-file-validate "$root/share/applications/$id.desktop"
check "metainfo is valid" appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
check "metainfo names release 1.0.0.13" grep -q 'release version="1.0.0.13"' "$root/share/metainfo/$id.metainfo.xml"
check "icon sizes are right" bash -c "file -b '$root/share/icons/hicolor/48x48/apps/$id.png' | grep -q '48 x 48'"

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/cromabanda_1.0.0.13_*.deb)
check "package holds the program" bash -c "dpkg-deb -c '$deb' | grep -q './usr/bin/cromabanda$'"
check "package holds the desktop entry" bash -c "dpkg-deb -c '$deb' | grep -q 'applications/$id.desktop'"
for dependency in libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-liberation2; do
  check "package depends on $dependency" bash -c "dpkg-deb -f '$deb' Depends | grep -q '$dependency'"
done
if [ "$(id -u)" -eq 0 ]; then
  check "package installs on this system (dry run)" dpkg --dry-run -i "$deb"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
