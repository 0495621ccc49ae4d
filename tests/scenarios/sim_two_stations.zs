# Two stations on one simulated channel. The second sends its position in
# converse mode via RELAY; the first, whose TNC answers to the alias RELAY,
# hears it and repeats it, and the second hears the repeat of its own frame.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 12-22-2026 12:00:00
as 2
set modern-tx 0
station W3TWO
send "\x03MYCALL W3TWO\rUN ZOLT VIA RELAY\rconv\r"
as 1
station W3ONE
send "\x03MYCALL W3ONE\rMYA RELAY\rconv\r"
wait 2
as 2
send "!3900.00N/07700.00W-Second station\r"
wait 2
as 1
expect tables "3900.00N/07700.00W-Second station"
tables tables_one.txt
sent sent_one.txt
as 2
expect tables "W3TWO>ZOLT,RELAY*:"
tables tables_two.txt
sent sent_two.txt
