# Bulletins, announcements and weather-service messages in the forms heard
# on today's network (the same packets as tests/corpus/aprs/bulletin-* and
# nws-*) land on the bulletin board (Y), newest first, one row per sender
# and id: a repeat is a copy of its row, a new text under the same id
# replaces it. An older-form bulletin reaches the board too. The mail log
# (R) keeps them as it keeps all traffic between others.
clock 12-22-2026 12:00:00
station N0ZLT
wait 1
tnc "K3MNO>APRS,WIDE2-1::BLN1     :Net tonight 2000 on 147.105\r"
wait 1
expect screen "Bln:K3MNO>BLN1: Net tonight 2000 on 147.105"
tnc "W3XYZ>APDR16,WIDE1-1::BLNA     :Hamfest Saturday at the fairgrounds{3\r"
wait 1
expect screen "Ann:W3XYZ>BLNA: Hamfest Saturday at the fairgrounds"
tnc "KB3GHI>APRS::BLN2CLUB :Club meeting moved to Thursday\r"
wait 1
tnc "WXSVR>APRS,qAR,WIDE2-1::NWS-WARN :221300z,SVRTSM,VA_Z025 Severe thunderstorm warning until 1400\r"
wait 1
expect screen "NWS:WXSVR>NWS-WARN: 221300z,SVRTSM"
tnc "K3ERF>APRS::SKYLWX   :Spotters activate for Loudoun county\r"
wait 1
tnc "K3MNO>APRS,WIDE2-1::BLN1     :Net tonight 2000 on 147.105\r"
wait 1
tnc "AB3CD>BEACON:BLN3     :Older form of a bulletin\r"
wait 1
tnc "W3XYZ>APDR16::BLNA     :Hamfest moved to Sunday{4\r"
wait 1
key Y
screen screen_board.txt
tables tables.txt
key R
screen screen_mail.txt
