# Every list screen with enough stations to page: 40 stations heard on the
# TNC port. LATEST pages 1 to 3 of 3 and back; POSITS pages; DIGIPEATERS
# and WHEN HEARD share the LATEST paging; the ALL list pauses every 18 rows.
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
tnc "K07AB>BEACON,WIDE*:!3850.40N/07548.00W-Station 7 beacon\r"
wait 0.5
tnc "K08AB>BEACON,WIDE*:!3800.00N/07557.00W-Station 8 beacon\r"
wait 0.5
tnc "K09AB>BEACON,WIDE*:!3807.20N/07557.00W-Station 9 beacon\r"
wait 0.5
tnc "K10AB>BEACON,WIDE*:!3814.40N/07557.00W_Station 10 beacon\r"
wait 0.5
tnc "K11AB>BEACON,WIDE*:!3821.60N/07557.00W-Station 11 beacon\r"
wait 0.5
tnc "K12AB>BEACON,WIDE*:!3828.80N/07557.00W-Station 12 beacon\r"
wait 0.5
tnc "K13AB>BEACON,WIDE*:!3836.00N/07557.00W-Station 13 beacon\r"
wait 0.5
tnc "K14AB>BEACON,WIDE*:!3843.20N/07557.00W-Station 14 beacon\r"
wait 0.5
tnc "K15AB>BEACON,WIDE*:!3850.40N/07557.00W-Station 15 beacon\r"
wait 0.5
tnc "K16AB>BEACON,WIDE*:!3800.00N/07606.00W-Station 16 beacon\r"
wait 0.5
tnc "K17AB>BEACON,WIDE*:!3807.20N/07606.00W-Station 17 beacon\r"
wait 0.5
tnc "K18AB>BEACON,WIDE*:!3814.40N/07606.00W-Station 18 beacon\r"
wait 0.5
tnc "K19AB>BEACON,WIDE*:!3821.60N/07606.00W-Station 19 beacon\r"
wait 0.5
tnc "K20AB>BEACON,WIDE*:!3828.80N/07606.00W_Station 20 beacon\r"
wait 0.5
tnc "K21AB>BEACON,WIDE*:!3836.00N/07606.00W-Station 21 beacon\r"
wait 0.5
tnc "K22AB>BEACON,WIDE*:!3843.20N/07606.00W-Station 22 beacon\r"
wait 0.5
tnc "K23AB>BEACON,WIDE*:!3850.40N/07606.00W-Station 23 beacon\r"
wait 0.5
tnc "K24AB>BEACON,WIDE*:!3800.00N/07615.00W-Station 24 beacon\r"
wait 0.5
tnc "K25AB>BEACON,WIDE*:!3807.20N/07615.00W-Station 25 beacon\r"
wait 0.5
tnc "K26AB>BEACON,WIDE*:!3814.40N/07615.00W-Station 26 beacon\r"
wait 0.5
tnc "K27AB>BEACON,WIDE*:!3821.60N/07615.00W-Station 27 beacon\r"
wait 0.5
tnc "K28AB>BEACON,WIDE*:!3828.80N/07615.00W-Station 28 beacon\r"
wait 0.5
tnc "K29AB>BEACON,WIDE*:!3836.00N/07615.00W-Station 29 beacon\r"
wait 0.5
tnc "K30AB>BEACON,WIDE*:!3843.20N/07615.00W_Station 30 beacon\r"
wait 0.5
tnc "K31AB>BEACON,WIDE*:!3850.40N/07615.00W-Station 31 beacon\r"
wait 0.5
tnc "K32AB>BEACON,WIDE*:!3800.00N/07624.00W-Station 32 beacon\r"
wait 0.5
tnc "K33AB>BEACON,WIDE*:!3807.20N/07624.00W-Station 33 beacon\r"
wait 0.5
tnc "K34AB>BEACON,WIDE*:!3814.40N/07624.00W-Station 34 beacon\r"
wait 0.5
tnc "K35AB>BEACON,WIDE*:!3821.60N/07624.00W-Station 35 beacon\r"
wait 0.5
tnc "K36AB>BEACON,WIDE*:!3828.80N/07624.00W-Station 36 beacon\r"
wait 0.5
tnc "K37AB>BEACON,WIDE*:!3836.00N/07624.00W-Station 37 beacon\r"
wait 0.5
tnc "K38AB>BEACON,WIDE*:!3843.20N/07624.00W-Station 38 beacon\r"
wait 0.5
tnc "K39AB>BEACON,WIDE*:!3850.40N/07624.00W-Station 39 beacon\r"
wait 0.5
tnc "K40AB>BEACON,WIDE*:!3800.00N/07633.00W_Station 40 beacon\r"
wait 0.5
wait 2
key L
screen latest1.txt
key PgDn
screen latest2.txt
key PgDn
screen latest3.txt
key PgDn
expect row 5 "--------  ------ ---------------------------------------------------Pg 3 of 3"
key PgUp
key PgUp
key PgUp
expect same screen latest1.txt
key F
expect same screen latest1.txt
key P
screen posits1.txt
key PgDn
screen posits2.txt
key PgDn
key PgDn
screen posits3.txt
key D
screen digis.txt
key PgDn
screen digis2.txt
key W
screen when.txt
key A
screen all1.txt
key Enter
screen all2.txt
key Q
screen all_end.txt
key space
screen map.txt
