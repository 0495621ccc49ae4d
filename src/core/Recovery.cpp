#include "core/Recovery.h"

#include <algorithm>
#include <iostream>

#include "core/Facade.h"
#include "platform/Errors.h"

namespace zolt {

namespace {

void Notice(Station& st, std::string_view text) {
  Locate(st, 1, 60);
  Print(st, text, PrintEnd::Semicolon);
}

void Alarm(Station& st) {
  if (st.beepsOff) return;
  Tone(st, 800, 3);
  Tone(st, 400, 3);
}

void CloseReadChannels(Station& st) {
  st.io().files.Close(3);
  st.io().files.Close(5);
}

// File errors: the message names the file and the operation is abandoned.
struct FileNotice {
  int error;
  const char* suffix;
  // The old routine's own notices are printed at column 60 and then a new
  // line, however long the name. The station's additions are kept on row 1,
  // so that a long name does not run onto the row below.
  bool keptOnRow;
};

constexpr FileNotice FILE_NOTICES[] = {
    {err::FILE_NOT_FOUND, "-NotFound", false},
    {err::BAD_FILE_NUMBER, "-Bad#", false},
    {err::BAD_FILE_NAME, "-BadName", false},
    // Not in the old routine's list, but a full disk, a refused file, a
    // missing serial device, a link out of the station directory or a FIFO
    // where a file belongs must not end an operator's session.
    {err::DISK_FULL, "-DiskFull", true},
    {err::PERMISSION_DENIED, "-Denied", true},
    {err::DEVICE_UNAVAILABLE, "-NoDevice", true},
    {err::LEADS_OUTSIDE, "-Outside", true},
    {err::NOT_A_FILE, "-NotAFile", true},
};

const FileNotice* FileNoticeFor(int error) {
  for (const FileNotice& n : FILE_NOTICES)
    if (n.error == error) return &n;
  return nullptr;
}

constexpr int NOTICE_COLUMN = 60;

// A notice kept on row 1: from column 60 when it fits there, else as far
// left as it needs; a name too long for the row loses its beginning.
void PrintOnRow(Station& st, const std::string& text) {
  const auto width = static_cast<std::size_t>(TEXT_COLS);
  std::string shown = text.size() > width ? text.substr(text.size() - width) : text;
  int column = std::min(NOTICE_COLUMN, TEXT_COLS + 1 - static_cast<int>(shown.size()));
  PrintAt(st, 1, column, shown);
}

}  // namespace

Recovery Recover(Station& st, int error, int attempt) {
  st.lastError = error;
  ++st.errorCount;
  Locate(st, 1, 60);
  if (error == err::DEVICE_IO || error == err::COMM_OVERFLOW) {
    if (error == err::DEVICE_IO) Notice(st, "  I/O-glitch-");
    else if (!st.gpsEnabled) Notice(st, " Comm-buffer-overflow");
    return attempt + 1 < MAX_RETRIES ? Recovery::Retry : Recovery::Skip;
  }
  Alarm(st);
  if (const FileNotice* notice = FileNoticeFor(error)) {
    CloseReadChannels(st);
    if (notice->keptOnRow) {
      PrintOnRow(st, st.fileContext + notice->suffix);
    } else {
      Locate(st, 1, NOTICE_COLUMN);
      Print(st, st.fileContext + notice->suffix, PrintEnd::Line);
    }
    return Recovery::Skip;
  }
  if (error == err::PAST_END) return Recovery::Skip;
  if (error == err::PATH_NOT_FOUND) {
    Notice(st, "ERROR! Check your ZOLT SUBDIRECTORIES");
    return Recovery::Skip;
  }
  if (error == err::SYNTAX) Notice(st, "SYNTAX-error");
  throw FatalError(error);
}

void ReportFatal(Station& st, int error) {
  // Every channel closes: the files and both serial ports. Nothing is
  // saved, so a file half written when the error struck is dropped rather
  // than put in place of the old one.
  st.io().files.AbandonAll();
  ClosePort(st, 1);
  ClosePort(st, 2);
  Screen& s = Scr(st);
  // The report goes below whatever was on the screen, from row 2.
  s.Locate(2, 1);
  s.Print("");
  s.Print("ZOLT error number = " + NumberText(static_cast<float>(error)) + " .  Here are Variables:");
  s.Print("LM,PM:", PrintEnd::Comma);
  s.PrintNumber(st.latestIndex, PrintEnd::Comma);
  s.PrintNumber(st.positIndex, PrintEnd::Line);
  s.Print("a,I,J,K:", PrintEnd::Comma);
  s.PrintNumber(0, PrintEnd::Comma);  // "a" is a scratch value no step keeps
  s.PrintNumber(st.loopCounter, PrintEnd::Comma);
  s.PrintNumber(st.rx.fromLength, PrintEnd::Comma);
  s.PrintNumber(st.rx.headerEnd, PrintEnd::Line);
  s.Print("X,Y,X1,Y1", PrintEnd::Comma);
  s.PrintNumber(s.lastX1, PrintEnd::Comma);
  s.PrintNumber(s.lastY1, PrintEnd::Comma);
  s.PrintNumber(s.lastX2, PrintEnd::Comma);
  s.PrintNumber(s.lastY2, PrintEnd::Line);
  s.Print("A$" + st.rx.monitorLine.substr(0, 78));
  ReadLine(st, "OOOPS!  Sorry, Found a bug!.  Hit RETURN to return to DOS");
}

int RunUntilEnd(Station& st, const std::function<void()>& run) {
  try {
    run();
    return 0;
  } catch (const ProgramEnd& e) {
    return e.exitCode;
  } catch (const FatalError& e) {
    try {
      ReportFatal(st, e.error);
    } catch (const ProgramEnd&) {
      // The report's prompt may itself be cut short by the end of a script
      // or a closed window; the program ends all the same.
    }
    std::cerr << "zolt: the station ended with error " << e.error << "\n";
    return 2;
  }
}

}  // namespace zolt
