# The bundled maps at several ranges and latitudes, with stations heard on
# the air plotted over them.
clock 06-15-2024 12:00:00
station N0ZLT
view 38.5 76.25 64
expect row 1 " Rng  64 Miles  "
expect row 25 "               |<-- 64 Statute Mi -->  |"
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151200/3902.13N/07647.24W>225/063 Mobile 0\rW4VWX-5>ZOLT,RELAY*,WIDE:@151200/3856.51N/07630.24W>325/034 Mobile 0\r"
wait 1
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Digi\rWA3JKL>BEACON:Home of the club !3912.00N/07642.00W- open Tuesday\r"
wait 1
tnc "W3XYZ>BEACON,WIDE:HAMFEST  *151202/3857.00N/07633.00W/Hamfest saturday 0800\rK3ABC>BEACON:EOC      *151202/3903.00N/07637.20W+Emergency ops center\r"
wait 1
view 38.9 76.6 32
expect screen "W4VWX-5"
expect screen "WA3JKL"
screen bay32.txt
shot bay32.png
# The state and its neighbours.
view 38.9 77.2 128
expect screen "Maryland"
expect screen "Pennsylvania"
screen md128.txt
# The country, then the world.
view 39 97 2048
expect screen "USA"
expect screen "Canada"
screen usa.txt
view 20 0 8192
expect screen "Russia"
expect row 1 " Rng8192 Miles  "
screen world.txt
shot world.png
# Far south and east.
view -34 -151 512
expect row 2 " Lat  34 00.00S"
screen sydney.txt
