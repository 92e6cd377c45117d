#!/usr/bin/env bash
# Renders examrun.svg to the PNG sizes of the icon theme beside it (examrun-SIZE.png). The PNGs
# are committed; run this after changing the drawing (needs rsvg-convert, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" examrun.svg -o "examrun-$size.png"
done
