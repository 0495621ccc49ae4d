# The WHEN HEARD grid over several hours of the station clock: one column
# per hour, newest first, counts per station and hour.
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
wait 3600
tnc "K01AB>BEACON,WIDE*:!3807.20N/07548.00W-Station 1 beacon\r"
wait 0.5
tnc "K02AB>BEACON,WIDE*:!3814.40N/07548.00W-Station 2 beacon\r"
wait 0.5
tnc "K03AB>BEACON,WIDE*:!3821.60N/07548.00W-Station 3 beacon\r"
wait 0.5
tnc "K06AB>BEACON,WIDE*:!3843.20N/07548.00W-Station 6 beacon\r"
wait 0.5
tnc "K07AB>BEACON,WIDE*:!3850.40N/07548.00W-Station 7 beacon\r"
wait 0.5
wait 3600
tnc "K01AB>BEACON,WIDE*:!3807.20N/07548.00W-Station 1 beacon\r"
wait 0.5
wait 3600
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
wait 10
key W
screen when.txt
tables tables.txt
