#!/usr/bin/env bash
# Runs a command as a client of its own headless Wayland compositor (weston),
# on Qt's Wayland platform only: no X11 fallback.
#   with_weston.sh COMMAND [ARGS...]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=wayland-cromabanda
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1024 --height=768 \
  >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$compositor" 2>/dev/null || { cat "$runtime/weston.log"; exit 1; }
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston did not start"; cat "$runtime/weston.log"; exit 1; }
unset DISPLAY
# The headless compositor has no seat, no keyboard at all, yet offers text
# input; Qt 6.4's Wayland input context then follows a null seat and crashes
# when a list drops down. Desktops have a seat; here the compose input
# context, Qt's own on X11, stands in.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@"
