#!/usr/bin/env bash
# Takes the README's picture of the help window at the Grep topic (see window-screenshot.sh).
#   bash scripts/help-screenshot.sh [OUTFILE]   (default: docs/help-window.png)
exec bash "$(dirname "$0")/window-screenshot.sh" help "$@"
