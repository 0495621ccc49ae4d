/*
 * Turns the parts of a station that its backup cannot hold into tagged text lines, and such lines
 * back into table entries. Writing is one pass over the tables under a header that carries the
 * backup's digest. Reading takes two stages: ParseCompanion checks that header and hands each line
 * to the step for its tag, which fills a CompanionContent without touching the station;
 * ApplyCompanion then moves that content into the tables. The second stage needs the
 * BackupPlacement made when the backup's own rows were placed, so ApplyBackup must run first. Both
 * stages add what they refuse or drop to a BackupReadReport.
 */
#include "ui/BackupCompanion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/Facade.h"
#include "transmit/Bulletins.h"

namespace zolt {

namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }

constexpr int IN_ROW_WIDTH = 9 + IN_MESSAGE_TEXT;
constexpr int OUT_ROW_WIDTH = 79;  // addressee, ":", 67 characters, "{" and the number
constexpr int MAIL_WIDTH = 80;
// A posit row with this period and a due time of 0 gets no TIMER line, so reading such a file
// leaves that row's timers as they are.
constexpr int NEW_ROW_PERIOD = 8;
// Seconds in a day: the upper bound for due times and periods when they are read. A larger number
// makes the reader refuse its line.
constexpr float LONGEST_PERIOD = 86400;
// The writer caps the count at this value and the reader refuses anything above it, so the two
// must use the same limit for a written line to be read back.
constexpr int MAX_SENDS_KEPT = 1000000;
constexpr int MAX_COPIES_KEPT = 1000000000;
constexpr float LONGEST_AGE = 1e9f;

// --- Writing.

// Texts are kept byte for byte: control characters, 8-bit bytes and the
// backslash are written as \xHH, and so is a final blank, which editors drop.
std::string Escaped(std::string_view text) {
  // "a\b " becomes "a\x5Cb\x20". Of several blanks at the end just the last is escaped, which is
  // enough to keep an editor from dropping the others.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needed where char is signed: byte E9 would be negative there and print as FFFFFFE9 instead
    // of two digits.
    auto c = static_cast<unsigned char>(text[i]);
    bool lastBlank = c == ' ' && i + 1 == text.size();
    if (c < 32 || c >= 127 || c == '\\' || lastBlank) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The shortest text that reads back as the same single-precision number.
std::string Exact(float x) {
  // to_chars takes no notice of the locale, so the decimal sign is a point everywhere, as
  // from_chars expects in Fields::Number.
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, x);
  return std::string(b, r.ptr);
}

// A field followed by others: its blanks are written as \x20 too.
std::string Word(std::string_view text) {
  std::string out;
  for (char c : Escaped(text)) out += c == ' ' ? std::string("\\x20") : std::string(1, c);
  // A field is never left empty: an empty text is written as \x20 and therefore reads back as one
  // blank.
  return out.empty() ? "\\x20" : out;
}

void Line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

// The board, newest first, then the own bulletins: ages and waits in
// seconds of the run clock as it stood at its last pass.
void BulletinLines(const BulletinState& b, std::string& out) {
  // Times are stored relative to this clock: heard at 100 with the clock at 160 gives an age of
  // 60. The max calls below keep a negative age or wait out of the file, since the reader refuses
  // numbers below 0.
  double now = b.clock.seconds;
  for (const Bulletin& r : b.board)
    Line(out, "BOARD " + std::to_string(r.copies) + " " + Exact(static_cast<float>(std::max(0.0, now - r.heardAt))) + " " +
                  Word(r.heardDtg) + " " + Word(r.from) + " " + Word(r.addressee) + " " + Escaped(r.text));
  for (const OwnBulletin& o : b.own)
    Line(out, "OWNBLN " + std::to_string(o.sent) + " " + std::to_string(o.sendsLeft) + " " + Exact(static_cast<float>(o.period)) +
                  " " + Exact(static_cast<float>(std::max(0.0, o.nextTx - now))) + " " + Word(o.addressee) + " " + Escaped(o.text));
}

}  // namespace

std::string CompanionName(const std::string& backupName) {
  // "TRAIL." is TRAIL without an extension, as the file layer reads it: its
  // companion is TRAIL.BKX, not "TRAIL..BKX".
  std::string name = backupName;
  while (!name.empty() && name.back() == '.') name.pop_back();
  // The comparison ignores case but the name keeps its own, so "event.bk" gives "event.bkX".
  if (UpperCase(Right(name, 3)) == ".BK") return name + "X";
  return name + ".BKX";
}

std::vector<std::string> FileLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  // Tells a last line that has no line end from nothing at all after the last line end: "A" and
  // "A" CR LF both give one line, while a second CR LF adds an empty one.
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Text that stands before the ctrl-Z on the same line is still kept, by the check after the
    // loop.
    if (c == 26) break;
    if (c == '\r' || c == '\n') {
      // Steps over the LF of a pair, which would otherwise count as a second, empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::string BackupDigest(const std::vector<std::string>& lines) {
  // FNV-1a over the lines, each closed by a line feed.
  uint64_t h = 14695981039346656037ull;
  // Takes an unsigned byte because a negative char would be sign-extended and change the upper
  // bits of the hash too, making the digest depend on the platform.
  auto add = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (const std::string& line : lines) {
    for (char c : line) add(static_cast<unsigned char>(c));
    // Without this the single line "AB" and the two lines "A" and "B" would give the same digest.
    add('\n');
  }
  char b[24];
  // Padded to 16 digits, so the header has a fixed length even when the hash starts with zeros.
  std::snprintf(b, sizeof b, "%016llX", static_cast<unsigned long long>(h));
  return b;
}

std::string CompanionText(const Station& st, const std::string& backupText) {
  std::string out;
  out.reserve(8000);
  // The digest is taken over split lines, not raw text. Whoever calls ParseCompanion must split
  // the backup in the same way, or the headers will not match.
  Line(out, std::string(COMPANION_HEADER) + " " + BackupDigest(FileLines(backupText)));
  // The backup prints the map view to seven digits; this is the view itself.
  const MapView& v = st.mapView;
  Line(out, "VIEW " + Exact(v.centreLat) + " " + Exact(v.centreLon) + " " + Exact(v.range));
  int latest = std::min(st.latestCount, st.sizes.latest + 1);
  int posits = std::min(st.positCount, st.sizes.posits + 1);
  for (int i = 1; i <= latest; ++i) {
    std::string digi = st.LatestList[U(i)].digi.Trimmed();
    if (!digi.empty()) Line(out, "DIGI " + std::to_string(i) + " " + Escaped(digi));
  }
  for (int i = 1; i <= posits; ++i)
    if (st.PositList[U(i)].marked) Line(out, "MARK " + std::to_string(i));
  for (int i = 1; i <= posits; ++i)
    if (st.PositList[U(i)].ambiguity > 0) Line(out, "AMBIG " + std::to_string(i) + " " + std::to_string(st.PositList[U(i)].ambiguity));
  for (int i = 1; i <= posits; ++i)
    if (st.PositList[U(i)].nextTx != 0 || st.PositList[U(i)].txPeriod != NEW_ROW_PERIOD)
      Line(out, "TIMER " + std::to_string(i) + " " + Exact(st.PositList[U(i)].nextTx) + " " + Exact(st.PositList[U(i)].txPeriod));
  if (st.alarmRow >= 0 && st.alarmRow <= posits)
    Line(out, "ALARM " + std::to_string(st.alarmRow) + (st.alarmTriggered ? " -1" : " 0"));
  if (st.trackedRow >= 0 && st.trackedRow <= posits) Line(out, "TRACKED " + std::to_string(st.trackedRow));
  // HOUR0 is written when at least one count is not zero, and then for every row from 0 on,
  // because a number's place in the line is its row: "HOUR0 0 3" gives row 1 a count of 3.
  bool firstHour = false;
  for (int i = 0; i <= latest; ++i) firstHour = firstHour || st.LatestList[U(i)].heard[0] != 0;
  if (firstHour) {
    std::string t = "HOUR0";
    for (int i = 0; i <= latest; ++i) t += " " + std::to_string(st.LatestList[U(i)].heard[0]);
    Line(out, t);
  }
  Line(out, "MSGNUM " + std::to_string(st.tx.messageNumber));
  // No row is skipped here, even an empty one, since OUTSTATE names a message by the place of its
  // OUT line.
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i) {
    const OutMessage& m = st.OutMessages[U(i)];
    Line(out, "OUT " + Exact(m.nextTx) + " " + Exact(m.txPeriod) + " " + Escaped(m.Shown()));
  }
  // The copies sent and the no-ack mark matter only where today's formats
  // are read (the retry limit, the thread screen, groups and notes); the
  // line is written only for a line that has either.
  if (st.rx.modern)
    for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i) {
      const OutMessage& m = st.OutMessages[U(i)];
      if (m.sends > 0 || m.noAck)
        Line(out, "OUTSTATE " + std::to_string(i) + " " + std::to_string(std::min(m.sends, MAX_SENDS_KEPT)) + (m.noAck ? " 1" : " 0"));
    }
  for (int i = 1; i <= st.inCount && i < MAX_IN_MESSAGES; ++i)
    Line(out, "IN " + Exact(st.InMessages[U(i)].copies) + " " + Escaped(st.InMessages[U(i)].line));
  Line(out, "MAILINDEX " + std::to_string(st.tx.mailIndex));
  // Empty rows leave no line. A load clears the whole log before it fills in the rows named here.
  for (int i = 1; i < MAIL_ROWS; ++i) {
    std::string row = st.tx.MailLog[U(i)].Trimmed();
    if (!row.empty()) Line(out, "MAIL " + std::to_string(i) + " " + Escaped(row));
  }
  if (st.rx.modern) BulletinLines(st.bulletins, out);
  return out;
}

// --- Reading.

namespace {

// One line's fields: whole numbers and single-precision numbers in order,
// then the text after them (exactly one blank separates each field).
struct Fields {
  std::string_view rest;
  // Once false it stays false, and later numbers come back as 0. A step can thus read all its
  // fields in a row and check once, through CompanionReader::Good, before it uses them.
  bool ok = true;

  std::string_view Word() {
    std::size_t end = rest.find(' ');
    std::string_view w = rest.substr(0, end);
    // Exactly one blank is taken off, so a text field keeps its own leading blanks. Two blanks
    // between numbers give an empty word, which Whole and Number refuse.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return w;
  }
  int Whole(int low, int high) {
    std::string_view w = Word();
    int v = 0;
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    // The pointer check refuses a number with something behind it, such as "12x", of which
    // from_chars would read just the 12. A number too large for an int fails through ec.
    if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || v < low || v > high) ok = false;
    return ok ? v : 0;
  }
  float Number(float low, float high) {
    std::string_view w = Word();
    float v = 0;
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also reads "inf" and "nan". A NaN is neither below low nor above high, so the
    // range checks alone would let it through.
    if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(v) || v < low || v > high)
      ok = false;
    return ok ? v : 0;
  }
  bool AtEnd() const { return rest.empty(); }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// \xHH back to its byte; a backslash not followed by two hex digits stands
// for itself.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      int hi = HexDigit(text[i + 2]), lo = HexDigit(text[i + 3]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // With the loop's own step this passes all four characters. The decoded byte is not looked
        // at again: "\x5Cx41" comes back as the four characters \x41, not as "A".
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// State shared by the line steps. ParseCompanion sets `line` before each step, so that a note
// names the right place; the two row limits bound the row numbers a step accepts.
struct CompanionReader {
  BackupReadReport& report;
  CompanionContent& c;
  int latestRows, positRows;  // what the tables can take from a backup
  int line = 0;

  void Note(const std::string& problem) {
    if (report.badLines++ == 0) {
      report.firstBadLine = line;
      report.firstProblem = problem;
    }
  }
  // A text at most `width` characters long; a longer one is cut.
  std::string Text(std::string_view field, int width) {
    std::string t = Unescaped(field);
    // The width counts decoded bytes, so "\x5C" is one column. A text that is cut is still used,
    // but its line counts as changed in the report.
    if (static_cast<int>(t.size()) > width) {
      Note("text wider than " + std::to_string(width) + " columns cut");
      t.resize(U(width));
    }
    return t;
  }
  // Notes the problem itself, so a step just returns when this is false. With textFollows the rest
  // of the line is left for the step to take as text; without it, leftover characters make the
  // line bad.
  bool Good(const Fields& f, bool textFollows = false) {
    if (!f.ok || (!textFollows && !f.AtEnd())) Note("not a companion line");
    return f.ok && (textFollows || f.AtEnd());
  }
};

using LineStep = std::function<void(CompanionReader&, Fields&)>;

// Built on the first call and kept. Each step reads its fields in the order CompanionText writes
// them, so a change to a line's layout has to be made in both places.
const std::vector<std::pair<std::string_view, LineStep>>& LineSteps() {
  static const std::vector<std::pair<std::string_view, LineStep>> steps = {
      {"VIEW",
       [](CompanionReader& r, Fields& f) {
         float lat = f.Number(-90, 90), lon = f.Number(-180, 180), range = f.Number(0, 1e6f);
         // A range of 0 leaves viewRead false, and the station's view is then not touched by
         // ApplyCompanion.
         if (!r.Good(f) || !(range > 0)) return;
         r.c.viewRead = true;
         r.c.centreLat = lat;
         r.c.centreLon = lon;
         r.c.range = range;
       }},
      {"DIGI",
       [](CompanionReader& r, Fields& f) {
         int row = f.Whole(1, r.latestRows);
         if (r.Good(f, true)) r.c.digis.emplace_back(row, r.Text(f.rest, DIGI_WIDTH));
       }},
      {"MARK",
       [](CompanionReader& r, Fields& f) {
         int row = f.Whole(1, r.positRows);
         if (r.Good(f)) r.c.marks.push_back(row);
       }},
      {"AMBIG",
       [](CompanionReader& r, Fields& f) {
         int row = f.Whole(1, r.positRows);
         int digits = f.Whole(1, MAX_AMBIGUITY);
         if (r.Good(f)) r.c.ambiguities.emplace_back(row, digits);
       }},
      {"TIMER",
       [](CompanionReader& r, Fields& f) {
         int row = f.Whole(1, r.positRows);
         float next = f.Number(0, LONGEST_PERIOD);
         float period = f.Number(0, LONGEST_PERIOD);
         if (r.Good(f)) r.c.timers.push_back({row, next, period});
       }},
      {"ALARM",
       [](CompanionReader& r, Fields& f) {
         // Row 0, the station's own row, is allowed here and for TRACKED, unlike in the lines
         // about file rows, which start at 1.
         int row = f.Whole(0, r.positRows);
         int triggered = f.Whole(-1, 0);
         if (!r.Good(f)) return;
         r.c.alarmRow = row;
         r.c.alarmTriggered = triggered != 0;
       }},
      {"TRACKED",
       [](CompanionReader& r, Fields& f) {
         int row = f.Whole(0, r.positRows);
         if (r.Good(f)) r.c.trackedRow = row;
       }},
      {"HOUR0",
       [](CompanionReader& r, Fields& f) {
         std::vector<int16_t> counts;
         while (!f.AtEnd() && f.ok) {
           int n = f.Whole(-32768, 32767);
           // Keeps row 0 and as many file rows as the tables take. Numbers beyond them are still
           // read, so a malformed one refuses the whole line.
           if (static_cast<int>(counts.size()) <= r.latestRows) counts.push_back(static_cast<int16_t>(n));
         }
         if (r.Good(f)) r.c.firstHour = counts;
       }},
      {"MSGNUM",
       [](CompanionReader& r, Fields& f) {
         int n = f.Whole(0, 9);
         if (r.Good(f)) r.c.messageNumber = n;
       }},
      {"OUT",
       [](CompanionReader& r, Fields& f) {
         CompanionMessage m;
         m.nextTx = f.Number(0, LONGEST_PERIOD);
         m.txPeriod = f.Number(0, LONGEST_PERIOD);
         if (!r.Good(f, true)) return;
         m.text = r.Text(f.rest, OUT_ROW_WIDTH);
         if (static_cast<int>(r.c.out.size()) < COMPANION_OUT_ROWS) r.c.out.push_back(m);
         else ++r.report.droppedRows;
       }},
      {"OUTSTATE",
       [](CompanionReader& r, Fields& f) {
         int row = f.Whole(1, COMPANION_OUT_ROWS);
         int sends = f.Whole(0, MAX_SENDS_KEPT);
         int noAck = f.Whole(0, 1);
         if (!r.Good(f)) return;
         // It follows the OUT line it belongs to.
         if (row > static_cast<int>(r.c.out.size())) {
           r.Note("no outgoing line " + std::to_string(row));
           return;
         }
         r.c.out[U(row - 1)].sends = sends;
         r.c.out[U(row - 1)].noAck = noAck != 0;
       }},
      {"IN",
       [](CompanionReader& r, Fields& f) {
         CompanionMessage m;
         m.copies = f.Number(0, 1e9f);
         if (!r.Good(f, true)) return;
         m.text = r.Text(f.rest, IN_ROW_WIDTH);
         if (static_cast<int>(r.c.in.size()) < COMPANION_MESSAGE_ROWS) r.c.in.push_back(m);
         else ++r.report.droppedRows;
       }},
      {"BOARD",
       [](CompanionReader& r, Fields& f) {
         CompanionContent::BoardRow row{};
         row.bulletin.copies = f.Whole(1, MAX_COPIES_KEPT);
         row.age = f.Number(0, LONGEST_AGE);
         // These three fields are single words, with their blanks written as \x20, so they are cut
         // at the next blank first and decoded afterwards. The other order would split a name that
         // holds a blank.
         row.bulletin.heardDtg = Unescaped(f.Word());
         row.bulletin.from = Unescaped(f.Word());
         row.bulletin.addressee = Unescaped(f.Word());
         if (!r.Good(f, true)) return;
         if (!IsBulletinAddressee(row.bulletin.addressee) || row.bulletin.from.empty() ||
             static_cast<int>(row.bulletin.from.size()) > 9 || row.bulletin.heardDtg.size() != 6) {
           r.Note("not a bulletin");
           return;
         }
         // The kind is not in the file; it follows from the addressee.
         row.bulletin.kind = BulletinKindOf(row.bulletin.addressee);
         row.bulletin.text = r.Text(f.rest, BULLETIN_TEXT);
         if (static_cast<int>(r.c.board.size()) < MAX_BULLETINS) r.c.board.push_back(std::move(row));
         else ++r.report.droppedRows;
       }},
      {"OWNBLN",
       [](CompanionReader& r, Fields& f) {
         CompanionContent::OwnRow row{};
         row.bulletin.sent = f.Whole(0, MAX_COPIES_KEPT);
         row.bulletin.sendsLeft = f.Whole(1, MAX_COPIES_KEPT);
         row.bulletin.period = f.Number(60, 86400);
         row.wait = f.Number(0, 86400);
         row.bulletin.addressee = Unescaped(f.Word());
         if (!r.Good(f, true)) return;
         const std::string& to = row.bulletin.addressee;
         // Narrower than the check for the board: an own bulletin's addressee must be exactly
         // "BLN" and one more character.
         if (to.size() != 4 || to.substr(0, 3) != "BLN" || !IsBulletinAddressee(to)) {
           r.Note("not a bulletin");
           return;
         }
         row.bulletin.text = r.Text(f.rest, BULLETIN_TEXT);
         if (static_cast<int>(r.c.own.size()) < MAX_OWN_BULLETINS) r.c.own.push_back(std::move(row));
         else ++r.report.droppedRows;
       }},
      {"MAILINDEX",
       [](CompanionReader& r, Fields& f) {
         int n = f.Whole(0, MAIL_RING);
         if (r.Good(f)) r.c.mailIndex = n;
       }},
      {"MAIL",
       [](CompanionReader& r, Fields& f) {
         // ApplyCompanion uses this number as an index into MailLog without a further check, so
         // the bound here must stay within that table.
         int row = f.Whole(1, MAIL_RING);
         if (r.Good(f, true)) r.c.mail.emplace_back(row, r.Text(f.rest, MAIL_WIDTH));
       }},
  };
  return steps;
}

}  // namespace

BackupReadReport ParseCompanion(const std::vector<std::string>& lines, const std::string& digest, CompanionContent& c,
                                const TableSizes& sizes) {
  const std::size_t maxLines = MAX_BACKUP_LINES;
  BackupReadReport report;
  // Clears what an earlier read left, including `belongs`. When the header does not match, the
  // caller gets empty content that ApplyCompanion ignores.
  c = CompanionContent();
  std::string header = lines.empty() ? std::string() : TrimRight(lines[0]);
  // Format name and digest are compared as one string, so a different format version is refused in
  // the same way as a changed backup.
  if (header != std::string(COMPANION_HEADER) + " " + digest) {
    report.foreign = true;
    report.firstBadLine = 1;
    report.firstProblem = "not the companion of this backup";
    return report;
  }
  c.belongs = true;
  CompanionReader r{report, c, BackupLatestRows(sizes), BackupPositRows(sizes)};
  for (std::size_t i = 1; i < lines.size() && i < maxLines; ++i) {
    r.line = static_cast<int>(i) + 1;
    std::string_view text = lines[i];
    if (TrimRight(std::string(text)).empty()) continue;  // a blank line an editor left
    Fields f{text};
    std::string_view tag = f.Word();
    bool known = false;
    for (const auto& [name, step] : LineSteps())
      if (name == tag) {
        step(r, f);
        known = true;
        break;
      }
    // An unknown tag costs just its own line; the lines after it are still read.
    if (!known) r.Note("not a companion line");
  }
  if (lines.size() > maxLines) {
    r.line = static_cast<int>(maxLines) + 1;
    r.Note("more lines than a companion holds");
  }
  return report;
}

namespace {

// A due time of the day saved in another session may lie anywhere against
// today's clock: it is kept when it falls within one period from now, so a
// reloaded schedule goes on at most one period later than it would have.
float DueTime(Station& st, float nextTx, float period) {
  float now = SecondsSinceMidnight(st);
  // With the clock at 36000 and a period of 600, a saved 50000 becomes 36600, while 36300 stays. A
  // time already past is also left as it is.
  return nextTx > now + period ? now + period : nextTx;
}

// True when rows 1 .. count hold a line that reads as `text`.
template <class Rows, class Text>
bool Holds(const Rows& rows, int count, Text lineOf, const std::string& text) {
  for (int i = 1; i <= count; ++i)
    if (lineOf(rows[U(i)]) == text) return true;
  return false;
}

void PlaceMessages(Station& st, const CompanionContent& c, bool load, BackupReadReport& report) {
  // Emptying the tables first also resets both counts, which the limits below depend on.
  if (load) {
    st.OutMessages.fill({});
    st.InMessages.fill({});
    st.outCount = 0;
    st.inCount = 0;
  }
  // Outgoing lines first (they wait for answers); the incoming ones share
  // the rest of the window. A line already held is not taken twice.
  for (const CompanionMessage& m : c.out) {
    if (!load && Holds(st.OutMessages, st.outCount, [](const OutMessage& o) { return o.Shown(); }, m.text)) continue;
    // Two limits apply: the outgoing table's own and the window shared with incoming lines. On an
    // append the incoming lines already held take up room here too.
    if (st.outCount >= COMPANION_OUT_ROWS || st.outCount + st.inCount >= COMPANION_MESSAGE_ROWS) {
      ++report.droppedRows;
      continue;
    }
    OutMessage& placed = st.OutMessages[U(++st.outCount)];
    // Replaces the whole row, so the counts and timers have to be set after it.
    placed = OutMessage::FromShown(m.text);
    placed.sends = m.sends;
    placed.noAck = m.noAck;
    placed.txPeriod = m.txPeriod;
    placed.nextTx = DueTime(st, m.nextTx, m.txPeriod);
  }
  for (const CompanionMessage& m : c.in) {
    if (!load && Holds(st.InMessages, st.inCount, [](const InMessage& i) { return i.line; }, m.text)) continue;
    if (st.outCount + st.inCount >= COMPANION_MESSAGE_ROWS) {
      ++report.droppedRows;
      continue;
    }
    st.InMessages[U(++st.inCount)] = InMessage{m.text, m.copies};
  }
  st.tx.messagesShown = false;
}

// On a load the board and the own bulletins are the file's; on an append
// the file's join those held, one row per sender and id, as far as there
// is room.
void PlaceBulletins(Station& st, const CompanionContent& c, bool load, BackupReadReport& report) {
  BulletinState& b = st.bulletins;
  // The clock is brought up to the present before ages and waits are turned back into times on it.
  // In a run 50 seconds old, an age of 200 gives a heardAt of -150, which still yields the right
  // age.
  double now = b.clock.Advance(SecondsSinceMidnight(st));
  if (load) {
    b.board.clear();
    b.own.clear();
  }
  for (const CompanionContent::BoardRow& row : c.board) {
    const Bulletin& r = row.bulletin;
    // The row already there wins and the file's is passed over without counting as dropped. As the
    // file lists the newest first, the newest of two equal rows in it is kept.
    if (std::any_of(b.board.begin(), b.board.end(), [&](const Bulletin& h) { return h.from == r.from && h.addressee == r.addressee; }))
      continue;
    if (static_cast<int>(b.board.size()) >= MAX_BULLETINS) {
      ++report.droppedRows;
      continue;
    }
    b.board.push_back(r);
    b.board.back().heardAt = now - row.age;
  }
  for (const CompanionContent::OwnRow& row : c.own) {
    const OwnBulletin& o = row.bulletin;
    if (std::any_of(b.own.begin(), b.own.end(), [&](const OwnBulletin& h) { return h.addressee == o.addressee; })) continue;
    if (static_cast<int>(b.own.size()) >= MAX_OWN_BULLETINS) {
      ++report.droppedRows;
      continue;
    }
    b.own.push_back(o);
    b.own.back().nextTx = now + row.wait;
  }
  b.changed = true;
}

}  // namespace

void ApplyCompanion(Station& st, const CompanionContent& c, const BackupPlacement& placed, BackupReadReport& report) {
  if (!c.belongs) return;
  if (c.viewRead) {
    st.mapView.centreLat = c.centreLat;
    st.mapView.centreLon = c.centreLon;
    st.mapView.range = c.range;
  }
  for (const auto& [row, text] : c.digis)
    if (int r = placed.LatestRowOf(row); r > 0) st.LatestList[U(r)].digi = text;
  for (int row : c.marks)
    if (int r = placed.PositRowOf(row); r > 0) st.PositList[U(r)].marked = true;
  for (const auto& [row, digits] : c.ambiguities)
    if (int r = placed.PositRowOf(row); r > 0) st.PositList[U(r)].ambiguity = static_cast<std::uint8_t>(digits);
  for (const CompanionContent::Timer& t : c.timers) {
    if (placed.PositRowOf(t.row) < 0) continue;
    auto r = U(placed.PositRowOf(t.row));
    st.PositList[r].txPeriod = t.txPeriod;
    st.PositList[r].nextTx = DueTime(st, t.nextTx, t.txPeriod);
  }
  PlaceMessages(st, c, placed.load, report);
  if (st.rx.modern) PlaceBulletins(st, c, placed.load, report);
  if (!placed.load) return;  // an append keeps the selection, counts and mail held
  // The own row 0 is no file row; a row left out takes its mark along.
  auto selected = [&placed](int row) { return row <= 0 ? row : placed.PositRowOf(row); };
  // None and the own row are taken over as they stand. A selection whose row was left out changes
  // nothing, so the station's present one remains.
  if (c.alarmRow <= 0 || selected(c.alarmRow) > 0) {
    st.alarmRow = selected(c.alarmRow);
    st.alarmTriggered = c.alarmRow >= 0 && c.alarmTriggered;
  }
  if (c.trackedRow <= 0 || selected(c.trackedRow) > 0) st.trackedRow = selected(c.trackedRow);
  // Counted by file row: each count goes where its row went.
  for (int i = 0; i < static_cast<int>(c.firstHour.size()); ++i) {
    int r = i == 0 ? 0 : placed.LatestRowOf(i);
    if (r < 0 || r > st.latestCount) continue;
    st.LatestList[U(r)].heard[0] = c.firstHour[U(i)];
    // Row 0 does not set the flag; a count that is not zero in a placed file row does.
    if (r > 0 && c.firstHour[U(i)] != 0) st.firstColumnCounted = true;
  }
  if (c.messageNumber >= 0) st.tx.messageNumber = c.messageNumber;
  // The file names just the rows that hold text, so old entries would remain between them without
  // this.
  for (MailRow& row : st.tx.MailLog) row.Clear();
  for (const auto& [row, text] : c.mail) st.tx.MailLog[U(row)] = text;
  st.tx.mailIndex = c.mailIndex;
}

}  // namespace zolt
