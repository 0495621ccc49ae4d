# OrderLists across a month end, then alt-K and alt-Z. The lists are
# ordered by the text DDHHMM, so the new month's day 01 sorts first; alt-K
# compares day numbers, so day 31 is more than one day from day 01.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-31-2024 23:40:00
start
tnc "K01AB>BEACON,WIDE*:!3807.20N/07548.00W-Station 1 beacon\r"
wait 0.5
tnc "K02AB>BEACON,WIDE*:!3814.40N/07548.00W-Station 2 beacon\r"
wait 0.5
tnc "K03AB>BEACON,WIDE*:!3821.60N/07548.00W-Station 3 beacon\r"
wait 0.5
wait 1800
tnc "K04AB>BEACON,WIDE*:!3828.80N/07548.00W-Station 4 beacon\r"
wait 0.5
tnc "K05AB>BEACON,WIDE*:!3836.00N/07548.00W-Station 5 beacon\r"
wait 0.5
tnc "K06AB>BEACON,WIDE*:!3843.20N/07548.00W-Station 6 beacon\r"
wait 0.5
tnc "K01AB>BEACON,WIDE*:Station 1 again, new month\r"
wait 10
key L
screen latest_before.txt
key O
screen ordered.txt
key P
screen posits_ordered.txt
key alt-K
screen killed.txt
tables tables_killed.txt
key alt-Z
screen zeroed.txt
tables tables_zeroed.txt
