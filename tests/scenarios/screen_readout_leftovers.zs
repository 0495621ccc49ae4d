# The read-out boxes clear what their own text does not cover: the end of
# the grid square is not left behind the bearing (ctrl-R after G showed
# "B/R 000 0 mivm"), and map labels under the boxes (made here by printing
# over the map) do not show through the corner read-out ("38 58.69Nn") nor
# before the time of the top-right box ("CAt 0930").
clock 06-15-2024 12:00:00
start
wait 1
key "G"
wait 0.2
expect row 4 " Grid-SQ FM18"
key ctrl-R
wait 0.2
expect row 4 " B/R 000 0 mi    "
screen bearing.txt
# Labels printed where the map would print them, then the read-outs again.
locate 2 1
print "WWWWWWWWWWWWWWWWWWWW"
locate 3 1
print "EEEEEEEEEEEEEEEEEEEE"
locate 1 45
print "CCCCCCC"
key Right
wait 10
expect row 2 " Lat  38 30   N WWWW"
expect row 3 " Lon 076 13.08W EEEE"
expect screen "CCCCCC At 1200"
screen labels.txt
