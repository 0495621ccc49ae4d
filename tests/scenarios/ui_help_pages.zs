# H cycles through the three help pages and the information page; F1 shows
# the corner help on the map and the arrows scroll it; N and I.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
wait 1
key H
screen help1.txt
key H
screen help2.txt
key H
screen help3.txt
key H
screen info.txt
key H
expect row 1 "   HELP vr 4.03"
key N
screen tnc_notes.txt
key space
key F1
screen corner1.txt
key Down
screen corner2.txt
key Up
key Up
screen corner_wrap.txt
key L
expect row 1 "                                                                               "
