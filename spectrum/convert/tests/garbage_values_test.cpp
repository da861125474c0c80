// Values a file may not hold (a factor of 0, no frequency, no byte order) fail the read and say
// which label held what, rather than load as data that only looks like a spectrum.
#include <gtest/gtest.h>

#include <string>

#include "jdx_test_util.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "spectrum/convert/spcconvert.h"

namespace {

// A small IR spectrum: eleven points from 4000 to 3000.
std::string IrFile(const std::string& labels) {
  return "##TITLE= garbage\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= INFRARED SPECTRUM\r\n##XUNITS= 1/CM\r\n"
         "##YUNITS= TRANSMITTANCE\r\n" + labels + "##FIRSTX= 4000\r\n##LASTX= 3000\r\n##NPOINTS= 11\r\n"
         "##XYDATA= (X++(Y..Y))\r\n4000 1 2 3 4 5 6 7 8 9 10 11\r\n##END=\r\n";
}

// What the loader says of a file holding text.
std::string LoadSays(const std::string& name, const std::string& text) {
  const std::string path = convert_test::ScratchPath(name);
  EXPECT_TRUE(plat::writeFileAtomic(path, text));
  CSpcData data;
  SpcFailure why;
  const SpcLoadResult result = SpcLoadSpectrum(path, 0, &data, nullptr, &why);
  if (result == SpcLoadResult::Loaded) return "loaded";
  return why.Describe();
}

TEST(GarbageValues, JcampFactorsAndStepsOutsideWhatTheFormatAllowsFailTheRead) {
  EXPECT_EQ(LoadSays("good.dx", IrFile("##XFACTOR= 1\r\n##YFACTOR= 0.5\r\n##DELTAX= -100\r\n")), "loaded");
  // A factor label without a value gives no factor: 1 is taken, as without the label.
  EXPECT_EQ(LoadSays("blank.dx", IrFile("##XFACTOR=\r\n##YFACTOR= \r\n")), "loaded");
  EXPECT_EQ(LoadSays("x0.dx", IrFile("##XFACTOR= 0\r\n")),
            "XFACTOR=0 is no factor (a finite number other than 0), at line 6");
  EXPECT_EQ(LoadSays("xnan.dx", IrFile("##XFACTOR= nan\r\n")),
            "XFACTOR=nan is no factor (a finite number other than 0), at line 6");
  EXPECT_EQ(LoadSays("y0.dx", IrFile("##YFACTOR= 0\r\n")),
            "YFACTOR=0 is no factor (a finite number other than 0), at line 6");
  EXPECT_EQ(LoadSays("dx0.dx", IrFile("##DELTAX= 0\r\n")),
            "DELTAX is no step between points (a finite number other than 0), at line 10");
}

TEST(GarbageValues, AnNmrSpectrumWithoutAFrequencyFailsTheRead) {
  // A spectrum the spectrometer's software exported, with its frequency made garbage.
  std::string sample;
  ASSERT_EQ(plat::readFile(plat::joinPath(KEDRUS_REAL_DATA, "aspirin-1h.dx"), &sample), plat::FileStatus::Ok);
  EXPECT_EQ(LoadSays("real.dx", sample), "loaded");
  const std::string label = "##.OBSERVE FREQUENCY= 300.132250975";
  const std::size_t at = sample.find(label);
  ASSERT_NE(at, std::string::npos);
  for (const char* value : {"0", "nan", "-400"}) {
    std::string text = sample;
    text.replace(at, label.size(), std::string("##.OBSERVE FREQUENCY= ") + value);
    EXPECT_EQ(LoadSays("freq.dx", text), std::string(".OBSERVE FREQUENCY=") + value + " is no frequency");
  }
}

}  // namespace
