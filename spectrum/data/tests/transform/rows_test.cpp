// Records of several rows (the fids of a pseudo-2D acquisition one after another): the window
// functions and transforms treat every row as a spectrum of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "spectrum/data/tests/transform/transform_test_util.h"

namespace {

using namespace xformtest;

constexpr int kRows = 3, kPoints = 96, kSI = 128;

// Row r: a decaying complex exponential of its own frequency and decay, kPoints long.
std::vector<CSpcPoint> Row(int r) {
  std::vector<CSpcPoint> fid(kPoints);
  for (int k = 0; k < kPoints; ++k) {
    const Complex z = 1000.0 * std::exp(Complex(-0.01 * (r + 1) * k, 2.0 * kPi * (10.0 + 25.0 * r) * k / kSI));
    fid[k] = CSpcPoint{static_cast<float>(z.real()), static_cast<float>(z.imag())};
  }
  return fid;
}

// An engine over an NMR 2D record of all rows, or over an NMR record of row `only` alone; both
// with a digital filter's delay and a line broadening.
void Build(Engine& e, int only = -1) {
  std::vector<CSpcPoint> fid;
  for (int r = 0; r < kRows; ++r) {
    if (only >= 0 && r != only) continue;
    const std::vector<CSpcPoint> row = Row(r);
    fid.insert(fid.end(), row.begin(), row.end());
  }
  e.SetFid(fid, kSI, 2 * kPoints);
  e.data.nKind = only >= 0 ? 0 : 6;
  e.proc.m_nScans = only >= 0 ? 1 : kRows;
  e.AddLong("DSPFVS", 10);
  e.AddLong("DECIM", 32);
  e.AddDouble("LB", 20.0);
  e.AddDouble("GB", 0.3);
  e.proc.SelectData();
}

// Row r of the multi-row record's vector equals the one-row record's vector.
void ExpectRowsAsAlone(const Engine& all, const Engine (&alone)[kRows], int domain, const char* what) {
  const std::vector<CSpcPoint>& points = all.data.data[domain];
  for (int r = 0; r < kRows; ++r) {
    const std::vector<CSpcPoint>& want = alone[r].data.data[domain];
    ASSERT_EQ(points.size(), kRows * want.size()) << what;
    const std::vector<CSpcPoint> row(points.begin() + r * want.size(), points.begin() + (r + 1) * want.size());
    std::vector<Complex> ref;
    for (const CSpcPoint& p : want) ref.emplace_back(p.re, p.im);
    EXPECT_LT(RelativeError(row, ref), 1e-6) << what << ", row " << r;
  }
}

TEST(Rows, EveryRowIsWindowedAndTransformedAsItsOwnFid) {
  for (int variant = 0; variant <= 3; ++variant) {
    Engine all, alone[kRows];
    Build(all);
    for (int r = 0; r < kRows; ++r) Build(alone[r], r);
    ASSERT_TRUE(all.proc.ExpMultiply());
    ASSERT_TRUE(all.proc.GaussMultiply());
    for (Engine& e : alone) {
      ASSERT_TRUE(e.proc.ExpMultiply());
      ASSERT_TRUE(e.proc.GaussMultiply());
    }
    ExpectRowsAsAlone(all, alone, 0, "windows");

    ASSERT_EQ(all.proc.FourierTransform(static_cast<SpcTransformVariant>(variant)), 1) << variant;
    for (Engine& e : alone) ASSERT_EQ(e.proc.FourierTransform(static_cast<SpcTransformVariant>(variant)), 1);
    ExpectRowsAsAlone(all, alone, 1, variant == 3 ? "sequential FT" : "FT");
    // Each row is selected where it lies.
    for (int r = 0; r < kRows; ++r) {
      all.proc.SetScan(r);
      EXPECT_EQ(all.proc.m_pCur.data(), all.data.spectrum().data() + r * kSI);
      EXPECT_EQ(all.proc.m_nCur, kSI);
    }

    ASSERT_EQ(all.proc.InverseTransform(static_cast<SpcTransformVariant>(variant)), 1);
    for (Engine& e : alone) ASSERT_EQ(e.proc.InverseTransform(static_cast<SpcTransformVariant>(variant)), 1);
    ExpectRowsAsAlone(all, alone, 0, "IT");
  }
}

TEST(Rows, HilbertAndWaveletTransformEveryRow) {
  Engine all, alone[kRows];
  Build(all);
  for (int r = 0; r < kRows; ++r) Build(alone[r], r);
  ASSERT_EQ(all.proc.WaveletTransform(0), 1);
  for (Engine& e : alone) ASSERT_EQ(e.proc.WaveletTransform(0), 1);
  ExpectRowsAsAlone(all, alone, 1, "WT");

  ASSERT_EQ(all.proc.FourierTransform(SpcTransformVariant::Complex), 1);
  ASSERT_EQ(all.proc.HilbertTransform(), 1);
  for (Engine& e : alone) {
    ASSERT_EQ(e.proc.FourierTransform(SpcTransformVariant::Complex), 1);
    ASSERT_EQ(e.proc.HilbertTransform(), 1);
  }
  ExpectRowsAsAlone(all, alone, 1, "HT");
}

TEST(Rows, ResizeResamplesEveryRow) {
  Engine all, alone[kRows];
  Build(all);
  for (int r = 0; r < kRows; ++r) Build(alone[r], r);
  ASSERT_EQ(all.proc.FourierTransform(SpcTransformVariant::Complex), 1);
  ASSERT_EQ(all.proc.Resize(300), 1);
  EXPECT_EQ(all.data.spectrum().size(), kRows * 300u);
  for (Engine& e : alone) {
    ASSERT_EQ(e.proc.FourierTransform(SpcTransformVariant::Complex), 1);
    ASSERT_EQ(e.proc.Resize(300), 1);
  }
  ExpectRowsAsAlone(all, alone, 1, "resize");
  all.proc.SetScan(kRows - 1);
  EXPECT_EQ(all.proc.m_pCur.data(), all.data.spectrum().data() + (kRows - 1) * 300);
}

TEST(Rows, InverseTransformRefusesRowsThatAreNoTransformSize) {
  Engine e;
  Build(e);
  ASSERT_EQ(e.proc.FourierTransform(SpcTransformVariant::Complex), 1);
  e.data.spectrum().pop_back();  // the rows no longer split evenly
  const std::vector<CSpcPoint> fid = e.data.fid();
  EXPECT_EQ(e.proc.InverseTransform(SpcTransformVariant::Complex), 0);
  EXPECT_EQ(e.data.fid().size(), fid.size());
  EXPECT_EQ(e.data.nDomain, SpcDomain::Spectrum);
}

}  // namespace
