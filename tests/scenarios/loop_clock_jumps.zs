# The clock jumps mid-run: across midnight, then back by hours, then back
# across midnight to the day before. The loop keeps idling (the busy guard
# would fail the script), the hour column follows the clock and stays
# within its columns, and the timed transmissions go out again.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 12-22-2026 23:59:40
station W3XYZ
wait 30
expect tables "Dtg 230000"
tables midnight.txt
clock 12-23-2026 03:10:00
wait 12
expect tables "Dtg 230310"
clock 12-23-2026 00:30:00
wait 12
expect tables "Dtg 230030"
expect sent "on line."
clock 12-22-2026 22:15:00
wait 12
expect tables "Dtg 222215"
tables back.txt
wait 1800
expect tables "Dtg 222245"
# The beacon's timer, set before the clock went back, still brings it.
expect sent "on line."
tables later.txt
sent sent.txt
