# A made-up afternoon of traffic (capture.log, written by capture_log.py),
# a few lines at a time. Halfway the station starts to process other
# destinations too. The station reads today's formats; the run with
# --set modern=off (capture@modern=off.expected) reads only the older ones.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
station N0ZLT
wait 1
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151200/3902.13N/07647.24W>225/063 Mobile 0\rW4VWX-5>ZOLT,RELAY*,WIDE:@151200/3856.51N/07630.24W>325/034 Mobile 0\rKC3PQR>BEACON,WIDE*:Net tonight 2000 local on 147.06\rN4DEF>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rWB3HIJ>BEACON,WIDE*:Digi on the hill, PHG5360\r"
wait 2
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.00N/07642.00W- open Tuesday\rK3MNO>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{1\rK3ABC>ZOLT:?ZOLT?\r"
wait 5
tnc "N4DEF>BEACON:?WX?\rWB3HIJ>BEACON:Ping! via KB3GHI\rKB3GHI>ID:KB3GHI/R RELAY/D WIDE/D\r"
wait 3
tnc "N4DEF>ID,WIDE:N4DEF/B station id 0\rK3NKZ>QST,WIDE2-2:ZOLT 4.03 mobile\rK7GWD>ZOLT,RELAY*,WIDE:Field day setup\rAB>BEACON:two letter call\r"
wait 5
tnc "N0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\rK3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \r"
wait 3
tnc "cmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\rW4VWX-5>ZOLT,RELAY*,WIDE:@151201/3856.98N/07630.74W>037/059 Mobile 1\r"
wait 5
tnc "N3KLM-14>ZOLT,RELAY*,WIDE:@151201/3856.67N/07639.78W>326/061 Mobile 1\rW3XYZ-9>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\rAB3CD-8>BEACON,WIDE*:Club station, visitors welcome\r"
wait 2
tnc "KB3GHI>BEACON,WIDE*:Net tonight 2000 local on 147.06\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\rK3NCZ>BEACON:[FM18mw]Portable\r"
wait 3
tnc "N3STU-7>GPS:$GPGGA,160100,3854.12.94,N,07648.00.50,W,1,06,1.2,910,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,160100,A,3855.01,N,07631.11,W,012.0,009.0,150624,,*1B\rK3EFG-6>BEACON:160100,3901.01,N,07644.20,W,1,04,2.0,35,M,,,,*4F\r"
wait 2
tnc "W3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK8PYA>QST,WIDE2-2:Digi on the hill, PHG5360\rK3ERF>SKYWARN:Digi on the hill, PHG5360\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151202/3902.04N/07647.30W>332/057 Mobile 2\rN3KLM-14>ZOLT,RELAY*,WIDE:@151202/3857.17N/07639.55W>013/055 Mobile 2\r"
wait 5
tnc "W4VWX-5>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rN3KLM-14>BEACON,KB3GHI*,WIDE:Field day setup\rKA1BCD>BEACON:Club station, visitors welcome\rW3XYZ>BEACON,WIDE:HAMFEST  *151202/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151202/3903.00N/07637.20W+Emergency ops center\rK1XVM>BEACON:Club station, visitors welcome\r"
wait 2
tnc "K3GMT>ID:Monitoring 145.79 in Annapolis\rW4VWX-5>ZOLT,RELAY*,WIDE:@151203/3857.18N/07631.03W>350/032 Mobile 3\rN3KLM-14>ZOLT,RELAY*,WIDE:@151203/3857.11N/07638.98W>113/001 Mobile 3\rK3EFG-6>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rK3ABC>BEACON:Net tonight 2000 local on 147.06\r"
wait 2
tnc "KA1BCD>BEACON:Club station, visitors welcome\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.18N/07642.00W- open Tuesday\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{4\rW3XYZ>ZOLT:K3ABC    :ack4\r"
wait 2
tnc "K3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{4\rK5MZN>ZOLT,RELAY*,WIDE:Field day setup\rK4WLB>BEACON,RELAY,WIDE*:Club station, visitors welcome\r"
wait 3
tnc "\x80~\xC8\xC8\x07\x09\x09\xFF\x07\x07\xFF\xC8\rK3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\rN4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\r"
wait 5
tnc "N4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151204/3901.80N/07647.75W>267/011 Mobile 4\r"
wait 5
tnc "N3KLM-14>ZOLT,RELAY*,WIDE:@151204/3856.78N/07638.56W>140/016 Mobile 4\rW3XYZ-9>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\rN3KLM-14>BEACON,KB3GHI*,WIDE:Field day setup\r"
wait 5
tnc "N3STU-7>BEACON:Club station, visitors welcome\rN3STU-7>GPS:$GPGGA,160400,3854.48.34,N,07648.00.65,W,1,06,1.2,940,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,160400,A,3855.04,N,07631.14,W,012.0,036.0,150624,,*1B\rK3EFG-6>BEACON:160400,3901.04,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\r"
wait 5
tnc "WA3DGP>DGPS,WIDE:RTCM 104 type 9    .01 corrections\rWA3DGP>DGPS:no point here, just text and more\rK2EWF>BEACON,KB3GHI*,WIDE:Field day setup\r"
wait 5
tnc "K4CHU>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151205/3901.96N/07648.01W>109/047 Mobile 5\rW4VWX-5>ZOLT,RELAY*,WIDE:@151205/3856.61N/07631.15W>183/009 Mobile 5\r"
wait 5
tnc "N3KLM-14>ZOLT,RELAY*,WIDE:@151205/3856.40N/07638.49W>249/063 Mobile 5\rAB3CD-8>ZOLT,RELAY*,WIDE:Club station, visitors welcome\rKA1BCD>BEACON:Club station, visitors welcome\rKB3GHI>BEACON:Net tonight 2000 local on 147.06\r"
wait 5
tnc "K3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\rK4LGL>BEACON:[FM18mw]Portable\rKA1BCD>ZOLT:N0ZLT    :ack6\rKA1BCD>ZOLT:N0ZLT    :rej6\rK7HAV>CQ:QRV HF and 2m\r"
wait 3
tnc "K8DKH>CQ:Field day setup\rAB>BEACON:two letter call\rN0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\rK3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \r"
wait 2
tnc "cmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151206/3901.50N/07648.44W>113/058 Mobile 6\rW4VWX-5>ZOLT,RELAY*,WIDE:@151206/3856.32N/07631.04W>125/036 Mobile 6\rN3KLM-14>ZOLT,RELAY*,WIDE:Field day setup\rKB3GHI>BEACON,WIDE*:Net tonight 2000 local on 147.06\r"
wait 2
tnc "N3STU-7>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.36N/07642.00W- open Tuesday\rK3ABC>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{7\rK3WDY>MAIL:QRV HF and 2m\r"
wait 2
tnc "K4WLB>ID:Monitoring 145.79 in Annapolis\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151207/3901.49N/07648.02W>297/006 Mobile 7\rKB3GHI>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rN3KLM-14>BEACON,KB3GHI*,WIDE:Field day setup\rW4VWX-5>BEACON,WIDE*:ZOLT 4.03 mobile\r"
wait 5
tnc "W3XYZ>BEACON,WIDE:HAMFEST  *151207/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151207/3903.00N/07637.20W+Emergency ops center\rN3STU-7>GPS:$GPGGA,160700,3854.84.87,N,07648.00.66,W,1,06,1.2,970,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,160700,A,3855.07,N,07631.17,W,012.0,063.0,150624,,*1B\r"
wait 3
tnc "K3EFG-6>BEACON:160700,3901.07,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK3ABC>ZOLT:?ZOLT?\rN4DEF>BEACON:?WX?\rWB3HIJ>BEACON:Ping! via KB3GHI\rKB3GHI>ID:KB3GHI/R RELAY/D WIDE/D\r"
wait 2
tnc "N4DEF>ID,WIDE:N4DEF/B station id 7\rK4JWS>QST,WIDE2-2:Monitoring 145.79 in Annapolis\rK9YDL>CQ:Club station, visitors welcome\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151208/3901.02N/07648.57W>042/005 Mobile 8\r"
wait 2
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151208/3856.68N/07630.64W>236/016 Mobile 8\rN3KLM-14>ZOLT,RELAY*,WIDE:@151208/3856.51N/07637.92W>149/063 Mobile 8\rW3XYZ-9>BEACON:Digi on the hill, PHG5360\rW4VWX-5>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\r"
wait 3
tnc "AB3CD-8>BEACON,WIDE*:Club station, visitors welcome\rK6NEZ>BEACON:Net tonight 2000 local on 147.06\rK9XPA>SKYWARN:Monitoring 145.79 in Annapolis\r\x07\xC8\x7F\x09\x1BA~\x1B\x07~\xFF\x80\x07\x09\x1B\x80~!A\xC8\x09A\xC8\xC8\xFF!\xC8~A\x07!!\x1B\x09A\x80~\x09A~A\x1B\x1B\x7F\xC8\x1BA!\x07\xC8!\x09\x1BA\x07\r"
wait 5
tnc "K3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\rN4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\rN4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\r"
wait 3
tnc "KC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151209/3901.29N/07648.40W>191/065 Mobile 9\rW4VWX-5>ZOLT,RELAY*,WIDE:@151209/3857.02N/07630.55W>348/046 Mobile 9\r"
wait 5
tnc "W4VWX-5>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rK3MNO>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rKB3GHI>BEACON,KB3GHI*,WIDE:Net tonight 2000 local on 147.06\r"
wait 5
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.54N/07642.00W- open Tuesday\rK3MNO>BEACON:[FM18lv]Grid only today\r"
wait 3
tnc "KD3YZA>BEACON:[FM19]Four character square\rK9BRH>BEACON:[FM18mw]Portable\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{1\r"
wait 2
tnc "W3XYZ>ZOLT:K3ABC    :ack1\rK3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{1\rK5MZN>ID:ZOLT 4.03 mobile\rK7GWD>BEACON,WIDE*:Monitoring 145.79 in Annapolis\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151210/3901.34N/07648.57W>079/054 Mobile 10\rN3KLM-14>ZOLT,RELAY*,WIDE:@151210/3856.43N/07638.34W>216/005 Mobile 10\r"
wait 3
tnc "KA1BCD>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rKD3YZA>ZOLT,RELAY*,WIDE:QRV HF and 2m\rK3MNO>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rN3STU-7>GPS:$GPGGA,161000,3855.20.56,N,07648.00.36,W,1,06,1.2,1000,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,161000,A,3855.10,N,07631.20,W,012.0,090.0,150624,,*1B\rK3EFG-6>BEACON:161000,3901.10,N,07644.20,W,1,04,2.0,35,M,,,,*4F\r"
wait 5
tnc "W3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK1MUM>MAIL:QRV HF and 2m\rK3ZMK>BEACON,KB3GHI*,WIDE:Monitoring 145.79 in Annapolis\rAB>BEACON:two letter call\rN0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\r"
wait 5
tnc "K3ABC>APRS,WIDE:destination of no interest\rK3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \rcmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\rN3KLM-14>ZOLT,RELAY*,WIDE:@151211/3856.07N/07638.53W>168/028 Mobile 11\r"
wait 3
tnc "AB3CD-8>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rK3ABC>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rN4DEF>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rK9XPA>ZOLT,RELAY*,WIDE:QRV HF and 2m\rK8SYT>ZOLT,RELAY*,WIDE:QRV HF and 2m\r"
wait 3
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151212/3901.93N/07648.71W>349/045 Mobile 12\rW4VWX-5>ZOLT,RELAY*,WIDE:@151212/3856.45N/07630.53W>237/060 Mobile 12\rK3MNO>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\r"
wait 3
tnc "KA1BCD>ZOLT,RELAY*,WIDE:Club station, visitors welcome\rKC3PQR>BEACON,WIDE*:Net tonight 2000 local on 147.06\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.72N/07642.00W- open Tuesday\r"
wait 5
tnc "W3XYZ>BEACON,WIDE:HAMFEST  *151212/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151212/3903.00N/07637.20W+Emergency ops center\rWA3JKL>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{4\rK5UEL>BEACON:QRV HF and 2m\rK3SEC>BEACON:QRV HF and 2m\r"
wait 5
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151213/3856.69N/07631.03W>154/016 Mobile 13\rK3MNO>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rWB3HIJ>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rKD3YZA>BEACON,KB3GHI*,WIDE:QRV HF and 2m\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\r"
wait 3
tnc "K2XJE>BEACON:[FM18mw]Portable\rN3STU-7>GPS:$GPGGA,161300,3855.56.15,N,07648.00.27,W,1,06,1.2,1030,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,161300,A,3855.13,N,07631.23,W,012.0,117.0,150624,,*1B\rK3EFG-6>BEACON:161300,3901.13,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\r"
wait 2
tnc "KA1BCD>ZOLT:N0ZLT    :ack5\rKA1BCD>ZOLT:N0ZLT    :rej5\rWA3DGP>DGPS,WIDE:RTCM 104 type 9    .01 corrections\rWA3DGP>DGPS:no point here, just text and more\r"
wait 2
tnc "K4CKL>BEACON:QRV HF and 2m\rK4WLB>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\r~~\x1B\x7F\x09~!\x80\x07\x7F\x1B\x80\xC8A~A\x07\x7F\x80\xFF\xC8A!\xFF\x7F\x07\xC8!\x7F\x09\x07!\xC8\x80\x7F\x80\x09\xC8A\xC8\rK3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\r"
wait 2
tnc "N4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\rN4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW4VWX-5>ZOLT,RELAY*,WIDE:@151214/3856.78N/07631.19W>114/036 Mobile 14\r"
wait 3
tnc "N3KLM-14>ZOLT,RELAY*,WIDE:@151214/3856.46N/07639.03W>013/017 Mobile 14\rAB3CD-8>ZOLT,RELAY*,WIDE:Club station, visitors welcome\rW3XYZ-9>BEACON:Digi on the hill, PHG5360\rK3MNO>BEACON:Digi on the hill, PHG5360\rK3ABC>ZOLT:?ZOLT?\rN4DEF>BEACON:?WX?\r"
wait 3
tnc "WB3HIJ>BEACON:Ping! via KB3GHI\rKB3GHI>ID:KB3GHI/R RELAY/D WIDE/D\rN4DEF>ID,WIDE:N4DEF/B station id 14\rK3MUW>BEACON:QRV HF and 2m\r"
wait 5
tnc "K7BYF>ID:QRV HF and 2m\rW4VWX-5>ZOLT,RELAY*,WIDE:@151215/3857.08N/07631.35W>305/038 Mobile 15\rKD3YZA>BEACON:QRV HF and 2m\rKB3GHI>BEACON,WIDE*:Net tonight 2000 local on 147.06\rW4VWX-5>BEACON:ZOLT 4.03 mobile\r"
wait 3
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.90N/07642.00W- open Tuesday\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{7\rW3XYZ>ZOLT:K3ABC    :ack7\r"
wait 3
tnc "K3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{7\rK3NCZ>BEACON,RELAY,WIDE*:Club station, visitors welcome\rK8XWN>CQ:Club station, visitors welcome\r"
wait 5
tnc "AB>BEACON:two letter call\rN0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\r"
wait 3
tnc "K3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \rcmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151216/3901.97N/07648.64W>195/019 Mobile 16\rW4VWX-5>ZOLT,RELAY*,WIDE:@151216/3857.13N/07631.30W>081/068 Mobile 16\rN3KLM-14>ZOLT,RELAY*,WIDE:@151216/3856.03N/07639.27W>256/056 Mobile 16\r"
wait 5
tnc "AB3CD-8>ZOLT,RELAY*,WIDE:Club station, visitors welcome\rN4DEF>BEACON,WIDE*:ZOLT 4.03 mobile\rWA3JKL>BEACON,WIDE*:ZOLT 4.03 mobile\r"
wait 2
set bcns 0
tnc "N3STU-7>GPS:$GPGGA,161600,3855.92.11,N,07648.00.12,W,1,06,1.2,1060,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,161600,A,3855.16,N,07631.26,W,012.0,144.0,150624,,*1B\rK3EFG-6>BEACON:161600,3901.16,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK2YML>BEACON,KB3GHI*,WIDE:Monitoring 145.79 in Annapolis\rK2XJE>CQ:Club station, visitors welcome\r"
wait 5
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151217/3856.89N/07630.83W>238/015 Mobile 17\rN3STU-7>ZOLT,RELAY*,WIDE:Club station, visitors welcome\rW4VWX-5>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\r"
wait 5
tnc "KB3GHI>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\r"
wait 2
tnc "K9XZS>BEACON:[FM18mw]Portable\rW3XYZ>BEACON,WIDE:HAMFEST  *151217/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151217/3903.00N/07637.20W+Emergency ops center\rK5UBM>QST,WIDE2-2:ZOLT 4.03 mobile\r"
wait 2
tnc "K9UZP>ID:ZOLT 4.03 mobile\rW4VWX-5>ZOLT,RELAY*,WIDE:@151218/3856.97N/07630.69W>272/031 Mobile 18\rW3XYZ-9>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\r"
wait 2
tnc "K3MNO>BEACON,WIDE*:Digi on the hill, PHG5360\rN3STU-7>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3913.08N/07642.00W- open Tuesday\rW3XYZ-9>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{1\r"
wait 2
tnc "K7CDA>BEACON:QRV HF and 2m\rK9XZS>BEACON,RELAY,WIDE*:Field day setup\r\x7F\xFF~A\xFF!\x07~\xC8\x80\x1B\xC8\r"
wait 2
tnc "K3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\rN4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\r"
wait 3
tnc "N4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW4VWX-5>ZOLT,RELAY*,WIDE:@151219/3856.58N/07630.94W>109/007 Mobile 19\rAB3CD-8>ZOLT,RELAY*,WIDE:Club station, visitors welcome\r"
wait 3
tnc "N4DEF>BEACON,WIDE*:ZOLT 4.03 mobile\rW3XYZ-9>BEACON,WIDE*:Digi on the hill, PHG5360\rN3STU-7>GPS:$GPGGA,161900,3856.28.79,N,07648.00.95,W,1,06,1.2,1090,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,161900,A,3855.19,N,07631.29,W,012.0,171.0,150624,,*1B\rK3EFG-6>BEACON:161900,3901.19,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\r"
wait 2
tnc "K2YML>BEACON,WIDE*:Net tonight 2000 local on 147.06\rK4WVP>MAIL:Monitoring 145.79 in Annapolis\rW4VWX-5>ZOLT,RELAY*,WIDE:@151220/3856.24N/07631.47W>305/040 Mobile 20\rN3KLM-14>ZOLT,RELAY*,WIDE:@151220/3856.45N/07639.85W>351/069 Mobile 20\rWA3JKL>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\r"
wait 2
tnc "WB3HIJ>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\rKB3GHI>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rK4STU>BEACON,RELAY,WIDE*:Club station, visitors welcome\rK4WLB>MAIL:Monitoring 145.79 in Annapolis\r"
wait 2
tnc "AB>BEACON:two letter call\rN0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\r"
wait 5
tnc "K3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \rcmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151221/3902.50N/07648.28W>340/026 Mobile 21\r"
wait 2
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151221/3856.42N/07631.34W>062/032 Mobile 21\rN3KLM-14>ZOLT,RELAY*,WIDE:@151221/3855.93N/07640.39W>150/052 Mobile 21\rK3EFG-6>BEACON,WIDE*:ZOLT 4.03 mobile\r"
wait 5
tnc "N4DEF>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rK3ABC>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3913.26N/07642.00W- open Tuesday\r"
wait 3
tnc "K3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\rK4CHU>BEACON:[FM18mw]Portable\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{4\rW3XYZ>ZOLT:K3ABC    :ack4\r"
wait 2
tnc "K3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{4\rKA1BCD>ZOLT:N0ZLT    :ack4\rKA1BCD>ZOLT:N0ZLT    :rej4\rK3ABC>ZOLT:?ZOLT?\r"
wait 3
tnc "N4DEF>BEACON:?WX?\rWB3HIJ>BEACON:Ping! via KB3GHI\rKB3GHI>ID:KB3GHI/R RELAY/D WIDE/D\rN4DEF>ID,WIDE:N4DEF/B station id 21\rK8AST>CQ:ZOLT 4.03 mobile\r"
wait 5
tnc "K4WLB>SKYWARN:Club station, visitors welcome\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151222/3901.99N/07648.25W>222/018 Mobile 22\rN3KLM-14>ZOLT,RELAY*,WIDE:@151222/3856.35N/07639.86W>142/002 Mobile 22\rWB3HIJ>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rW3XYZ-9>BEACON,WIDE*:Digi on the hill, PHG5360\rWA3JKL>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\r"
wait 3
tnc "W3XYZ>BEACON,WIDE:HAMFEST  *151222/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151222/3903.00N/07637.20W+Emergency ops center\rN3STU-7>GPS:$GPGGA,162200,3856.64.84,N,07648.00.40,W,1,06,1.2,1120,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,162200,A,3855.22,N,07631.32,W,012.0,198.0,150624,,*1B\rK3EFG-6>BEACON:162200,3901.22,N,07644.20,W,1,04,2.0,35,M,,,,*4F\r"
wait 2
tnc "W3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rWA3DGP>DGPS,WIDE:RTCM 104 type 9    .01 corrections\rWA3DGP>DGPS:no point here, just text and more\rK9XZS>SKYWARN:Digi on the hill, PHG5360\r"
wait 5
tnc "K8XWN>QST,WIDE2-2:Field day setup\rW3XYZ-9>BEACON:Digi on the hill, PHG5360\rK3ABC>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rWA3JKL>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\r"
wait 3
tnc "K4CKL>ZOLT,RELAY*,WIDE:Club station, visitors welcome\rK3GMT>QST,WIDE2-2:Digi on the hill, PHG5360\r\x09\x07AA\x07\x7F\xC8!\x07\x07~A\x7FA\x07~\xC8!\x7F\x7FA\x09~~\x80\x1B\x7F\xC8\xC8\x80\x80!\x09\x1B~A\x80A\x09\xFFA\x1B~\xFF!\x1B\x1B\x80\x7F\xFF\x07\x1B\x1B\rK3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\rN4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\r"
wait 5
tnc "N4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151224/3902.37N/07648.02W>350/025 Mobile 24\r"
wait 3
tnc "N3KLM-14>ZOLT,RELAY*,WIDE:@151224/3856.48N/07640.15W>270/052 Mobile 24\rWA3JKL>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rW4VWX-5>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\r"
wait 3
tnc "N4DEF>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3913.44N/07642.00W- open Tuesday\rK3MNO>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{7\rK9YDL>ZOLT,RELAY*,WIDE:Monitoring 145.79 in Annapolis\r"
wait 5
tnc "K3FAY>MAIL:Field day setup\rW4VWX-5>ZOLT,RELAY*,WIDE:@151225/3855.93N/07631.03W>264/019 Mobile 25\rAB3CD-8>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rKB3GHI>BEACON,KB3GHI*,WIDE:Net tonight 2000 local on 147.06\r"
wait 3
tnc "KC3PQR>BEACON,WIDE*:Net tonight 2000 local on 147.06\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\rK3WDY>BEACON:[FM18mw]Portable\rN3STU-7>GPS:$GPGGA,162500,3857.00.97,N,07648.00.86,W,1,06,1.2,1150,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,162500,A,3855.25,N,07631.35,W,012.0,225.0,150624,,*1B\r"
wait 5
tnc "K3EFG-6>BEACON:162500,3901.25,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK4STU>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\rK4BAJ>MAIL:Net tonight 2000 local on 147.06\rAB>BEACON:two letter call\r"
wait 3
tnc "N0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\r"
wait 5
tnc "K3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \rcmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\r"
wait 5
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151226/3902.83N/07647.71W>077/040 Mobile 26\rW4VWX-5>ZOLT,RELAY*,WIDE:@151226/3855.47N/07631.38W>094/064 Mobile 26\rN3KLM-14>ZOLT,RELAY*,WIDE:@151226/3856.85N/07640.36W>239/009 Mobile 26\r"
wait 2
tnc "KD3YZA>BEACON,WIDE*:QRV HF and 2m\rWB3HIJ>BEACON,WIDE*:Digi on the hill, PHG5360\rK3ABC>BEACON:Net tonight 2000 local on 147.06\rK6NEZ>ZOLT,RELAY*,WIDE:Field day setup\rK4WLB>SKYWARN:QRV HF and 2m\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151227/3902.75N/07648.20W>196/057 Mobile 27\r"
wait 3
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151227/3855.98N/07631.55W>211/029 Mobile 27\rN3KLM-14>ZOLT,RELAY*,WIDE:@151227/3856.88N/07640.65W>211/018 Mobile 27\rN3STU-7>BEACON:Club station, visitors welcome\rWB3HIJ>BEACON:Digi on the hill, PHG5360\rKB3GHI>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\r"
wait 3
tnc "WA3JKL>BEACON:Home of the club !3913.62N/07642.00W- open Tuesday\rW3XYZ>BEACON,WIDE:HAMFEST  *151227/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151227/3903.00N/07637.20W+Emergency ops center\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{1\r"
wait 5
tnc "W3XYZ>ZOLT:K3ABC    :ack1\rK3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{1\rK9XPA>SKYWARN:ZOLT 4.03 mobile\rK4CHU>CQ:Club station, visitors welcome\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151228/3902.76N/07648.07W>213/018 Mobile 28\r"
wait 3
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151228/3855.54N/07631.85W>260/040 Mobile 28\rK3ABC>ZOLT,RELAY*,WIDE:Net tonight 2000 local on 147.06\rN3KLM-14>ZOLT,RELAY*,WIDE:Field day setup\rKA1BCD>BEACON:Club station, visitors welcome\rN3STU-7>GPS:$GPGGA,162800,3857.36.30,N,07648.00.80,W,1,06,1.2,1180,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,162800,A,3855.28,N,07631.38,W,012.0,252.0,150624,,*1B\r"
wait 3
tnc "K3EFG-6>BEACON:162800,3901.28,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK3ABC>ZOLT:?ZOLT?\r"
wait 5
tnc "N4DEF>BEACON:?WX?\rWB3HIJ>BEACON:Ping! via KB3GHI\rKB3GHI>ID:KB3GHI/R RELAY/D WIDE/D\rN4DEF>ID,WIDE:N4DEF/B station id 28\rK5MZN>SKYWARN:QRV HF and 2m\rK4CHU>SKYWARN:Field day setup\r"
wait 3
tnc "~\x80\xFF\xFF\x09\x07~A~\x09\xC8AA\x09\x07!\x80\x07~\xFF\xFF\xC8~~!!\x1B\x07\x07\x7F\xFF\x09\x1B~\xC8A\x1B\xFF\xFF\xC8\xFF\x09~\xFF\x09\rK3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\rN4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\r"
wait 5
tnc "N4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\r"
wait 3
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151229/3903.34N/07648.39W>242/060 Mobile 29\rW4VWX-5>ZOLT,RELAY*,WIDE:@151229/3855.48N/07632.02W>305/029 Mobile 29\rN3KLM-14>ZOLT,RELAY*,WIDE:@151229/3856.63N/07641.15W>181/017 Mobile 29\r"
wait 3
tnc "K3ABC>BEACON:Net tonight 2000 local on 147.06\rK3EFG-6>BEACON,WIDE*:ZOLT 4.03 mobile\rN3STU-7>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\rK1MGL>BEACON:[FM18mw]Portable\r"
wait 2
tnc "KA1BCD>ZOLT:N0ZLT    :ack3\rKA1BCD>ZOLT:N0ZLT    :rej3\rK7GWD>ID:Net tonight 2000 local on 147.06\rK3SEC>MAIL:ZOLT 4.03 mobile\rN3KLM-14>ZOLT,RELAY*,WIDE:@151230/3856.47N/07641.38W>299/008 Mobile 30\rKD3YZA>BEACON,WIDE*:QRV HF and 2m\r"
wait 3
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\rWB3HIJ>BEACON,WIDE*:Digi on the hill, PHG5360\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3913.80N/07642.00W- open Tuesday\rK3MNO>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{4\rK8FRV>SKYWARN:Monitoring 145.79 in Annapolis\r"
wait 2
tnc "K3ERF>BEACON:Field day setup\rAB>BEACON:two letter call\rN0ZLT>BEACON:my own echo\r"
wait 5
tnc "K3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\rK3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \rcmd:K3ABC>BEACON:after the command prompt\r"
wait 5
tnc "pms:W3XYZ>MAIL:mailbox prompt first\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151231/3903.60N/07648.89W>028/014 Mobile 31\rW4VWX-5>ZOLT,RELAY*,WIDE:@151231/3855.59N/07631.53W>131/066 Mobile 31\rN3STU-7>BEACON:Club station, visitors welcome\rW4VWX-5>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\r"
wait 2
tnc "KB3GHI>BEACON,KB3GHI*,WIDE:Net tonight 2000 local on 147.06\rN3STU-7>GPS:$GPGGA,163100,3857.72.54,N,07648.00.17,W,1,06,1.2,1210,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,163100,A,3855.31,N,07631.41,W,012.0,279.0,150624,,*1B\rK3EFG-6>BEACON:163100,3901.31,N,07644.20,W,1,04,2.0,35,M,,,,*4F\r"
wait 5
tnc "W3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rWA3DGP>DGPS,WIDE:RTCM 104 type 9    .01 corrections\rWA3DGP>DGPS:no point here, just text and more\rK3ERF>BEACON,WIDE*:Net tonight 2000 local on 147.06\r"
wait 2
tnc "K8SYT>BEACON,WIDE*:ZOLT 4.03 mobile\rW4VWX-5>ZOLT,RELAY*,WIDE:@151232/3855.12N/07631.39W>350/018 Mobile 32\rN3KLM-14>ZOLT,RELAY*,WIDE:@151232/3856.89N/07641.82W>172/004 Mobile 32\r"
wait 3
tnc "KB3GHI>BEACON,KB3GHI*,WIDE:Net tonight 2000 local on 147.06\rN3KLM-14>ZOLT,RELAY*,WIDE:Field day setup\rK3EFG-6>BEACON,KB3GHI*,WIDE:ZOLT 4.03 mobile\rW3XYZ>BEACON,WIDE:HAMFEST  *151232/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151232/3903.00N/07637.20W+Emergency ops center\r"
wait 5
tnc "K3TUN>BEACON:Club station, visitors welcome\rK5MZN>CQ:Net tonight 2000 local on 147.06\rW4VWX-5>ZOLT,RELAY*,WIDE:@151233/3854.75N/07631.36W>082/036 Mobile 33\r"
wait 2
tnc "WB3HIJ>BEACON:Digi on the hill, PHG5360\rN3STU-7>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\rKA1BCD>BEACON,WIDE*:Club station, visitors welcome\r"
wait 2
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3913.98N/07642.00W- open Tuesday\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\r"
wait 3
tnc "K6NEZ>BEACON:[FM18mw]Portable\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{7\rW3XYZ>ZOLT:K3ABC    :ack7\r"
wait 5
tnc "K3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{7\rK7XUG>CQ:Digi on the hill, PHG5360\rK4CKL>BEACON,KB3GHI*,WIDE:Digi on the hill, PHG5360\r\x09\x80!~\x7F\x09\xC8\xC8\x7F\x1B~~\x80\x7F\rK3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\r"
wait 2
tnc "N4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\rN4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW4VWX-5>ZOLT,RELAY*,WIDE:@151234/3854.89N/07631.07W>219/014 Mobile 34\r"
wait 5
tnc "K3MNO>ZOLT,RELAY*,WIDE:Digi on the hill, PHG5360\rN4DEF>BEACON,WIDE*:ZOLT 4.03 mobile\rKA1BCD>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\r"
wait 3
tnc "N3STU-7>GPS:$GPGGA,163400,3858.08.02,N,07648.00.67,W,1,06,1.2,1240,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,163400,A,3855.34,N,07631.44,W,012.0,306.0,150624,,*1B\rK3EFG-6>BEACON:163400,3901.34,N,07644.20,W,1,04,2.0,35,M,,,,*4F\rW3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rK7LRW>QST,WIDE2-2:QRV HF and 2m\rK8XWN>ID:Monitoring 145.79 in Annapolis\r"
wait 2
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151235/3903.42N/07648.86W>075/035 Mobile 35\rAB3CD-8>BEACON,WIDE*:Club station, visitors welcome\rKA1BCD>BEACON,WIDE*:Club station, visitors welcome\rW3XYZ-9>BEACON,WIDE*:Digi on the hill, PHG5360\r"
wait 3
tnc "K3ABC>ZOLT:?ZOLT?\rN4DEF>BEACON:?WX?\rWB3HIJ>BEACON:Ping! via KB3GHI\rKB3GHI>ID:KB3GHI/R RELAY/D WIDE/D\rN4DEF>ID,WIDE:N4DEF/B station id 35\rK2EWF>SKYWARN:Digi on the hill, PHG5360\r"
wait 3
tnc "K4CHU>BEACON,WIDE*:Field day setup\rAB>BEACON:two letter call\rN0ZLT>BEACON:my own echo\rK3ABC>BEACON,WIDE\rK3ABC>APRS,WIDE:destination of no interest\rK3ABC>BEACON:overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong overlong \r"
wait 5
tnc "cmd:K3ABC>BEACON:after the command prompt\rpms:W3XYZ>MAIL:mailbox prompt first\rN3KLM-14>ZOLT,RELAY*,WIDE:@151236/3856.31N/07641.90W>010/022 Mobile 36\rKA1BCD>BEACON,WIDE*:Club station, visitors welcome\rAB3CD-8>BEACON,KB3GHI*,WIDE:Club station, visitors welcome\r"
wait 3
tnc "W4VWX-5>BEACON:ZOLT 4.03 mobile\rKB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3914.16N/07642.00W- open Tuesday\rK3MNO>ZOLT,RELAY*:N0ZLT    :Are you on for the net tonight?{1\rK3FAY>SKYWARN:Field day setup\r"
wait 5
tnc "K1MUM>QST,WIDE2-2:Monitoring 145.79 in Annapolis\rW4VWX-5>ZOLT,RELAY*,WIDE:@151237/3854.82N/07630.84W>271/036 Mobile 37\rN3KLM-14>ZOLT,RELAY*,WIDE:@151237/3856.60N/07642.43W>189/011 Mobile 37\r"
wait 2
tnc "N3KLM-14>BEACON,WIDE*:Field day setup\rAB3CD-8>BEACON:Club station, visitors welcome\rK3EFG-6>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\rK3MNO>BEACON:[FM18lv]Grid only today\rKD3YZA>BEACON:[FM19]Four character square\r"
wait 3
tnc "K8AST>BEACON:[FM18mw]Portable\rW3XYZ>BEACON,WIDE:HAMFEST  *151237/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151237/3903.00N/07637.20W+Emergency ops center\rN3STU-7>GPS:$GPGGA,163700,3858.44.10,N,07648.00.48,W,1,06,1.2,1270,M,,,,*4A\rAB3CD-8>BEACON:$GPRMC,163700,A,3855.37,N,07631.47,W,012.0,333.0,150624,,*1B\rK3EFG-6>BEACON:163700,3901.37,N,07644.20,W,1,04,2.0,35,M,,,,*4F\r"
wait 2
tnc "W3XYZ-9>GPS:$GPVTG,090.0,T,,M,020.0,N,037.0,K*48\rKA1BCD>ZOLT:N0ZLT    :ack2\rKA1BCD>ZOLT:N0ZLT    :rej2\r"
wait 5
tnc "K7WWY>BEACON,WIDE*:Monitoring 145.79 in Annapolis\rK3MUW>MAIL:ZOLT 4.03 mobile\rKB3GHI>BEACON:Net tonight 2000 local on 147.06\rK3EFG-6>BEACON,WIDE*:ZOLT 4.03 mobile\rWA3JKL>BEACON:ZOLT 4.03 mobile\rK5NGN>QST,WIDE2-2:QRV HF and 2m\r"
wait 3
tnc "K4JWS>ZOLT,RELAY*,WIDE:ZOLT 4.03 mobile\r\x80\x07!\x09\x7FA\x07\x1B\x7F~\x1B\xFF!\x07\xC8\xC8\x1B\x09\x09\xC8\xFF\x09\x07\x09A\x09!\rK3ABC>BEACON:bad bytes \x07\x1B[2J\xFF\xFE in text\r@@@>BEACON:[ZZ99zz]not a locator\rN4DEF>BEACON:@151200/38xx.11N/07629.50W>malformed digits\r"
wait 3
tnc "N4DEF>BEACON:!3859.1\rKC3PQR>GPS:$GPGGA,,,,,,0,00,,,M,,,,*66\rKC3PQR>GPS:$GPRMC,120000,V,,,,,,,150624,,*1A\rW3XYZ-9>ZOLT,RELAY*,WIDE:@151239/3903.07N/07648.74W>355/058 Mobile 39\r"
wait 5
tnc "W4VWX-5>ZOLT,RELAY*,WIDE:@151239/3854.41N/07630.84W>132/018 Mobile 39\rW4VWX-5>BEACON:ZOLT 4.03 mobile\rWB3HIJ>BEACON:Digi on the hill, PHG5360\rKB3GHI>BEACON,KB3GHI*,WIDE:Net tonight 2000 local on 147.06\r"
wait 3
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3914.34N/07642.00W- open Tuesday\rK3ABC>ZOLT:W3XYZ    :See you at the hamfest{4\rW3XYZ>ZOLT:K3ABC    :ack4\rK3ABC>ZOLT,WIDE*:W3XYZ    :See you at the hamfest{4\r"
wait 3
tnc "K9XPA>ID:Club station, visitors welcome\rK1XVM>BEACON,RELAY,WIDE*:Net tonight 2000 local on 147.06\r*** CONNECTED to KB3GHI\r"
wait 3
wait 2
tables capture.tables
sent capture.sent
tones capture.tones
screen capture.screen
