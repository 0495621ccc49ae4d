# The space bar puts the map back as it was drawn, which hides the message
# window as a redraw does: M draws its incoming lines again. The operator
# writes to K3EOC, clears the window, gets K3EOC's message, clears the
# window again and opens it with M.
clock 12-22-2026 12:00:00
start
wait 4
key "s"
type "K3EOC\r"
type "N0DEMO checking in\r"
wait 4
key " "
wait 16
expect screen "Fm K3EOC    :Welcome to the demo net"
key " "
wait 0.5
key "M"
wait 0.5
expect screen "Fm K3EOC    :Welcome to the demo net"
expect screen "To K3EOC"
screen window.txt
