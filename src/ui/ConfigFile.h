#pragma once
// The configuration file: its name, its 27 lines, and the commands that save
// or delete it.
#include <string>
#include <vector>

#include "core/Station.h"

namespace zolt {

constexpr int CONFIG_LINES = 27;

// The extension the command line selects: the (up to) three letters or
// digits after the first "/", "ZOL" without one.
std::string ConfigExtension(const std::vector<std::string>& args);
std::string ConfigFileNameFor(const std::string& extension);

// Reads configFileName into the station; lastError is 53 when there is none.
void ReadConfig(Station& st);
// Applies the lines of a configuration file; lines that hold no usable
// value keep the value the station had and are listed in ui.configBadLines.
void ApplyConfigLines(Station& st, const std::vector<std::string>& lines);
// The 27 lines SaveConfig writes.
std::vector<std::string> ConfigLines(Station& st);
// What start-up tells the operator about a configuration file it could not
// read whole; empty when the file was sound.
// The start-up notice for a configuration file that is there but could not
// be read (a FIFO, a link out of the station directory, a refused file).
std::string ConfigUnreadText(const Station& st);
std::string ConfigProblemText(const Station& st);

void SaveConfig(Station& st);
// Writes the 27 lines to configFileName as they stand; false (lastError
// set, the failure reported) when the file did not reach the disk.
bool WriteConfigFile(Station& st);
void ChooseConfigName(Station& st);
void SaveOrDeleteConfig(Station& st);  // alt-C

}  // namespace zolt
