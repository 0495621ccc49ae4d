#pragma once
// The companion file of a backup (NAME.BKX beside NAME.BK): what the backup
// format has no place for, so that a saved station comes back whole — the
// exact map view, the digipeater rows, marks, alarm and tracked rows, transmit timers and the
// blanked digits of the positions of the station rows, the first hour column of the counts, the
// messages in and out with their copies and timers (and, with today's formats read, the copies
// sent of each own line and whether it waits for an answer at all), the
// message number, the mail log and, with today's formats read, the
// bulletin board and the own bulletins being sent.
//
// It is written and replaced together with its backup and carries a digest
// of the backup's lines: a companion that does not belong to the backup
// beside it (one of the two edited or replaced alone) is not used.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Station.h"
#include "ui/Backup.h"

namespace zolt {

constexpr const char* COMPANION_HEADER = "ZOLT-BKX 1";
// Rows the message tables can bring: 10 outgoing lines, 22 in and out together.
constexpr int COMPANION_OUT_ROWS = MAX_OUT_MESSAGES - 1;
constexpr int COMPANION_MESSAGE_ROWS = MAX_IN_MESSAGES - 1;

// "EVENT.BK" -> "EVENT.BKX"; a name with another extension, or none, gets
// ".BKX" added ("A.B" -> "A.B.BKX"), so no companion is its own backup.
std::string CompanionName(const std::string& backupName);

// The digest of a backup's lines (line ends do not count), which ties a
// companion to the backup it was written with.
std::string BackupDigest(const std::vector<std::string>& backupLines);
// Splits a file's text into lines as the file layer reads them: CR LF, LF or
// CR end a line, ctrl-Z ends the file.
std::vector<std::string> FileLines(std::string_view text);

struct CompanionMessage {
  std::string text;
  float copies = 0;  // incoming: further copies heard
  float nextTx = 0, txPeriod = 8;  // outgoing: its decaying period
  int sends = 0;                   // outgoing: copies sent since it was written
  bool noAck = false;              // outgoing: a group's line or a note, never answered
};

// What a companion file holds. Station rows are numbered as in the backup
// (1 = its first LatestList or PositList row).
struct CompanionContent {
  bool belongs = false;  // its digest is that of the backup beside it
  bool viewRead = false;  // the map view to the last bit
  float centreLat = 0, centreLon = 0, range = 0;
  std::vector<std::pair<int, std::string>> digis;  // LatestList row, DigiList text
  std::vector<int> marks;                          // marked PositList rows
  std::vector<std::pair<int, int>> ambiguities;    // PositList row, digits blanked in its position
  struct Timer { int row; float nextTx, txPeriod; };
  std::vector<Timer> timers;  // PositList rows whose timers are not those of a new row
  int alarmRow = -1, trackedRow = -1;
  bool alarmTriggered = false;
  std::vector<int16_t> firstHour;  // HeardCounts column 0, station rows 0..
  int messageNumber = -1;          // -1: not in the file
  std::vector<CompanionMessage> in, out;
  int mailIndex = 0;
  std::vector<std::pair<int, std::string>> mail;  // MailLog row, text
  // The board and the own bulletins; their times as ages and waits, since
  // the clock they count on begins anew with each run.
  struct BoardRow { Bulletin bulletin; double age; };
  struct OwnRow { OwnBulletin bulletin; double wait; };
  std::vector<BoardRow> board;
  std::vector<OwnRow> own;
};

// The companion text of the station's tables, for the backup text beside it.
std::string CompanionText(const Station& st, const std::string& backupText);
// Reads a companion's lines; `digest` is that of the backup read with it.
BackupReadReport ParseCompanion(const std::vector<std::string>& lines, const std::string& digest, CompanionContent& c,
                                const TableSizes& sizes = {});
// Puts what was read into the tables: on a load it replaces what the
// companion covers; on an append the row fields follow their rows and the
// messages go behind the ones held, as far as the tables have room.
void ApplyCompanion(Station& st, const CompanionContent& c, const BackupPlacement& placed, BackupReadReport& report);

}  // namespace zolt
