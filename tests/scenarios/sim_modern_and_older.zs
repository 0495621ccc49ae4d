# A station of today's formats (the default) and one of the older formats
# (modern = off) on one simulated channel exchange messages both ways, each
# acknowledged by the other: the older station is heard sending to the
# older formats' destination, so today's station writes to it in its form.
# The older station takes only its own destinations while it processes
# beacons only (BCNS): it hears today's destination APZ403 with other
# packets on ("othr", ctrl-O), as its operator would set it.
clock 12-22-2026 12:00:00
as 2
set modern 0
set modern-tx 0
station W3OLD
set bcns 0
send "\x03MYCALL W3OLD\rUN ZOLT VIA RELAY\rconv\r"
as 1
station W3NEW
send "\x03MYCALL W3NEW\rUN APZ403 VIA WIDE1-1,WIDE2-1\rconv\r"
wait 5
as 2
key S
type "W3NEW\r"
type "From the older one\r"
wait 20
as 1
expect tables "W3OLD    :From the older one{1"
expect sent "W3OLD    :ack1\r"
key S
type "W3OLD\r"
type "From today\r"
wait 20
as 2
expect tables "W3NEW    :From today{1"
expect sent "W3NEW    :ack1\r"
sent sent_old.txt
tables tables_old.txt
as 1
sent sent_new.txt
tables tables_new.txt
