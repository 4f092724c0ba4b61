#!/usr/bin/env bash
# Renders the README's screenshots offscreen (no display needed): each NAME.txt here is a scenario
# script played by `ringpour --screenshot NAME.png --script NAME.txt`; video.png shows the desktop
# host's rewarded-video screen over the board. Usage: make-screenshots.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../build/default}"
for script in "$here"/*.txt; do
  name="$(basename "$script" .txt)"
  "$build/app/ringpour" --screenshot "$here/$name.png" --script "$script"
done
printf 'start\nadvance 0.5\nclick startBtn\nadvance 1.5\n' > "$here/.board.tmp"
"$build/bench/desktop/desktop_probe" shot --out "$here/video.png" --script "$here/.board.tmp" --overlay video
rm -f "$here/.board.tmp"
