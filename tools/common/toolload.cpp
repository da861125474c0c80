#include "tools/common/toolload.h"

#include <cstdio>

#include "spectrum/convert/nmr/bruker.h"
#include "spectrum/convert/spcconvert.h"

namespace tools {

int Fail(std::string_view tool, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(tool.size()), tool.data(), message.c_str());
  return 1;
}

bool ChooseExperiment(std::string_view tool, const std::string& path, const std::string& experiment,
                      std::int64_t* index) {
  if (experiment.empty() || SelectExperiment(path, experiment, index)) return true;
  Fail(tool, "no experiment " + experiment + " with data in " + path);
  return false;
}

bool LoadSpectrum(std::string_view tool, const std::string& path, std::int64_t index, CSpcData* data) {
  std::string reader;
  SpcFailure why;
  switch (SpcLoadSpectrum(path, index, data, &reader, &why)) {
    case SpcLoadResult::NotFound:
      Fail(tool, "no spectrum " + std::to_string(index) + " in " + path);
      return false;
    case SpcLoadResult::ReadFailed:
      Fail(tool, reader + " file loading error: corrupted file or unsupported format" +
                     (why.empty() ? std::string() : " (" + why.Describe() + ")"));
      return false;
    case SpcLoadResult::TooLarge:
      Fail(tool, reader + " file too large to read: " + why.Describe());
      return false;
    case SpcLoadResult::Partial:
      Fail(tool, "not read whole: " + why.Describe());
      return true;
    case SpcLoadResult::Loaded:
      return true;
  }
  return false;
}

}  // namespace tools
