// Every refusal of a transform says why, and names the size or count that stood in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spectrum/data/tests/transform/transform_test_util.h"

namespace {

using namespace xformtest;

// The refusal of op, with its reason: the call must return 0 and give a reason.
template <class Op>
std::string ReasonOf(Op op) {
  std::string why;
  EXPECT_EQ(op(&why), 0);
  EXPECT_FALSE(why.empty());
  return why;
}

TEST(RefusalReasons, ForwardTransformNamesWhatStoodInTheWay) {
  Engine e;
  e.SetFid({}, 64, 128);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Complex, w); }), "there is no FID to transform");

  e.SetFid(RandomPoints(512, 9), 1000, 1024);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Complex, w); }), "SI 1000 is not a power of two");
  e.proc.m_nSI = 1;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Real, w); }), "SI 1 is fewer than 2 points");
  e.proc.m_nSI = -4;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Real, w); }), "SI -4 is fewer than 2 points");
  e.proc.m_nSI = 1 << 28;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Sequential, w); }),
            "SI 268435456 is more than the 134217728 points a record may hold");

  e.proc.m_nSI = 512;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(static_cast<SpcTransformVariant>(4), w); }), "unknown transform variant 4");

  // More rows than the fid has points, and rows that together outgrow a record.
  e.proc.m_nScans = 600;
  e.data.nKind = 6;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Complex, w); }),
            "600 rows are more than the 512 FID points");
  e.SetFid(RandomPoints(512, 9), 1 << 20, 1024);
  e.data.nKind = 6;
  e.proc.m_nScans = 256;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.FourierTransform(SpcTransformVariant::Complex, w); }),
            "256 rows of 1048576 points are more than a record may hold");
  EXPECT_EQ(e.data.nDomain, SpcDomain::Fid);  // still refusals that change nothing
}

TEST(RefusalReasons, InverseTransformNamesTheSpectrumRows) {
  Engine e;
  e.SetSpectrum({});
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.InverseTransform(SpcTransformVariant::Complex, w); }),
            "there is no spectrum to transform");
  e.SetSpectrum(RandomPoints(1000, 1));
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.InverseTransform(SpcTransformVariant::Complex, w); }),
            "the spectrum row of 1000 is not a power of two");
  e.SetSpectrum(RandomPoints(64, 1));
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.InverseTransform(static_cast<SpcTransformVariant>(7), w); }), "unknown transform variant 7");
  e.SetSpectrum(RandomPoints(65, 1), 6, 64);
  e.proc.m_nScans = 2;
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.InverseTransform(SpcTransformVariant::Complex, w); }),
            "the spectrum's 65 points do not split into 2 equal rows");
}

TEST(RefusalReasons, HilbertAndWaveletTransforms) {
  Engine e;
  e.SetSpectrum({}, 0, 64);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.HilbertTransform(w); }), "there is no spectrum to transform");
  e.SetSpectrum(RandomPoints(1000, 3));
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.HilbertTransform(w); }), "SI 1000 is not a power of two");
  e.SetSpectrum(RandomPoints(64, 4), 0, 128);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.HilbertTransform(w); }),
            "the spectrum's 64 points are fewer than SI 128");

  e.SetFid({}, 64, 128);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.WaveletTransform(0, w); }), "there is no FID to transform");
  e.SetFid(RandomPoints(64, 1), 64, 128);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.WaveletTransform(10, w); }), "unknown wavelet 10");
  e.SetFid(RandomPoints(64, 1), 48, 128);
  EXPECT_EQ(ReasonOf([&](std::string* w) { return e.proc.WaveletTransform(0, w); }), "SI 48 is not a power of two");
}

TEST(RefusalReasons, DoneLeavesTheReasonAlone) {
  Engine e;
  e.SetFid(RandomPoints(64, 1), 64, 128);
  std::string why = "earlier";
  EXPECT_EQ(e.proc.FourierTransform(SpcTransformVariant::Complex, &why), 1);
  EXPECT_EQ(e.proc.HilbertTransform(&why), 1);
  EXPECT_EQ(e.proc.InverseTransform(SpcTransformVariant::Complex, &why), 1);
  EXPECT_EQ(e.proc.WaveletTransform(0, &why), 1);
  EXPECT_EQ(why, "earlier");
}

}  // namespace
