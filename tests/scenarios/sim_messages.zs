# Two stations on one simulated channel exchange messages. The first types
# two messages to the second: only the first goes out until the second
# station's automatic acknowledgement comes back, is marked answered, and
# lets the next one go at once; that one is acknowledged in turn.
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
wait 5
as 2
set transmit 0
as 1
key S
type "W3TWO\r"
type "First message\r"
key S
type "W3TWO\r"
type "Second message\r"
wait 20
# The second station does not answer yet: the first message is repeated,
# the second waits behind it.
expect sent "W3TWO    :First message{1\r"
sent sent_one_waiting.txt
tables tables_one_waiting.txt
as 2
expect tables "1 |W3ONE    :First message{1|"
set transmit -1
wait 20
expect tables "2 |W3ONE    :Second message{2|"
expect sent "W3ONE    :ack1\r"
expect sent "W3ONE    :ack2\r"
screen screen_two.txt
tables tables_two.txt
sent sent_two.txt
as 1
expect tables "1 |W3TWO    *ACK*  message{1|"
expect tables "2 |W3TWO    *ACK* d message{2|"
expect screen "Msg:W3TWO>CQ:W3ONE    :ack2"
screen screen_one.txt
tables tables_one.txt
sent sent_one.txt
