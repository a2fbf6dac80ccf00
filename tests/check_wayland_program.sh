#!/usr/bin/env bash
# The real program as a Wayland compositor sees it (run under with_weston.sh):
# its windows' app id (which finds the desktop entry and icon), title and size,
# read from the client's own protocol log. The main window, then the
# "Todas las franjas" window opened with --ventana-completa, and the photo view
# opened with a photo, as the desktop's "Open with" does.
#   check_wayland_program.sh PROGRAM PHOTO
set -uo pipefail
program_path=$1
photo=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failures=0

# Runs the program with the given options until its first frame is up, and
# leaves its protocol log in $log and whether it kept running in $running.
watch() {
  WAYLAND_DEBUG=client "$program_path" "$@" 2>"$log" &
  local program=$!
  for _ in $(seq 100); do
    grep -q 'wl_surface@[0-9]*\.commit()' "$log" && grep -q 'create_buffer' "$log" && break
    sleep 0.1
  done
  sleep 1
  running=yes
  kill -0 "$program" 2>/dev/null || running=no
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
}
check() { # check DESCRIPTION PATTERN
  if grep -qE "$2" "$log"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
check_running() {
  [ "$running" = yes ] && echo "ok   the program keeps running" || { echo "FAIL the program ended early"; failures=$((failures + 1)); }
}
# With no server-side decorations (weston has none) Qt draws its own frame
# around the client area, a few pixels wider and a title higher.
check_size() { # check_size WIDTH HEIGHT
  local size width height
  size=$(grep -oE 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+' "$log" | head -1 | awk -F', ' '{print $3 "x" $4}')
  width=${size%x*} height=${size#*x}
  if [ -n "$size" ] && [ "$width" -ge "$1" ] && [ "$width" -le $(($1 + 20)) ] && [ "$height" -ge "$2" ] && [ "$height" -le $(($2 + 47)) ]; then
    echo "ok   window is $1 x $2 inside its frame ($size)"
  else
    echo "FAIL window size: $size"; failures=$((failures + 1))
  fi
}
show_log_on_failure() {
  [ "$failures" -ne 0 ] && grep -E 'set_app_id|set_title|create_buffer|error' "$log" | head -20
}

echo "-- The main window --"
watch
check_running
check "app id names the desktop entry" 'set_app_id\("example\.faroelectronico\.cromabanda"\)'
check "title is the window caption" 'set_title\("Cromabanda 1\.0 \(gentileza de www\.circuitos-libres\.example\)"\)'
check_size 645 453
show_log_on_failure

echo "-- Todas las franjas --"
watch --ventana-completa
check_running
check "app id names the desktop entry" 'set_app_id\("example\.faroelectronico\.cromabanda"\)'
check "title is the window caption" 'set_title\("Todas las franjas — Cromabanda 1\.0"\)'
check_size 632 443
show_log_on_failure

echo "-- The photo view --"
watch "$photo"
check_running
check "title is the photo view's caption" 'set_title\("Foto — Cromabanda 1\.0"\)'
if awk '/set_title\("Foto/ { titled = 1 } titled && /create_buffer/ { drawn = 1 } END { exit !drawn }' "$log"; then
  echo "ok   the photo view draws its own frame"
else
  echo "FAIL the photo view draws no frame"; failures=$((failures + 1))
fi
show_log_on_failure

[ "$failures" -eq 0 ]
