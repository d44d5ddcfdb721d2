#!/usr/bin/env bash
# The README's picture of the game's icon: the art generator's desktop icons at 128 pixels, copied
# to docs/screenshots/icon.png. Needs a built generator: BUILD (default build)/tools/casita_artgen.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$build/tools/casita_artgen" --icons "$out" --icon-name casita
cp "$out/hicolor/128x128/apps/casita.png" docs/screenshots/icon.png
