/*
 * Turns the program's arguments into an Options and then sets up a station from it.
 * ParseCommandLine only collects text and stops at the first mistake, leaving it in Options::error
 * for the caller. PrepareStation sets the file roots, reads the settings file, lays the overrides
 * over it and then runs the readers that depend on settings. A table or KISS value that does not
 * parse is reported on standard error and passed over, so a bad setting does not stop the start.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/DeviceKinds.h"
#include "core/AlertSwitches.h"
#include "core/Settings.h"
#include "core/Station.h"
#include "core/Tables.h"
#include "platform/Files.h"
#include "receive/AprsClassify.h"

namespace zolt {

Options ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  // Read before the options, so a later --com1 or --com2 simply overwrites it. An empty variable
  // counts as no device, because PrepareStation tests for an empty string.
  if (const char* e = std::getenv("ZOLT_COM1")) o.com1 = e;
  if (const char* e = std::getenv("ZOLT_COM2")) o.com2 = e;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i onto it, so the loop's own ++i
    // then passes it: for "--com1 pty" i stops at "pty" and the next round starts behind it.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return;
      }
      into = args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--script") value(o.script);
    else if (a == "--dir") value(o.directory);
    else if (a == "--com1") value(o.com1);
    else if (a == "--com2") value(o.com2);
    else if (a == "--feed") {
      // The feed beside the TNC is a setting like any other, given for this run.
      std::string device;
      value(device);
      o.settings.push_back("feed=" + device);
    }
    else if (a == "--set") {
      std::string s;
      value(s);
      // The check of o.error keeps the "needs a value" message from being replaced when --set is
      // the last argument.
      if (o.error.empty() && s.find('=') == std::string::npos) o.error = "--set needs NAME=VALUE";
      o.settings.push_back(s);
    } else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a.rfind("--", 0) == 0) o.error = "unknown option " + a;
    else o.stationArgs.push_back(a);
    if (!o.error.empty()) break;
  }
  // The two options need each other, and they may come in either order, so this can only be
  // checked after the loop.
  if (o.error.empty() && !o.script.empty() && !o.headless) o.error = "--script needs --headless";
  if (o.error.empty() && o.headless && o.script.empty()) o.error = "--headless needs --script FILE";
  return o;
}

std::string UsageText() {
  return "Usage: zolt [/XXX] [--dir DIR] [--com1 DEVICE] [--com2 DEVICE] [--feed aprsis:HOST[:PORT]]\n"
         "            [--set NAME=VALUE ...]\n"
         "       zolt --headless --script FILE [--dir DIR]\n"
         "\n"
         "  /XXX           use the configuration file CFIG403.XXX (default ZOL)\n"
         "  --dir DIR      station directory (default: the working directory)\n"
         "  --com1 DEVICE  what COM1: stands for (default /dev/ttyS0, or $ZOLT_COM1)\n"
         "  --com2 DEVICE  what COM2: stands for (default /dev/ttyS1, or $ZOLT_COM2)\n"
         "                 DEVICE is one of (docs/devices.md says more):\n"
         "                   /dev/ttyUSB0       a serial device (any path)\n"
         "                   tcp:HOST:PORT      a TNC or instrument over TCP\n"
         "                   pty                a new pseudo-terminal, its name printed\n"
         "                   kiss:DEVICE        a KISS TNC on a serial device (COM1)\n"
         "                   kiss+tcp:HOST:PORT a KISS TNC over TCP, e.g. direwolf (COM1)\n"
         "                   aprsis:HOST[:PORT] the internet feed (COM1)\n"
         "                   sim[:FILE]         a simulated TNC playing a traffic file (COM1)\n"
         "                   gpsd:HOST[:PORT]   a GPS through gpsd (COM2)\n"
         "                   wxsim: | dfsim:BEARING[,SPREAD]  simulated instruments (COM2)\n"
         "  --feed aprsis:HOST[:PORT]  the internet feed beside the TNC on COM1 (the feed setting)\n"
         "  --set NAME=VALUE  a setting for this run (the settings file ZOLT.SET keeps them)\n"
         "  --headless     run without a window, driven by a script (see docs/headless.md)\n"
         "  --script FILE  the script for --headless\n"
         "  --help         show this text\n"
         "  --version      show the version\n";
}

std::string BundledDataDirectory() {
  std::string exe = ExecutableDirectory();
  if (!exe.empty()) {
    std::error_code ec;
    std::filesystem::path installed = std::filesystem::path(exe) / ZOLT_INSTALLED_DATA;
    // The installed directory counts only when the map list is in it. The error_code form of
    // exists reports a failure as false instead of throwing, and the build's data directory is
    // used.
    if (std::filesystem::exists(installed / "MAPLIST.zol", ec)) return installed.lexically_normal().string();
  }
  return ZOLT_DATA_DIR;
}

std::string SettingsDevice(const Station& st, const Options& o, std::string_view name, std::string_view fallback) {
  std::string device = Setting(st, name, fallback);
  // A traffic file named in the settings belongs to that station directory
  // (the demo's "sim:demo-traffic.txt"), wherever the program was started.
  if (device.rfind("sim:", 0) != 0 || device.size() == 4) return device;
  std::filesystem::path file(device.substr(4));
  if (file.is_absolute()) return device;
  std::error_code ec;
  // With directory "/st", "sim:a.txt" becomes "sim:/st/a.txt" if that file exists, else the copy
  // in the bundled demo directory, else "sim:/st/a.txt" again.
  std::filesystem::path inStation = std::filesystem::path(o.directory.empty() ? "." : o.directory) / file;
  if (std::filesystem::exists(inStation, ec)) return "sim:" + inStation.lexically_normal().string();
  std::filesystem::path bundled = std::filesystem::path(BundledDataDirectory()) / "demo" / file;
  if (std::filesystem::exists(bundled, ec)) return "sim:" + bundled.lexically_normal().string();
  return "sim:" + inStation.lexically_normal().string();  // its absence is reported when COM1 opens
}

void PrepareStation(Platform& p, Station& st, const Options& o, std::shared_ptr<SimChannel>* simAir) {
  p.files.SetRoot(o.directory.empty() ? "." : o.directory);
  p.files.SetFallbackRoot(BundledDataDirectory());
  if (!ReadSettings(st)) {
    // Said on the screen too: the window's operator sees no standard error.
    std::cerr << "zolt: the settings file ZOLT.SET could not be read\n";
    st.ui.startNotice = "ZOLT.SET: not read (no plain file, or refused) - default settings used";
  }
  for (int line : st.settings.badLines)
    std::cerr << "zolt: ZOLT.SET line " << line << " is not \"name = value\" and is left as it is\n";
  // The overrides must follow ReadSettings and precede the readers below, which look settings up
  // by name. ReadTableSettings also tests st.rx.modern, so the format settings are applied before
  // it.
  for (const std::string& s : o.settings) OverrideSetting(st, s);
  ApplyFormatSettings(st);
  ReadTableSettings(st);
  ReadAlertSwitches(st);
  // A device from the command line or environment is passed on as written; only one from the
  // settings goes through SettingsDevice, with the platform's present device as its fallback.
  p.devices.com1 = !o.com1.empty() ? o.com1 : SettingsDevice(st, o, "com1", p.devices.com1);
  p.devices.com2 = !o.com2.empty() ? o.com2 : SettingsDevice(st, o, "com2", p.devices.com2);
  KissParameters kiss;
  ReadKissSettings(st, kiss);
  AddDeviceKinds(st, kiss, simAir);
}

void ReadTableSettings(Station& st) {
  std::string text = Setting(st, "stations");
  if (text.empty()) return;
  if (!st.rx.modern) {
    std::cerr << "zolt: stations = " << text << " is left aside with modern = off: the tables keep " << MAX_POSITS
              << " and " << MAX_LATEST << " rows\n";
    return;
  }
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Text after the number is refused too: for "500x" end stops at the x. Text without digits
  // leaves end at its start and fails the same test.
  if (*end != '\0' || v < 1 || v > MAX_STATIONS) {
    std::cerr << "zolt: setting stations = " << text << " is not a number from 1 to " << MAX_STATIONS
              << "; the tables keep " << MAX_POSITS << " and " << MAX_LATEST << " rows\n";
    return;
  }
  SizeStationTables(st, static_cast<int>(v));
}

void ReadKissSettings(const Station& st, KissParameters& kiss) {
  // The member pointer lets one loop check and store every parameter. The limit `most` is
  // inclusive: 255 is what one byte holds, and 15 the highest port in the four bits KISS gives it.
  struct Row {
    const char* name;
    int KissParameters::*field;
    int most;
  };
  const Row rows[] = {
      {"kiss.txdelay", &KissParameters::txDelay, 255},     {"kiss.persistence", &KissParameters::persistence, 255},
      {"kiss.slottime", &KissParameters::slotTime, 255},   {"kiss.fullduplex", &KissParameters::fullDuplex, 1},
      {"kiss.port", &KissParameters::port, 15},
  };
  for (const Row& r : rows) {
    std::string text = Setting(st, r.name);
    if (text.empty()) continue;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // "kiss.port = 16" fails here, so the field keeps the value it came with and the loop goes on
    // to the next row. A number too large for long is clamped by strtol and fails the upper limit.
    if (*end != '\0' || v < 0 || v > r.most) {
      std::cerr << "zolt: setting " << r.name << " = " << text << " is not a number from 0 to " << r.most
                << "; " << kiss.*r.field << " is used\n";
      continue;
    }
    kiss.*r.field = static_cast<int>(v);
  }
}

}  // namespace zolt
