#!/usr/bin/env bash
# Draws the application icon with ImageMagick: four bars of a profile, largest
# first, in the first chart colours, on a dark rounded square. Writes the PNGs
# committed beside this script and the Windows icon file in resources/.
# Run it again only to change the artwork.
set -euo pipefail
cd "$(dirname "$0")"

background='#23304a'
baseline='#c8d2e6'
bar0='rgb(212,120,53)'   # chart item 0
bar1='rgb(53,172,212)'
bar2='rgb(79,212,53)'
bar3='rgb(212,53,126)'

convert -size 256x256 xc:none \
  -fill "$background" -draw "roundrectangle 8,8 247,247 44,44" \
  -fill "$bar0" -draw "roundrectangle 46,52 82,214 6,6" \
  -fill "$bar1" -draw "roundrectangle 94,96 130,214 6,6" \
  -fill "$bar2" -draw "roundrectangle 142,132 178,214 6,6" \
  -fill "$bar3" -draw "roundrectangle 190,162 226,214 6,6" \
  -fill "$baseline" -draw "rectangle 36,208 236,218" \
  -strip PNG32:orvanta-256.png

for size in 48 32; do
  convert orvanta-256.png -filter Lanczos -resize ${size}x${size} -strip PNG32:orvanta-${size}.png
done

# The smallest size is drawn on the pixel grid so that it stays sharp.
convert -size 16x16 xc:none \
  -fill "$background" -draw "roundrectangle 0,0 15,15 3,3" \
  -fill "$bar0" -draw "rectangle 3,3 4,12" \
  -fill "$bar1" -draw "rectangle 6,6 7,12" \
  -fill "$bar2" -draw "rectangle 9,8 10,12" \
  -fill "$bar3" -draw "rectangle 12,10 13,12" \
  -fill "$baseline" -draw "rectangle 2,12 13,12" \
  -strip PNG32:orvanta-16.png

convert orvanta-16.png orvanta-32.png orvanta-48.png orvanta-256.png ../orvanta.ico
