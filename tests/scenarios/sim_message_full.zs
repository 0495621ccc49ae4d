# The second station's incoming messages are full (22 lines, filled by a
# third station's traffic): the next message, from the first station, is
# answered ":rej" and not stored, and the first station marks it rejected
# instead of repeating it.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 12-22-2026 12:00:00
as 2
set modern-tx 0
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
traffic fill.txt
wait 60
as 2
expect tables "22 |W3TRE    :Fill number 22{22|"
as 1
key S
type "W3TWO\r"
type "No room for this\r"
wait 20
as 2
expect sent "W3ONE    :rej1\r"
tables tables_two.txt
sent sent_two.txt
as 1
expect tables "1 |W3TWO    *REJ* "
tables tables_one.txt
sent sent_one.txt
screen screen_one.txt
