// Real spectra (spectrum/convert/tests/data/real), processed as a chemist does (transform and
// phase a FID; baseline points and correction, integrals, peaks, a calibration on the highest
// line, normalised integrals), saved in every writable format of their kind and opened again:
// the control's own folder format brings back everything the page showed and computed; every
// other format what it has fields for. The table of what each keeps is printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/directory.h"
#include "platform/base/numtext.h"
#include "platform/base/path.h"
#include "platform/base/text.h"
#include "platform/ui/responder.h"
#include "spectrum/control/control/tests/control_testing.h"
#include "spectrum/control/control/tests/spectrum_files.h"

namespace nelvar_test {
namespace {

std::string RealData(std::string_view name) { return plat::joinPath(KEDRUS_REAL_DATA, name); }

// What the page shows and computes of a spectrum.
struct Shown {
  std::vector<double> values;  // the displayed value of every current point
  std::vector<double> ppm, hz;  // the axis at a few points (first, middle, reference, last)
  std::vector<double> peaksHz;
  std::vector<double> integrals;  // the numbers under the integral curves
  float curveScale = 1.0f;        // the curves' height (Normalize Integrals)
  std::vector<float> baseline;
  std::vector<std::int32_t> basePoints;
  std::int32_t method = 0;
};

Shown ShownBy(CSpcControl& c, std::int32_t reference) {
  Shown s;
  CSpcProcess& p = c.m_process;
  for (std::int32_t i = 0; i < p.m_nCur; ++i) s.values.push_back(p.GetDisplayValue(i));
  for (const std::int32_t i : {0, p.m_nCur / 2, reference, p.m_nCur - 1}) {
    s.ppm.push_back(p.PointToPpm(i));
    s.hz.push_back(p.PointToHertz(i));
  }
  for (const std::int32_t peak : c.m_data.peaks) s.peaksHz.push_back(p.PointToHertz(peak));
  for (const CSpcIntegral& range : c.m_data.integrals) s.integrals.push_back(c.IntegralShare(range, range.factor));
  s.curveScale = c.m_drawList.m_fIntegralScale;
  if (p.m_bBaseline) s.baseline = p.m_baseline;
  s.basePoints = p.m_basePoints;
  s.method = static_cast<std::int32_t>(p.m_nBaselineMethod);
  return s;
}

double Largest(const std::vector<double>& v) {
  double m = 0.0;
  for (const double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// The largest difference of two lists of equal length (infinite when their lengths differ).
template <class T>
double Worst(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return INFINITY;
  double worst = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(double(a[i]) - double(b[i])));
  return worst;
}

// One line of the table: how far what came back lies from what was shown.
struct Kept {
  double points = 0;    // relative to the largest value
  double ppm = 0;       // the axis, ppm
  double hz = 0;        // the axis, Hz
  double peaks = 0;     // Hz; infinite: dropped
  double integrals = 0; // the numbers; infinite: dropped
  bool scale = false, baseline = false;
};

Kept Compare(const Shown& a, const Shown& b) {
  Kept k;
  k.points = Worst(a.values, b.values) / Largest(a.values);
  k.ppm = Worst(a.ppm, b.ppm);
  k.hz = Worst(a.hz, b.hz);
  k.peaks = Worst(a.peaksHz, b.peaksHz);
  k.integrals = Worst(a.integrals, b.integrals);
  k.scale = a.curveScale == b.curveScale;
  k.baseline = a.baseline == b.baseline && a.basePoints == b.basePoints && a.method == b.method;
  return k;
}

std::string Figure(double v) {
  if (std::isinf(v)) return "dropped";
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", v);
  return text;
}

class RoundTripTest : public ControlTest {
 protected:
  ISpectrumControl& Spc(CSpcControl& c) { return *c.SpectrumControl(); }
  bool Load(CSpcControl& c, const std::string& path) {
    return Spc(c).LoadSpectrum(plat::toUtf16(path).c_str(), 0) == plat::ole::S_OK;
  }
  void Run(CSpcControl& c, const std::string& commands) {
    ASSERT_EQ(Spc(c).ExecuteCommands(plat::toUtf16(commands).c_str()), plat::ole::S_OK) << commands;
  }
  // Calibrates on the highest point as the user does: the pick cursor there, a ppm entered.
  std::int32_t Calibrate(CSpcControl& c, double ppm) {
    std::int32_t top = 0;
    for (std::int32_t i = 1; i < c.m_process.m_nCur; ++i)
      if (c.m_process.GetDisplayValue(i) > c.m_process.GetDisplayValue(top)) top = i;
    c.m_drawList.m_nPickCursor1 = top;
    ui::ScriptedResponder responder(true);
    responder.Then(ui::ModalKind::Dialog, [ppm](ui::ModalQuestion& q) {
      q.dialog->SetDlgItemText(1019, plat::formatDouble(ppm, 'f', 4));
      return ui::IDOK;
    });
    c.OnCalibrate();
    EXPECT_TRUE(responder.Done());
    return top;
  }
  struct Format {
    std::int32_t index;
    std::string name;
  };
  // The formats of the loaded kind that write and read.
  std::vector<Format> Formats(CSpcControl& c) {
    std::vector<Format> formats;
    for (std::int32_t i = 0;; ++i) {
      plat::ole::Bstr name = nullptr, options = nullptr;
      std::int32_t caps = 0;
      if (Spc(c).GetFormat(i, &name, &options, &caps) != plat::ole::S_OK) break;
      if ((caps & 3) == 3) formats.push_back({i, plat::toUtf8(plat::ole::stringView(name))});
      plat::ole::freeString(name);
      plat::ole::freeString(options);
    }
    return formats;
  }
};

TEST_F(RoundTripTest, EachFormatBringsBackWhatItHoldsOfProcessedRealSpectra) {
  struct DataSet {
    const char* name;
    const char* processing;  // before the baseline, integrals and peaks
  };
  const DataSet sets[] = {{"aspirin-1h", "EM;FT;AP;"},
                          {"strychnine", "EM;FT;AP;"},
                          {"aspirin-1h.fid.dx", "EM;FT;AP;"},
                          {"aspirin-1h-processed", ""},
                          {"aspirin-1h.dx", ""}};
  std::printf("%-22s %-9s %8s %8s %8s %8s %9s %6s %8s\n", "data", "format", "points", "ppm", "Hz", "peaks Hz",
              "integrals", "scale", "baseline");
  for (const DataSet& set : sets) {
    SCOPED_TRACE(set.name);
    CSpcControl& c = *NewControl();
    ASSERT_TRUE(Load(c, RealData(set.name)));
    Run(c, std::string(set.processing) + "ASP;BC;AI;APP");
    const std::int32_t reference = Calibrate(c, 2.30);
    ASSERT_NE(reference, 0);
    c.OnNormalizeIntegrals();
    const Shown before = ShownBy(c, reference);
    ASSERT_FALSE(before.integrals.empty());
    ASSERT_FALSE(before.peaksHz.empty());
    ASSERT_FALSE(before.baseline.empty());
    ASSERT_NE(before.curveScale, 1.0f);
    const std::vector<Format> formats = Formats(c);
    ASSERT_GE(formats.size(), 6u);
    for (const Format& format : formats) {
      SCOPED_TRACE(format.name);
      const std::string path = plat::joinPath(ScratchFolder("roundtrip"), "saved" + std::to_string(format.index));
      (void)plat::removeTree(path);  // gone already is as good
      ASSERT_EQ(Spc(c).SaveSpectrum(plat::toUtf16(path).c_str(), format.index, 0, 0), plat::ole::S_OK);
      CSpcControl& back = *NewControl();
      ASSERT_TRUE(Load(back, path));
      const Kept k = Compare(before, ShownBy(back, reference));
      std::printf("%-22s %-9s %8s %8s %8s %8s %9s %6s %8s\n", set.name, format.name.c_str(), Figure(k.points).c_str(),
                  Figure(k.ppm).c_str(), Figure(k.hz).c_str(), Figure(k.peaks).c_str(), Figure(k.integrals).c_str(),
                  k.scale ? "kept" : "lost", k.baseline ? "kept" : "in points");
      if (format.index == 0) {
        // The control's own folder: everything, exactly, and again when saved once more.
        const auto everything = [](const Kept& kept) {
          EXPECT_EQ(kept.points, 0.0);
          EXPECT_EQ(kept.ppm, 0.0);
          EXPECT_EQ(kept.hz, 0.0);
          EXPECT_EQ(kept.peaks, 0.0);
          EXPECT_EQ(kept.integrals, 0.0);
          EXPECT_TRUE(kept.scale);
          EXPECT_TRUE(kept.baseline);
        };
        everything(k);
        const std::string again = path + "_again";
        (void)plat::removeTree(again);  // gone already is as good
        ASSERT_EQ(Spc(back).SaveSpectrum(plat::toUtf16(again).c_str(), 0, 0, 0), plat::ole::S_OK);
        CSpcControl& third = *NewControl();
        ASSERT_TRUE(Load(third, again));
        everything(Compare(before, ShownBy(third, reference)));
      } else {
        // The others hold the points as shown (the baseline subtracted) to their precision and
        // one reference of the axis: MestRe-C its Hz, the others its ppm. Peaks, integrals and
        // the baseline's points have no field there.
        EXPECT_LT(k.points, 1e-6);
        if (format.name == "MestRe-C") {
          EXPECT_LT(k.hz, 1e-6);
        } else {
          EXPECT_LT(k.ppm, 1e-5);
        }
        EXPECT_TRUE(std::isinf(k.peaks));
        EXPECT_TRUE(std::isinf(k.integrals));
      }
    }
  }
}

}  // namespace
}  // namespace nelvar_test
