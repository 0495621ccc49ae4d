# Two stations on one simulated channel: the first sends a bulletin (ctrl-Y)
# on its slow fixed repeat, every 10 minutes for 4 hours, without a number
# and so without acknowledgements. The second shows it on its bulletin
# board (Y) once: the repeats only count as copies of the same row. After
# its lifetime the first stops sending it (sent_one.txt holds its 24
# copies, the last at 15:50) and drops it from its own list.
clock 12-22-2026 12:00:00
as 2
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
wait 5
key ctrl-Y
type "1\r"
type "Net tonight 2000 on 147.105\r"
wait 5
expect sent ":BLN1     :Net tonight 2000 on 147.105\r"
key Y
screen screen_one_sending.txt
as 2
expect screen "Bln:W3ONE>BLN1: Net tonight 2000 on 147.105"
key Y
screen screen_two_first.txt
as 1
wait 1800
as 2
key Y
expect row 4 "221200 B W3ONE     BLN1     :Net tonight"
expect tables "W3ONE |BLN1|Net tonight 2000 on 147.105| 221200 4"
screen screen_two_repeats.txt
tables tables_two_repeats.txt
as 1
wait 3600
wait 3600
wait 3600
wait 1800
key Y
screen screen_one_done.txt
sent sent_one.txt
tables tables_one.txt
as 2
sent sent_two.txt
