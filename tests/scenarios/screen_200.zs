# The 200-line fall-back screens: 8x8 glyphs, the vertical radius of circles
# shrunk to 0.417 of the horizontal one, and in the 2-colour mode every
# colour but 0 shown as white.
mode 200x16
color 14 1
cls
print "ZOLT on 640 x 200, 16 colours: 8 x 8 cells" ;
locate 3 1
color 12 0
print " red on black " ;
color 10 4
print " green on red " ;
color 0 15
print " black on white "
color 11 1
print "Zone 1" ,
print "Zone 2" ,
print "Zone 3"
locate 6 1
print "Glyphs: 45\xF8N \xDA\xC4\xBF \xB0\xB1\xB2\xDB \x18\x19\x1A\x1B \xE0\xE1\xE3" ;
locate 25 1
print "Bottom row 25, pixel rows 192-199" ;
box 0 192 263 199 14
line 0 60 639 60 15 52428
line -5000 199 5000 100 13
box 10 70 110 120 15
fillbox 20 80 100 110 4
circle 400 120 60 11
arc 400 120 40 14 3.2 6.2
arc 400 120 20 10 6.2 0.4
pset 400 120 15
expect row 1 "ZOLT on 640 x 200"
expect row 25 "Bottom row 25"
expect pixel 460 120 11
expect pixel 400 95 11
expect pixel 400 145 11
expect pixel 60 95 4
expect pixel 0 192 14
screen screen16.txt
shot shot16.png
color 7 0
mode 200x2
print "ZOLT on 640 x 200, 2 colours: any colour but 0 is white" ;
locate 3 1
color 0 9
print " black on light blue shows black on white " ;
color 15 0
line 0 60 639 60 4 61680
circle 320 120 60 12
arc 320 120 40 6 0 3.1416
fillbox 20 80 100 110 2
box 10 70 110 120 0
expect pixel 380 120 1
expect pixel 60 95 1
expect pixel 10 70 0
expect pixel 0 60 1
expect pixel 4 60 0
screen screen2.txt
shot shot2.png
