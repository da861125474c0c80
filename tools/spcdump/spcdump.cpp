// spcdump: loads one spectrum the way the spectrum control does and prints what was read.
//
//   spcdump [--index N | --experiment NAME] [--points K] PATH
//
// NAME is an experiment folder of a Bruker data set: the spectrum of that experiment is read
// (what the list dialog chooses in the control).
//
// Exit status 0 when the spectrum loaded, else 1 with one line on stderr.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/numtext.h"
#include "platform/base/text.h"
#include "spectrum/convert/nmr/bruker_dataset.h"
#include "spectrum/convert/spcconvert.h"
#include "tools/common/toolload.h"

namespace {

int Fail(const std::string& message) { return tools::Fail("spcdump", message); }

void PrintPoints(const char* tag, const std::vector<CSpcPoint>& points, std::int64_t k) {
  for (std::int64_t i = 0; i < k && i < static_cast<std::int64_t>(points.size()); ++i) {
    const CSpcPoint& p = points[static_cast<std::size_t>(i)];
    std::printf("%s: %lld %s %s\n", tag, static_cast<long long>(i), plat::formatDouble(p.re, 'g', 9).c_str(),
                plat::formatDouble(p.im, 'g', 9).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t index = 0, points = 0;
  std::string path, experiment;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--index" || arg == "--points") && i + 1 < argc) {
      std::int64_t value = 0;
      if (!plat::parseInt(argv[++i], &value) || value < 0) return Fail("bad number for " + std::string(arg));
      (arg == "--index" ? index : points) = value;
    } else if (arg == "--experiment" && i + 1 < argc) {
      experiment = argv[++i];
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return Fail("unknown option " + std::string(arg));
    } else if (path.empty()) {
      path = arg;
    } else {
      return Fail("more than one path");
    }
  }
  if (path.empty()) return Fail("usage: spcdump [--index N | --experiment NAME] [--points K] PATH");
  if (!tools::ChooseExperiment("spcdump", path, experiment, &index)) return 1;

  std::string format, kinds;
  std::int64_t count = 0;
  {
    COrvFile file(path);
    if (file.m_dwAttributes == kOrvAttrInvalid) return Fail("cannot open " + path);
    if (!SpcIdentifyFile(file, &format, &kinds)) return Fail("format not recognised: " + path);
    count = SpcCountSpectra(file);
  }
  std::printf("format: %s\nkinds: %s\ncount: %lld\n", format.c_str(), kinds.c_str(), static_cast<long long>(count));

  CSpcData data;
  if (!tools::LoadSpectrum("spcdump", path, index, &data)) return 1;
  const SpcKindRow* row = SpcFindKind(data.nKind);
  const std::string kindName = row ? plat::toUtf8(row->name) : "?";
  std::printf("kind: %s\n", kindName.c_str());
  for (const CSpcParam& p : data.params) std::printf("param: %s = %s\n", p.name.c_str(), p.value.GetString().c_str());
  std::printf("fid: %zu\nspectrum: %zu\nscans: %zu\n", data.fid().size(), data.spectrum().size(), data.scans.size());
  PrintPoints("fidpoint", data.fid(), points);
  PrintPoints("specpoint", data.spectrum(), points);
  return 0;
}
