#include "core/Recovery.h"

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
const char* FileSuffix(int error) {
  switch (error) {
    case err::FILE_NOT_FOUND: return "-NotFound";
    case err::BAD_FILE_NUMBER: return "-Bad#";
    case err::BAD_FILE_NAME: return "-BadName";
    // Not in the old routine's list, but a full disk, a refused file or a
    // missing serial device must not end an operator's session.
    case err::DISK_FULL: return "-DiskFull";
    case err::PERMISSION_DENIED: return "-Denied";
    case err::DEVICE_UNAVAILABLE: return "-NoDevice";
    default: return nullptr;
  }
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
  if (const char* suffix = FileSuffix(error)) {
    CloseReadChannels(st);
    Locate(st, 1, 60);
    Print(st, st.fileContext + suffix, PrintEnd::Line);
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
