# A general query heard on the shared channel at 12:05:00 (43500 s): both
# stations move their beacon and position to their own random delay of 10
# to 69 s (seeded so that the delays repeat), nothing goes out before 10 s,
# and both have answered after 70 s (their answers were set for 43514.56
# and 43528.56, inside the window 43510 to 43569).
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 12-22-2026 12:00:00
as 2
seed 22
set modern-tx 0
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
seed 11
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
traffic query.txt
# Let the start-up query and its answers die down.
wait 300
as 1
sent sent_one_before.txt
as 2
sent sent_two_before.txt
# Nine seconds later neither station has sent anything more.
wait 9
as 1
tables tables_one_query.txt
expect same sent sent_one_before.txt
as 2
tables tables_two_query.txt
expect same sent sent_two_before.txt
wait 61
as 1
sent sent_one.txt
tables tables_one.txt
as 2
sent sent_two.txt
tables tables_two.txt
