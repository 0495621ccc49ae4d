#pragma once
// The station's own files beside its tables: where a name given by the
// operator or the program is looked for, and the two running records that
// go to disk while logging is on, the track history and the beacon log.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// Backups live in BAKS, track histories in HSTS, beacon logs in LOGS.
constexpr const char* BACKUP_FOLDER = "BAKS";
constexpr const char* TRACK_FOLDER = "HSTS";
constexpr const char* LOG_FOLDER = "LOGS";

// A name that gives a drive ("C:..."), or starts with "\" or ".", is taken as
// it stands; any other is put into dir. The file layer keeps every name
// inside the station directory whatever it says.
std::string QualifyPath(std::string_view name, std::string_view dir);

// Writes `content` as the whole of the file `name` (already qualified) on
// channel 4. The file is written beside the old one and put in its place
// only when every byte went out; true when that happened. A failure has been
// reported by the recovery routine (with fileContext) and leaves the old
// file as it was.
bool WriteWholeFile(Station& st, const std::string& name, std::string_view content);
// Writes two files that belong together (a backup and its companion) the
// same way: neither replaces its old file unless both were written whole and
// are on the disk. The first is put in place first. True when both were.
bool WriteFilePair(Station& st, const std::string& name, std::string_view content, const std::string& secondName,
                   std::string_view secondContent);
// Appends a row's text without its trailing blanks, and CR LF.
void AppendRowLine(std::string& out, std::string_view row);

// Writes the track memory to "TK" + Dtg + ".HST" in HSTS while logging is
// on (or a backup save forces it), then refills it with the positions every
// station has now. When the write fails the memory is kept as it is.
void SaveTrackHistory(Station& st);
// Writes AllList rows 1..allIndex to "BL" + Dtg + ".LOG" in LOGS while
// logging is on (or forced), then keeps the newest 10 rows. When the write
// fails the list is kept as it is.
void FlushBeaconLog(Station& st);
// Lets go of the minute's track history and beacon log, which are held open
// between the writes of a minute while logging is on.
void ReleaseMinuteFiles(Station& st);
// Makes BAKS, HSTS and LOGS in the station directory where they are
// missing, so that a new station's first save finds them.
void MakeFileFolders(Station& st);
// The file names the two writers use at this minute.
std::string TrackHistoryName(const Station& st);
std::string BeaconLogName(const Station& st);

}  // namespace zolt
