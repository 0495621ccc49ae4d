#pragma once
// Today's packet formats, recognised by the data-type character that opens
// the packet text: positions with and without time stamps (plain and
// compressed), Mic-E, objects, items, status, weather, third-party packets,
// telemetry, capabilities and messages. The decoder is a pure function of
// the packet: it names what it found and, for a position, the pieces of the
// station's own row layout; storing them is left to the caller.
#include <string>
#include <string_view>

namespace zolt {

enum class AprsKind {
  NotAprs,       // no data type of today's formats: the older rules apply
  Refused,       // a data type of today's formats that does not parse
  Position,      // a station's own position ("!", "=", "/", "@", Mic-E)
  Object,        // ";" object or ")" item: a position under its own name
  Status,        // ">" status text
  Weather,       // "_" weather report without a position
  Message,       // ":" message, acknowledgement or rejection
  ThirdParty,    // "}" packet carried for another station
  Telemetry,     // "T#" telemetry and the telemetry definitions sent as messages
  Capabilities,  // "<" station capabilities
};

struct AprsReport {
  AprsKind kind = AprsKind::NotAprs;
  std::string tag;  // four-character receive tag for a refused packet

  // --- Position, object or item.
  std::string name;          // object or item name, blank-padded to 9
  bool killed = false;       // a killed object or deleted item
  char type = '!';           // row column 18: "!" no time, "z" UTC, "@" local, "*" object
  std::string time;          // DDHHMM carried in the report, empty when none
  std::string latText;       // DDMM.mmN
  std::string lonText;       // DDDMM.mmW
  char table = '/';          // "/", "\" or an overlay character
  char symbol = ' ';
  std::string courseSpeed;   // ccc/sss, or empty
  std::string comment;
  int commentAt = 0;         // where the sender's own comment begins in the text (1 = first)
  double lat = 0, lon = 0;   // degrees, north and east positive
  int ambiguity = 0;         // blanked digits, 0 to 4
  bool compressed = false;
  bool micE = false;

  // --- Message (addressee blank-trimmed, upper-cased).
  std::string addressee;
  std::string text;          // message text without its number
  std::string messageId;     // the number after "{" (1 to 5 characters)
  std::string replyAck;      // "AA" of the reply-ack form "{MM}AA"
  bool replyAckForm = false; // the number closed with "}": the sender uses the reply-ack form
  std::string ackWord;       // "ACK" or "REJ" for an acknowledgement or rejection

  // --- Third-party packet: the inner monitor line "SRC>DEST,PATH:text".
  std::string inner;
};

// Decodes the packet text `info` (the text after the header colon) sent to
// destination `dest` (the call after the ">", SSID included). `day` is the
// day of the month that a "HHMMSSh" time stamp is dated to ("01" to "31").
AprsReport DecodeAprs(std::string_view info, std::string_view dest, std::string_view day);

// The destinations of today's software ("AP" and four more characters or
// fewer) and the destinations that carry a Mic-E latitude.
bool SoftwareDestination(std::string_view dest);
bool MicEDestination(std::string_view dest);

// Latitude and longitude texts of the row layout ("DDMM.mmN", "DDDMM.mmW")
// from degrees (north and east positive), rounded to the hundredth of a minute.
std::string LatitudeText(double lat);
std::string LongitudeText(double lon);

}  // namespace zolt
