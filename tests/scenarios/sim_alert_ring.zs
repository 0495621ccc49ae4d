# Two stations on one simulated channel. The first has a five-mile ring
# around its own position (alert.ring) and watches for the second
# (alert.watch = W3TWO-*). The second, a mobile, drives in from ten miles
# north: its first packet sounds the watch alert (a falling pair of notes)
# and shows "Watch W3TWO-9 heard"; crossing the ring sounds the ring alert
# (a rising pair) once, with "Ring W3TWO-9 3.5 mi N"; driving on inside the
# ring, and stepping just outside it and back (less than a tenth of the
# ring), sounds nothing more. Silent for longer than alert.gone (30
# minutes), its next packet is a new appearance: both alerts once more.
clock 12-22-2026 12:00:00
as 2
station W3TWO-9
send "\x03MYCALL W3TWO-9\rconv\r"
# Only the positions the script sends go out: no own report at 0/0.
set transmit 0
as 1
set setting alert.ring=5
set setting alert.watch=W3TWO-*
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
key ctrl-F
type "3830.00N\r"
type "07615.00W\r"
key Enter
type "\r"
type "\r"
type "Home\r"
type "\r"
type "y\r"
wait 5
as 2
send "!3839.00N/07615.00W>10 miles out\r"
wait 2
as 1
expect row 25 "Watch W3TWO-9 heard"
as 2
wait 60
send "!3835.00N/07615.00W>5.8 miles\r"
wait 60
send "!3833.00N/07615.00W>3.5 miles\r"
wait 2
as 1
expect row 25 "Ring W3TWO-9 3.5 mi N (ring 5 mi)"
screen screen_ring.txt
as 2
wait 60
send "!3831.00N/07615.00W>1.2 miles\r"
wait 60
send "!3834.50N/07615.00W>5.2 miles\r"
wait 60
send "!3832.00N/07615.00W>2.3 miles\r"
wait 60
as 1
tones tones_one_drive.txt
as 2
wait 2400
send "!3832.00N/07615.00W>back after a break\r"
wait 2
as 1
expect row 25 "Watch W3TWO-9 heard"
wait 5
expect row 25 "Ring W3TWO-9 2.3 mi N (ring 5 mi)"
tones tones_one.txt
tables tables_one.txt
