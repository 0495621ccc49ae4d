#pragma once
// Messages: composing and sending the own messages until they are
// answered, the acknowledgements of the own messages, the mail log of
// messages between others, and the message window.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// An ":ack" or ":rej" from `stationId` (call padded to 9) for the own
// message numbered `number`; word is "ACK" or "REJ".
void HandleAck(Station& st, std::string_view stationId, std::string_view number, std::string_view word);
// `stationId` (call padded to 9) was heard using the reply-ack form; a
// message of its numbered `takenId` was taken (empty: an acknowledgement
// in that form, which leaves the number carried as it was).
void NoteReplyAckPeer(Station& st, std::string_view stationId, std::string_view takenId);
// A message packet addressed to another station: logged once in the mail log.
void HandleOtherTraffic(Station& st, std::string_view line, int headerEnd);
// The hourly tick line of the mail log; two quiet hours share one line.
void AddMailTimeTick(Station& st);
// The R key: the mail log, oldest first.
void ReadMail(Station& st);
// The message window above the control panel: outgoing lines, then incoming.
void ShowMessages(Station& st);
// A message line as the window shows it after "Fm " or "To ": without its
// "{" and number, cut or padded to the window's 77 columns.
std::string WindowLine(std::string_view prefix, std::string_view line);

// With today's formats read: the addressee is one of the "groups" setting's
// group or tactical names (CLUB,ARES), whose messages are kept as the own
// call's are but never acknowledged.
bool IsOwnGroup(const Station& st, std::string_view addressee);

// S: asks for the addressee and the text of a new message and sends it.
void ComposeMessage(Station& st);
// ctrl-E: a one-shot note, as S asks for it, sent once without a number so
// that nobody acknowledges it (with today's formats read).
void ComposeNote(Station& st);
// S and ctrl-E: a numbered message, or a note.
void ComposeLine(Station& st, bool note);
// One send pass over the outgoing lines: one line per addressee, the
// earliest unanswered; "T" forces every such line, "M" too while the window
// is shown.
void SendMessages(Station& st);
// E: the first answered line goes; without one, the oldest message is given up.
void EraseMessage(Station& st);
// K: the oldest incoming message goes.
void KillMessage(Station& st);

}  // namespace zolt
