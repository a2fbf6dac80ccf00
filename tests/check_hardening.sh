#!/usr/bin/env bash
# The program is built hardened: PIE, full RELRO, stack protector, fortified calls.
#   check_hardening.sh PROGRAM
set -euo pipefail
program=$1
failures=0
check() { # check DESCRIPTION PATTERN TEXT
  if grep -qE "$2" <<<"$3"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
check "position-independent executable" 'Type: +DYN' "$(readelf -h "$program")"
check "read-only relocations (RELRO)" 'GNU_RELRO' "$(readelf -lW "$program")"
check "immediate binding (full RELRO)" 'BIND_NOW|FLAGS_1.*NOW' "$(readelf -dW "$program")"
check "stack protector" '__stack_chk_fail' "$(readelf --dyn-syms -W "$program")"
check "fortified libc calls" '__[a-z_]+_chk@' "$(readelf --dyn-syms -W "$program")"
[ "$failures" -eq 0 ]
