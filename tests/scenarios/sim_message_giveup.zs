# Two stations on one simulated channel. The first gives an own message up
# after three copies (message.retries = 3) and waits at most 60 seconds
# between copies (message.ceiling): the second does not answer, its
# transmitter off, so the line is marked *T/O* after its third copy and no
# fourth goes. A one-shot note (ctrl-E) then goes once without a number
# and is marked *SNT*; the second station keeps it and, as it carries no
# number, does not acknowledge it.
clock 12-22-2026 12:00:00
as 2
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
set setting message.retries=3
set setting message.ceiling=60
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
wait 5
as 2
set transmit 0
as 1
key S
type "W3TWO\r"
type "Are you there?\r"
wait 600
expect tables "1 |W3TWO    *T/O* ou there?{1|"
sent sent_one_giveup.txt
as 2
set transmit -1
as 1
key ctrl-E
type "W3TWO\r"
type "Leaving for the field site\r"
wait 60
expect sent "W3TWO    :Leaving for the field site\r"
expect tables "2 |W3TWO    *SNT* ng for the field site|"
key M
screen screen_one.txt
tables tables_one.txt
as 2
expect tables "W3ONE    :Leaving for the field site|"
sent sent_two.txt
