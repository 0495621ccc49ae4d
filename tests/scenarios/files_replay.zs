# Replay of the tracks on the map: from the track memory with a call filter,
# pause, speeds, zoom and quit; then from a track file joined from two.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
wait 1
# Two stations move; each new position goes into the track memory.
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151200/3858.00N/07640.00W>090/030 Mobile 0\rN3KLM-14>ZOLT,RELAY*,WIDE:@151200/3852.00N/07625.00W>000/010 Walker 0\r"
wait 1
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151201/3858.00N/07635.00W>090/030 Mobile 1\rN3KLM-14>ZOLT,RELAY*,WIDE:@151201/3853.00N/07625.00W>000/010 Walker 1\r"
wait 1
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151202/3858.00N/07630.00W>045/030 Mobile 2\r"
wait 1
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151203/3900.00N/07628.00W>045/030 Mobile 3\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151204/3902.00N/07626.00W>045/030 Mobile 4\r"
wait 1
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151205/3904.00N/07624.00W>045/030 Mobile 5\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151206/3906.00N/07622.00W>045/030 Mobile 6\r"
wait 1
key alt-R
expect row 23 " REPLAY from track history (F)ile or from (M)emory? _"
key M
type "w3"
key Enter
expect screen " **** REPLAYING TRACKS *** "
expect row 24 " *** REPLAY COMMANDS: PgUp/Dn, HOME, Calls, Slow, Fast, Pause(SPACE), Quit *** "
expect row 25 "W3XYZ-9   151200 @151200/3858.00N/07640.00W>090/030 Mobile 0"
# A key is read after the row that follows it: the replay stops on that row.
key P
wait 1
expect screen " PAUSE!  Hit (P) to continue "
expect row 25 "W3XYZ-9   151200 @151201/3858.00N/07635.00W>090/030 Mobile 1"
wait 2
expect row 25 "W3XYZ-9   151200 @151201/3858.00N/07635.00W>090/030 Mobile 1"
key Space
wait 0.5
expect row 25 "W3XYZ-9   151200 @151202/3858.00N/07630.00W>045/030 Mobile 2"
# Fast, and zoomed in around the replayed station.
key F
wait 0.3
key PgDn
wait 0.3
expect screen " Rng  32 Miles  "
shot memory.png
screen memory.txt
key Q
wait 1
expect row 24 ""
tables memory.tables
# From a file joined from two track files, fast, to its end.
key alt-R
key F
expect screen "EVENT.HST"
type "event"
key Enter
key Enter
key F
wait 3
expect row 24 ""
screen file.txt
shot file.png
# A file that is not there.
key alt-R
key F
type "NOSUCH"
key Enter
expect row 23 " FILE ERROR!"
