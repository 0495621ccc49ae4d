# Three stations on one simulated channel, all with groups = CLUB,ARES. The
# first sends a message to CLUB (S): it goes once, without a number, and its
# line is marked *SNT* at once. Both other members keep it as a message to
# themselves, marked "CLUB>", and neither answers it (sent_two.txt and
# sent_three.txt hold no ack).
clock 12-22-2026 12:00:00
as 2
set setting groups=CLUB,ARES
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 3
set setting groups=club,ares
station W3TRE
send "\x03MYCALL W3TRE\rconv\r"
as 1
set setting groups=CLUB,ARES
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
wait 5
key S
type "CLUB\r"
type "Meeting moved to Thursday\r"
wait 60
expect sent "CLUB     :Meeting moved to Thursday\r"
expect tables "1 |CLUB     *SNT* ng moved to Thursday|"
tables tables_one.txt
sent sent_one.txt
as 2
expect tables "1 |W3ONE    :CLUB> Meeting moved to Thursday|"
key M
screen screen_two.txt
sent sent_two.txt
as 3
expect tables "1 |W3ONE    :CLUB> Meeting moved to Thursday|"
sent sent_three.txt
