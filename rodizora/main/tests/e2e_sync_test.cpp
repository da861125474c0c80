// Two infrared spectra on one page lined up by Spectrum View > Synchronize, as a person does it:
// a zoom of one shows the other over the same wavenumbers, which the page's pictures of both
// plots show by their absorption bands standing in the same columns.
#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_menus.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

// A measured benzene spectrum (452 to 3794 1/cm) and the same spectrum from 952 1/cm on, in
// dir: two files whose first x values differ, as two measurements' do. Empty on failure.
std::pair<std::string, std::string> BenzeneFiles(const std::string& dir) {
  std::ifstream in(std::string(E2E_REAL_DATA) + "/benzene-ir.jdx", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string whole = text.str();
  const std::size_t from = whole.find("\n952.000000 ");
  const std::size_t firstX = whole.find("##FIRSTX=");
  if (from == std::string::npos || firstX == std::string::npos) return {};
  const std::string part =
      whole.substr(0, firstX) + "##FIRSTX=952\n##LASTX=3794\n##NPOINTS=2843\n##XYDATA=(X++(Y..Y))" + whole.substr(from);
  const std::pair<std::string, std::string> paths{dir + "/benzene.jdx", dir + "/benzene-from-952.jdx"};
  std::ofstream(paths.first, std::ios::binary) << whole;
  std::ofstream(paths.second, std::ios::binary) << part;
  return paths;
}

// The x axes of the plots shown in area, top to bottom: the navy lines across a quarter of its
// width or more, each as the box of its first row (a line's further rows merged).
std::vector<Box> Axes(const Shot& shot, const Box& area) {
  std::vector<Box> axes;
  for (int y = area.y; y < area.Bottom(); ++y) {
    int run = 0;
    Box longest;
    for (int x = area.x; x < area.Right(); ++x) {
      run = Navy(shot.At(x, y)) ? run + 1 : 0;
      if (run > longest.w) longest = {x - run + 1, y, run, 1};
    }
    if (longest.w >= area.w / 4 && (axes.empty() || y > axes.back().y + 2)) axes.push_back(longest);
  }
  return axes;
}

// The column of band where the trace reaches lowest (the strongest absorption it shows, a
// transmittance plotted upwards): the dark pixel with the greatest row, the leftmost of a tie;
// -1 when band shows no trace.
int DeepestColumn(const Shot& shot, const Box& band) {
  int column = -1, deepest = -1;
  for (int x = band.x; x < band.Right(); ++x)
    for (int y = band.Bottom() - 1; y > deepest; --y)
      if (Dark(shot.At(x, y))) {
        deepest = y;
        column = x;
        break;
      }
  return column;
}

class SyncTest : public E2eTest {};

TEST_F(SyncTest, AZoomOfOneInfraredSpectrumShowsTheOtherOverTheSameWavenumbers) {
  const auto [whole, part] = BenzeneFiles(ScratchDir());
  ASSERT_FALSE(whole.empty()) << "the benzene spectrum cannot be read";
  ASSERT_TRUE(StartProgram({whole + "+" + part}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const std::size_t documentItems = MenuBarItemsWith("Window");
  const Shot page = Step("page");
  const Box content = ContentArea(page, *main);
  const std::vector<Box> axes = Axes(page, content);
  ASSERT_EQ(axes.size(), 2u) << "the page does not show two plots";
  // Each plot's trace: above its x axis, within its ends (clear of the unit's label on the left
  // and the chosen item's handles on the right), up to the axis before it (the first: the top of
  // the area).
  const Box first{axes[0].x + 8, content.y, axes[0].w - 16, axes[0].y - 3 - content.y};
  const Box second{axes[1].x + 8, axes[0].y + 3, axes[1].w - 16, axes[1].y - 3 - (axes[0].y + 3)};

  // The first spectrum active in place; Synchronize, then Zoom In (the middle half of it).
  const auto [cx, cy] = DarkCentre(page, first);
  ASSERT_TRUE(ActivateSpectrum(*main, cx, cy)) << "the double-click activated nothing";
  Step("active");
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Synchronize"), "");
  ASSERT_TRUE(WaitForIdle());
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Zoom In"), "");
  ASSERT_TRUE(WaitForIdle());
  Step("zoomed");

  // Back on the page, both plots show the middle of the first spectrum's range: the strongest
  // band there (benzene's ring stretch near 1485 1/cm) stands in one column in both.
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, documentItems));
  ASSERT_TRUE(WaitForIdle());
  const Shot& after = Step("synchronized");
  EXPECT_GT(after.CountDifferent(page, second), 500) << "the second plot did not change";
  const int top = DeepestColumn(after, first), bottom = DeepestColumn(after, second);
  ASSERT_GE(top, 0);
  ASSERT_GE(bottom, 0);
  EXPECT_LE(std::abs(top - bottom), 3) << "the deepest band at column " << top << " above, " << bottom << " below";
  // Not where the full view had it.
  const int full = DeepestColumn(page, first);
  EXPECT_GT(std::abs(top - full), 20) << "the deepest band at column " << top << ", in the full view " << full;
}

}  // namespace
}  // namespace e2e
