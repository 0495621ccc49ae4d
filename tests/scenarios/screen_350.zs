# The 640 x 350 screen on its own: text in every colour and print mode,
# code-page glyphs, and every drawing primitive including far-off clipping.
mode 350
color 15 1
cls
print "ZOLT screen check: 640 x 350, 16 colours, 80 x 25 text" ;
locate 3 1
color 0 7
print " 0 " ;
color 1 7
print " 1 " ;
color 2 0
print " 2 " ;
color 3 0
print " 3 " ;
color 4 0
print " 4 " ;
color 5 0
print " 5 " ;
color 6 0
print " 6 " ;
color 7 0
print " 7 " ;
color 8 0
print " 8 " ;
color 9 0
print " 9 " ;
color 10 0
print " 10 " ;
color 11 0
print " 11 " ;
color 12 0
print " 12 " ;
color 13 0
print " 13 " ;
color 14 0
print " 14 " ;
color 15 0
print " 15 "
color 14 1
locate 5 1
print "Zone 1" ,
print "Zone 2" ,
print "Zone 3" ,
print "Zone 4" ,
print "Zone 5" ,
print "Zone 6" ,
print "next line"
locate 7 1
print "Glyphs: \xDA\xC4\xC4\xBF \xC9\xCD\xCD\xBB 45\xF8N \xB0\xB1\xB2\xDB \x01\x02\x03\x04\x05\x06 \x18\x19\x1A\x1B \xE0\xE1\xE3\xE4 \xAB\xBB \x9C\x9D" ;
locate 8 75
print "wraps to the next row" ;
# A notice framed the way the station frames text rows (row 10).
color 11 0
locate 10 2
print " A framed prompt on row 10 " ;
box 0 126 300 139 11
color 15 1
# Lines: solid, dashed, and from far outside.
line 10 160 300 160 14
line 10 165 300 165 14 61680
line 10 170 300 170 14 43690
line 10 175 300 245 10
line -100000 400 700 100 12
line 320 -1e12 330 1e12 13
# Boxes and a filled box.
box 20 255 120 335 15
fillbox 30 265 110 325 4
fillbox 600 300 1e9 1e9 2
# Circles (aspect 0.729) and arcs at odd angles, one going through 0.
circle 470 230 80 11
arc 470 230 60 14 0 1.5708
arc 470 230 50 12 3.2 6.2
arc 470 230 40 10 6.2 0.5
arc 470 230 30 13 -1 1
# A ring a million pixels across whose top grazes row 175, and small ones.
circle 320 729341.67 1000000 9
circle 200 300 2 14
circle 215 300 3 14
circle 232 300 5 14
pset 470 230 15
pset 640 0 15
pset -1 -1 15
expect row 1 "ZOLT screen check"
expect row 5 "Zone 1        Zone 2        Zone 3"
expect row 6 "next line"
expect row 9 "wraps to the next row"
expect pixel 470 230 15
expect pixel 550 230 11
expect pixel 470 172 11
expect pixel 70 295 4
expect pixel 639 349 2
expect pixel 20 255 15
expect pixel 10 160 14
expect pixel 15 165 1
screen screen.txt
shot shot.png
