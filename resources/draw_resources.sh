#!/bin/sh
# Draws the program's artwork with ImageMagick: the house shown in Image1 before the first click
# (a 155 x 215 colour JPEG) and the icon (16 colours, 16 x 16 and 32 x 32, as PNGs and an .ico);
# renders the icon's drawing tarvo.svg, the same house, at the icon theme's larger sizes with
# rsvg-convert. The outputs are committed; run this only to change the artwork.
# Usage: resources/draw_resources.sh   Needs: imagemagick librsvg2-bin fonts-dejavu-core
set -eu
cd "$(dirname "$0")"

# The house: sky, sun, lawn, a gabled house with chimney, windows, door and path, a tree and a
# "for sale" sign. Drawn large and reduced, so the edges are smooth.
convert -size 620x860 gradient:'#5d9cec-#dcecfb' \
    -fill '#ffe27a' -stroke '#f6c343' -strokewidth 6 -draw 'circle 500,120 500,175' \
    -stroke none \
    -fill '#ffffff' -draw 'ellipse 130,140 80,26 0,360' -draw 'ellipse 190,125 60,30 0,360' \
    -fill '#6aa84f' -draw 'rectangle 0,600 620,860' \
    -fill '#7fbf5f' -draw 'ellipse 120,610 260,40 0,360' -draw 'ellipse 520,615 200,30 0,360' \
    -fill '#8e3b2c' -draw 'rectangle 400,250 450,360' \
    -fill '#f3e6c8' -stroke '#9b8a66' -strokewidth 4 -draw 'rectangle 110,380 510,640' \
    -fill '#b5452f' -stroke '#6d2518' -strokewidth 6 -draw 'polygon 70,400 310,210 550,400' \
    -fill '#fff8e0' -stroke '#6d2518' -strokewidth 4 -draw 'circle 310,320 310,350' \
    -fill '#7a4a24' -stroke '#4b2c12' -strokewidth 4 -draw 'rectangle 270,490 350,640' \
    -fill '#e8c15a' -stroke none -draw 'circle 335,570 335,578' \
    -fill '#a9d8f5' -stroke '#ffffff' -strokewidth 8 \
    -draw 'rectangle 150,440 240,530' -draw 'rectangle 380,440 470,530' \
    -stroke '#ffffff' -strokewidth 5 \
    -draw 'line 195,440 195,530' -draw 'line 150,485 240,485' \
    -draw 'line 425,440 425,530' -draw 'line 380,485 470,485' \
    -stroke none -fill '#cbbf9f' -draw 'polygon 270,640 350,640 420,860 200,860' \
    -fill '#6b4226' -draw 'rectangle 548,520 572,720' \
    -fill '#2e7d32' -draw 'circle 560,470 560,560' -fill '#388e3c' -draw 'circle 520,520 520,580' \
    -fill '#6b4226' -draw 'rectangle 88,660 98,800' \
    -fill '#ffffff' -stroke '#b00020' -strokewidth 5 -draw 'rectangle 8,660 178,730' \
    -stroke none -fill '#b00020' -font DejaVu-Sans-Bold -pointsize 28 \
    -draw "text 20,705 'FOR SALE'" \
    -resize 155x215! -sampling-factor 2x2 -quality 96 -strip house.jpg

# The icon: a house in the 16 colours of the standard palette, drawn pixel by pixel at each size.
icon16='fill #808080 rectangle 2,8 13,14
    fill #ffffff rectangle 3,8 12,13
    fill #800000 polygon 0,8 7,1 8,1 15,8 13,8 7,3 2,8
    fill #ff0000 polygon 3,7 7,3 8,3 12,7
    fill #008080 rectangle 7,10 9,13
    fill #0000ff rectangle 4,9 5,10 rectangle 11,9 11,10
    fill #008000 rectangle 0,14 15,15'
icon32='fill #808080 rectangle 4,15 27,28
    fill #ffffff rectangle 5,15 26,27
    fill #800000 rectangle 21,3 24,10
    fill #800000 polygon 0,16 15,2 16,2 31,16 28,16 16,5 15,5 3,16
    fill #ff0000 polygon 5,14 15,5 16,5 26,14
    fill #000000 rectangle 13,19 19,27
    fill #008080 rectangle 14,20 18,27
    fill #ffff00 point 17,24
    fill #000080 rectangle 7,18 11,23 rectangle 21,18 25,23
    fill #00ffff rectangle 8,19 10,22 rectangle 22,19 24,22
    fill #000080 line 9,19 9,22 line 8,20 10,20 line 23,19 23,22 line 22,20 24,20
    fill #008000 rectangle 0,28 31,31
    fill #00ff00 rectangle 0,28 12,28 rectangle 20,28 31,28
    fill #c0c0c0 rectangle 14,28 18,31'
for size in 16 32; do
    eval "primitives=\$icon$size"
    convert -size "${size}x$size" xc:none +antialias -draw "$primitives" +dither -colors 16 \
        -define png:bit-depth=4 -define png:color-type=3 -strip "tarvo-$size.png"
done
convert tarvo-16.png tarvo-32.png tarvo.ico

# The icon theme's larger sizes, from the drawing; tarvo.svg itself is the scalable one.
for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tarvo.svg | convert - -strip "tarvo-$size.png"
done
