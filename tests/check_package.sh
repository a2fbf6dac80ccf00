#!/usr/bin/env bash
# Installs into a scratch folder, validates the desktop entry, the AppStream
# metainfo and the manual page, builds the .deb, checks what it holds and what
# it needs, and lets lintian judge it as Debian would.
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
            share/doc/cromabanda/copyright share/doc/cromabanda/changelog.gz share/man/man1/cromabanda.1.gz; do
  check "installs $file" test -s "$root/$file"
done
check "installs the photo reader" test -s "$root/lib/cromabanda/libcromabanda-vision.so"
check "installs the HEIF and AVIF reader" test -s "$root/lib/cromabanda/libcromabanda-heif.so"
# The installed program finds its photo reader beside it, with no display.
photo=$(cd "$(dirname "$0")" && pwd)/photos/d099.jpg
check "installed program reads a photo" bash -c "'$root/bin/cromabanda' --foto '$photo' | grep -q 'KΩ'"
check "installed program reads a HEIC photo" bash -c "'$root/bin/cromabanda' --foto '${photo%.jpg}.heic' | grep -q 'KΩ'"
check "desktop entry is valid" desktop-file-validate "$root/share/applications/$id.desktop"
check "metainfo is valid" appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
check "metainfo names release 1.0.0.13" grep -q 'release version="1.0.0.13"' "$root/share/metainfo/$id.metainfo.xml"
check "manual page renders without warnings" bash -c \
  "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l '$root/share/man/man1/cromabanda.1.gz' 2>&1 >/dev/null | (! grep .)"
check "manual page names every option" bash -c \
  "zcat '$root/share/man/man1/cromabanda.1.gz' | grep -q 'valor' && zcat '$root/share/man/man1/cromabanda.1.gz' | grep -q 'colores' \
   && zcat '$root/share/man/man1/cromabanda.1.gz' | grep -q 'LC_NUMERIC' && zcat '$root/share/man/man1/cromabanda.1.gz' | grep -q 'QT_SCALE_FACTOR' \
   && for option in franjas serie json smd codigo-smd ventana-completa; do \
        LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l '$root/share/man/man1/cromabanda.1.gz' 2>/dev/null | grep -qF -- \"--\$option\" || exit 1; done"
check "changelog names this version" bash -c "zcat '$root/share/doc/cromabanda/changelog.gz' | head -1 | grep -q '(1.0.0.13)'"
check "icon sizes are right" bash -c "file -b '$root/share/icons/hicolor/48x48/apps/$id.png' | grep -q '48 x 48'"

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/cromabanda_1.0.0.13_*.deb)
check "package holds the program" bash -c "dpkg-deb -c '$deb' | grep -q './usr/bin/cromabanda$'"
check "package holds the photo reader" bash -c "dpkg-deb -c '$deb' | grep -q './usr/lib/cromabanda/libcromabanda-vision.so$'"
check "package holds the HEIF and AVIF reader" bash -c "dpkg-deb -c '$deb' | grep -q './usr/lib/cromabanda/libcromabanda-heif.so$'"
check "package holds the desktop entry" bash -c "dpkg-deb -c '$deb' | grep -q 'applications/$id.desktop'"
for dependency in libqt6widgets6 libqt6gui6 qt6-qpa-plugins libheif1 fonts-liberation2; do
  check "package depends on $dependency" bash -c "dpkg-deb -f '$deb' Depends | grep -q '$dependency'"
done
check "package recommends the Wayland plugin" bash -c "dpkg-deb -f '$deb' Recommends | grep -q 'qt6-wayland'"
check "package recommends the WebP plugin" bash -c "dpkg-deb -f '$deb' Recommends | grep -q 'qt6-image-formats-plugins'"
check "package recommends Qt's translations" bash -c "dpkg-deb -f '$deb' Recommends | grep -q 'qt6-translations-l10n'"
check "packaged program is stripped" bash -c "dpkg-deb --fsys-tarfile '$deb' | tar -xO ./usr/bin/cromabanda > '$scratch/program' && file '$scratch/program' | grep -q ', stripped'"
if command -v lintian >/dev/null; then
  # Errors and warnings fail; lintian's informational notes do not.
  check "lintian finds no error and no warning" bash -c "lintian --fail-on error,warning '$deb' 2>&1 | grep -v 'running with root privileges' | tee /dev/stderr | (! grep -E '^[EW]:')"
else
  echo "skip lintian is not installed"
fi
if [ "$(id -u)" -eq 0 ]; then
  check "package installs on this system (dry run)" dpkg --dry-run -i "$deb"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
