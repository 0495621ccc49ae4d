# The own packets in today's formats (ZOLT.SET: modern-tx = on): the TNC is
# set to the experimental destination APZ403, the beacon goes out as a
# status report, the position as a "=" report, and a message in today's
# form is acknowledged in that form.
clock 06-15-2024 12:00:00
start
wait 20
tnc "K8VWX-4>APRS,WIDE2-1::N0ZZZ    :Are you there?{7\r"
wait 5
sent sent.txt
key I
screen info.txt
