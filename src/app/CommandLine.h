#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "links/KissPort.h"

namespace zolt {

struct Options {
  bool headless = false;
  std::string script;
  std::string directory;     // station directory; empty = working directory
  std::string com1, com2;    // devices COM1: and COM2: stand for; empty = default
  bool help = false, version = false;
  std::vector<std::string> settings;     // --set NAME=VALUE, in order
  std::vector<std::string> stationArgs;  // what start-up sees, e.g. "/GPS"
  std::string error;         // set when the command line is wrong
};

// Reads the command line; the environment variables ZOLT_COM1 and ZOLT_COM2
// give the devices when the options do not.
Options ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

struct Station;
class Platform;
class SimChannel;
// The station directory, the bundled data, the settings file, the devices
// COM1: and COM2: stand for (command line, then environment, then the
// settings file's "com1"/"com2", then the defaults) and the kinds of device
// they can be; "sim" devices join the channel in `simAir` (see AddDeviceKinds).
void PrepareStation(Platform& p, Station& st, const Options& o, std::shared_ptr<SimChannel>* simAir = nullptr);
// The device a settings line "com1"/"com2" names; a relative "sim:FILE"
// is found in the station directory, else in the bundled demo.
std::string SettingsDevice(const Station& st, const Options& o, std::string_view name, std::string_view fallback = {});
// The KISS parameters from the settings "kiss.txdelay", "kiss.persistence",
// "kiss.slottime", "kiss.fullduplex" and "kiss.port"; a value out of range
// is reported and the default kept.
void ReadKissSettings(const Station& st, KissParameters& kiss);
// "stations = N": tables of N rows (with today's formats on only).
void ReadTableSettings(Station& st);
// Where the bundled maps and demo are: beside an installed program, else in
// the source tree the program was built from.
std::string BundledDataDirectory();

}  // namespace zolt
