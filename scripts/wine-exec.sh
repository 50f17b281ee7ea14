#!/usr/bin/env bash
# Runs a Windows program under the Wine session of scripts/wine-session.sh (ctest's emulator).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec: no Wine session; run the tests with scripts/test.sh" >&2
  exit 125
fi
exec wine "$@"
