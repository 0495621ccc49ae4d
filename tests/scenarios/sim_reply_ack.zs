# Two stations on one simulated channel. The second first speaks as a
# station of today that numbers its messages in the reply-ack form
# ("{AB}": a "}" after the number). The first acknowledges the message as
# ever and answers in that form: its own line goes out as "{1}AB", carrying
# the number of the message it took. The second, this station too, takes
# the answer, acknowledges it and from then on answers the first in the
# same form ("{1}1"), which also acknowledges the first's line.
clock 12-22-2026 12:00:00
as 2
set modern-tx -1
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
set modern-tx -1
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
wait 5
as 2
send ":W3ONE    :Are you there?{AB}\r"
wait 5
as 1
expect sent ":W3TWO    :ackAB\r"
key S
type "W3TWO\r"
type "Yes, here\r"
wait 5
expect sent ":W3TWO    :Yes, here{1}AB\r"
as 2
expect sent ":W3ONE    :ack1\r"
key S
type "W3ONE\r"
type "Good to hear you\r"
wait 5
expect sent ":W3ONE    :Good to hear you{1}1\r"
as 1
expect sent ":W3TWO    :ack1\r"
key M
screen screen_one.txt
sent sent_one.txt
as 2
key M
screen screen_two.txt
sent sent_two.txt
