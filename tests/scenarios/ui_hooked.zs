# The row marker and the hooked commands of the POSITS and LATEST screens.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
tnc "K01AB>BEACON,WIDE*:!3807.20N/07548.00W-Station 1 beacon\r"
wait 0.5
tnc "K02AB>BEACON,WIDE*:!3814.40N/07548.00W-Station 2 beacon\r"
wait 0.5
tnc "K03AB>BEACON,WIDE*:!3821.60N/07548.00W-Station 3 beacon\r"
wait 0.5
tnc "K04AB>BEACON,WIDE*:!3828.80N/07548.00W-Station 4 beacon\r"
wait 0.5
tnc "K05AB>BEACON,WIDE*:!3836.00N/07548.00W-Station 5 beacon\r"
wait 0.5
tnc "K06AB>BEACON,WIDE*:!3843.20N/07548.00W-Station 6 beacon\r"
wait 0.5
wait 2
key P
key Enter
expect row 25 "                                                     Track Memory"
key Down
key Down
key Enter
screen posits_cmds.txt
key T
key Enter
key A
key Enter
key "#"
key Up
key Up
screen posits_marks.txt
key Enter
key U
key Up
key Enter
key K
key Up
key Enter
key Q
key Up
key Enter
key D
screen posits_deleted.txt
tables tables_posits.txt
key L
key Down
key Down
key Down
key Enter
screen latest_cmds.txt
key A
screen only_from.txt
key L
key Down
key Down
key Enter
key D
screen latest_deleted.txt
key Down
key Down
key Enter
key S
screen shown.txt
key U
expect row 22 "Cursr@"
tables tables_end.txt
