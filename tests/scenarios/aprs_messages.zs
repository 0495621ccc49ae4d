# Messages in today's form: stored, shown, beeped and acknowledged in
# today's form; a repeat acknowledged again; a message without a number
# stored but not acknowledged; a message in the reply-ack form; traffic
# between others logged, their acknowledgement not.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
station N0ZLT
wait 1
tnc "K8VWX-4>APRS,WIDE2-1::N0ZLT    :Hello there{12\r"
wait 1
tnc "K8VWX-4>APRS,WIDE2-1::N0ZLT    :Hello there{12\r"
wait 1
tnc "K8VWX-4>APRS,WIDE2-1::N0ZLT    :No number on this one\r"
wait 1
tnc "W3XYZ>APDW16,WIDE2-1::N0ZLT    :Will do{AB}2\r"
wait 1
tnc "K3ABC>APRS,WIDE2-1::KB3GHI   :Net at 8?{5\r"
wait 1
tnc "KB3GHI>APRS,WIDE2-1::K3ABC    :ack5\r"
wait 2
screen messages.txt
sent sent.txt
tones tones.txt
tables tables.txt
key R
screen mail.txt
