#!/usr/bin/env bash
# The real program as a Wayland compositor sees it (run under with_weston.sh):
# its window's app id (which finds the desktop entry and icon), title and size,
# read from the client's own protocol log.
#   check_wayland_program.sh PROGRAM
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
WAYLAND_DEBUG=client "$1" 2>"$log" &
program=$!
for _ in $(seq 100); do
  grep -q 'wl_surface@[0-9]*\.commit()' "$log" && grep -q 'create_buffer' "$log" && break
  sleep 0.1
done
sleep 1
running=yes
kill -0 "$program" 2>/dev/null || running=no
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
failures=0
check() { # check DESCRIPTION PATTERN
  if grep -qE "$2" "$log"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
[ "$running" = yes ] && echo "ok   the program keeps running" || { echo "FAIL the program ended early"; failures=$((failures + 1)); }
check "app id names the desktop entry" 'set_app_id\("example\.faroelectronico\.cromabanda"\)'
check "title is the window caption" 'set_title\("Cromabanda 1\.0 \(gentileza de www\.circuitos-libres\.example\)"\)'
# The client area is 645 x 453; with no server-side decorations (weston has
# none) Qt draws its own frame around it, a few pixels wider and a title higher.
size=$(grep -oE 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+' "$log" | head -1 | awk -F', ' '{print $3 "x" $4}')
width=${size%x*} height=${size#*x}
if [ -n "$size" ] && [ "$width" -ge 645 ] && [ "$width" -le 665 ] && [ "$height" -ge 453 ] && [ "$height" -le 500 ]; then
  echo "ok   window is 645 x 453 inside its frame ($size)"
else
  echo "FAIL window size: $size"; failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  grep -E 'set_app_id|set_title|create_buffer|error' "$log" | head -20
  exit 1
fi
