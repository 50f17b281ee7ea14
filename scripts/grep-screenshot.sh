#!/usr/bin/env bash
# Takes the README's picture of the Grep window (see window-screenshot.sh).
#   bash scripts/grep-screenshot.sh [OUTFILE]   (default: docs/grep-window.png)
exec bash "$(dirname "$0")/window-screenshot.sh" grep "$@"
