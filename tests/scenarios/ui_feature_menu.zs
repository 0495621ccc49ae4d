# The map-feature menu: labels off and on, All off and on, the Tint colours;
# an unanswered menu gives up by itself after 15 seconds.
clock 03-14-2024 10:30:00
start
tnc "K01AB>BEACON,WIDE*:!3807.20N/07548.00W-Station 1 beacon\r"
wait 0.5
tnc "K02AB>BEACON,WIDE*:!3814.40N/07548.00W-Station 2 beacon\r"
wait 0.5
tnc "K03AB>BEACON,WIDE*:!3821.60N/07548.00W-Station 3 beacon\r"
wait 0.5
wait 2
key alt-F
key L
screen labels_off.txt
key alt-F
key L
screen labels_on.txt
key alt-F
key A
screen all_off.txt
key alt-F
key A
key alt-F
key T
expect pixel 0 0 15
screen tint.txt
key alt-F
key T
key alt-F
wait 20
screen unanswered.txt
