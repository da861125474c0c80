#pragma once
// Loading a spectrum for a command-line tool: every failure becomes one "<tool>: <why>" line on
// stderr, worded the same by every tool.
#include <cstdint>
#include <string>
#include <string_view>

class CSpcData;

namespace tools {

// Prints "<tool>: <message>" on stderr; returns the failure exit status (1).
int Fail(std::string_view tool, const std::string& message);

// When experiment is not empty, turns it into the spectrum index of the Bruker data set at path.
// False, with the reason printed, when the data set has no such experiment with data.
bool ChooseExperiment(std::string_view tool, const std::string& path, const std::string& experiment,
                      std::int64_t* index);

// Loads spectrum index of path into data. False, with the reason printed, when nothing usable
// was read; a spectrum read only in part loads (true) with a "not read whole" line printed.
bool LoadSpectrum(std::string_view tool, const std::string& path, std::int64_t index, CSpcData* data);

}  // namespace tools
