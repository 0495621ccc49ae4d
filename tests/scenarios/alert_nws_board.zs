# Weather service bulletins for the own area (alert.nws = MOZ050,KS): the
# board (Y) is on screen and takes each new bulletin as it is heard. One
# naming zone MO_Z050 in a run (MO_Z048>051) sounds the NWS alert (three
# low notes) and shows on the status line; its repeat, one for Illinois and
# a SKY detail text do not; one for a Kansas county does. ctrl-K then
# switches the NWS alert off for the session: the next one for the area is
# kept on the board but sounds nothing.
clock 12-22-2026 12:00:00
set setting alert.nws=MOZ050,KS
station W3ONE
wait 5
key Y
tnc "WXSVR>APRS,qAR,W0ABC::NWS-WARN :221830z,SVR_TSTORM,MO_Z048>051,Z060,{AB12\r"
wait 1
expect row 4 "221200 W WXSVR     NWS-WARN :221830z,SVR_TSTORM,MO_Z048>051,Z060,"
expect row 25 "NWS! NWS-WARN WXSVR: 221830z,SVR_TSTORM,MO_Z048>051,Z060,"
screen screen_warn.txt
wait 10
tnc "WXSVR>APRS,qAR,W0ABC::NWS-WARN :221830z,SVR_TSTORM,MO_Z048>051,Z060,{AB12\r"
tnc "WXSVR>APRS,qAR,W0ABC::NWS-ADVIS:221900z,WIND,IL_Z001>003,{AB13\r"
tnc "WXSVR>APRS,qAR,W0ABC::SKYMOZ   :Hail to one inch expected{AB14\r"
wait 10
tnc "WXSVR>APRS,qAR,W0ABC::NWS-TOR  :222000z,TORNADO,KS_C013,C015,{AB15\r"
wait 10
screen screen_board.txt
key ctrl-K
key N
wait 1
expect row 25 "Alerts: R Ring unset, W Watch unset, N NWS OFF,"
tnc "WXSVR>APRS,qAR,W0ABC::NWS-FLOOD:230600z,FLOOD,MO_Z050,{AB16\r"
wait 10
expect row 4 "221200 W WXSVR     NWS-FLOOD:230600z,FLOOD,MO_Z050,"
tones tones.txt
