#!/bin/sh
# Renders one picture source to its runtime file: render_picture.sh SOURCE.svg OUTPUT.(png|jpg) [DENSITY]
# DENSITY is the pixels per point (default 1): the SVG's width and height are its size in points.
# XMLLINT, RSVG_CONVERT and FFMPEG name the tools when they are not on the PATH.
# The fragments are resolved first because librsvg refuses includes from outside the source's folder.
set -eu
source=$1
output=$2
density=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${XMLLINT:-xmllint}" --xinclude --noxincludenode --nonet --output "$work/picture.svg" "$source"
"${RSVG_CONVERT:-rsvg-convert}" --zoom "$density" --output "$work/picture.png" "$work/picture.svg"
mkdir -p "$(dirname "$output")"
case "$output" in
*.jpg)
  "${FFMPEG:-ffmpeg}" -nostdin -loglevel error -y -i "$work/picture.png" -frames:v 1 -pix_fmt yuvj420p -q:v 3 "$work/picture.jpg"
  mv "$work/picture.jpg" "$output"
  ;;
*)
  mv "$work/picture.png" "$output"
  ;;
esac
