# The thread screen (V) shows each own line to a call with its state: the
# first is acknowledged, the second rejected, the third given up after three
# copies (message.retries = 3); a fourth waits queued behind them and goes once the third is given up.
# A message from the call shows above them.
clock 12-22-2026 12:00:00
set setting message.retries=3
set setting message.ceiling=60
station W3ONE
wait 2
key S
type "W3TWO\r"
type "First line\r"
key S
type "W3TWO\r"
type "Second line\r"
key S
type "W3TWO\r"
type "Third line\r"
key S
type "W3TWO\r"
type "Fourth line\r"
wait 2
key V
type "W3TWO\r"
expect row 3 " To  First line"
screen thread_sent.txt
tnc "W3TWO>ZOLT:W3ONE    :ack1\r"
wait 2
tnc "W3TWO>ZOLT:W3ONE    :rej2\r"
wait 2
tnc "W3TWO>ZOLT:W3ONE    :Busy now, later{5\r"
wait 60
key V
type "w3two\r"
screen thread_states.txt
tables tables.txt
sent sent.txt
