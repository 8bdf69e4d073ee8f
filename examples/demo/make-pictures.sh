#!/usr/bin/env bash
# Draws the demo show's pictures with ImageMagick (kept in the repository; run this only to
# change them). Each fills the show area of a 640 x 480 player window: 638 x 466 pixels.
set -euo pipefail
cd "$(dirname "$0")"

convert -size 638x466 gradient:'#1e3c72'-'#f7b733' \
  -fill '#fff3b0' -draw 'circle 319,360 319,290' \
  -fill '#22313f' -draw 'polygon 0,466 0,400 120,360 260,410 400,350 520,395 638,370 638,466' \
  -quality 72 -strip -sampling-factor 2x2 dawn.jpg

# An 8-bit run-length-encoded BMP, so the BMP decoder is exercised by a small file.
convert -size 638x466 xc:'#87ceeb' \
  -fill '#3a7bd5' -draw 'rectangle 0,280 638,466' \
  -fill '#2e8b57' -draw 'polygon 0,280 0,200 150,240 300,190 450,250 638,210 638,280' \
  -fill '#f0e68c' -draw 'ellipse 540,80 40,40 0,360' \
  -fill '#ffffff' -draw 'rectangle 60,330 220,350' -draw 'rectangle 380,380 560,400' \
  -type Palette -colors 8 -compress RLE -strip BMP3:rhine.bmp

convert -size 638x466 xc:'#2b1055' \
  -fill '#7597de' -draw 'rectangle 0,300 638,466' \
  -fill '#9c6b3a' -draw 'rectangle 0,210 638,300' \
  -fill '#6e4824' -draw 'rectangle 0,200 638,212' \
  -fill '#2b1055' -draw 'ellipse 110,300 80,60 180,360' -draw 'ellipse 319,300 80,60 180,360' \
  -draw 'ellipse 528,300 80,60 180,360' \
  -fill '#5b7bc0' -draw 'rectangle 0,300 638,306' \
  -fill '#ffd700' -draw 'circle 80,60 84,60' -draw 'circle 300,40 303,40' \
  -draw 'circle 560,90 564,90' -draw 'circle 450,30 452,30' \
  -colors 16 -strip 'Brücke.gif'

convert -size 638x466 radial-gradient:'#ffe29f'-'#8e2de2' \
  -fill '#ffffff' -draw 'circle 120,100 124,100' -draw 'circle 500,140 505,140' \
  -draw 'circle 330,60 333,60' \
  -quality 72 -strip finale.jpg
