// Room for the page while the spectrum is active: its nine bars sit side by side in a few lines
// at the top, the whole plot with its axis and the page's table stays in view with one scroll bar
// at most, and Escape gives the area back as it was; on a laptop's screen, at the zoom that fits
// the page, the whole plot and its axis show while the spectrum is active.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

class ScreenBarsTest : public E2eDesktopTest {
 protected:
  // Double-clicks the middle of the trace inside area and waits for the control's menus to join
  // the menu bar; answers the screen then.
  std::optional<Shot> Activate(const XWindow& main, const Shot& shot, const Box& area) {
    const auto [cx, cy] = DarkCentre(shot, area);
    if (!ActivateSpectrum(main, cx, cy)) return std::nullopt;
    return Step("active");
  }
};

class LaptopBarsTest : public ScreenBarsTest {
 protected:
  LaptopBarsTest() { UseScreen(1366, 768); }
};

TEST_P(ScreenBarsTest, AFirstStartActivatedKeepsTheWholePlotItsAxisAndTheTableInView) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Shot page = Step("page");
  const Box area = ContentArea(page, *main);
  const std::optional<int> caption = CaptionRow(page, area);
  ASSERT_TRUE(caption) << "no document window with a caption";
  const std::optional<std::array<int, 3>> table = TableLines(LongDarkRows(page, area));
  ASSERT_TRUE(table) << "no parameter table on the page";
  const std::optional<int> axis = AxisRow(page, area);
  ASSERT_TRUE(axis) << "no axis on the page";

  const std::optional<Shot> active = Activate(*main, page, area);
  ASSERT_TRUE(active) << "the double-click activated nothing";
  const Box shrunk = ContentArea(*active, *main);
  // The nine bars take at most three lines where the standard bar had one, so the document
  // window moves down by little.
  const int standardBar = DockedBars(page, *main).h;
  EXPECT_GT(shrunk.y, area.y);
  EXPECT_LE(DockedBars(*active, *main).h, 3 * standardBar + 6) << "the bars take more than three lines";
  const std::optional<int> activeCaption = CaptionRow(*active, shrunk);
  ASSERT_TRUE(activeCaption) << "the document window's caption went out of view";
  EXPECT_LE(*activeCaption - *caption, 100);
  // The whole plot, its axis and the table, without scrolling.
  const std::optional<int> activeAxis = AxisRow(*active, shrunk);
  ASSERT_TRUE(activeAxis) << "the axis went out of view";
  EXPECT_NEAR(*activeAxis - *activeCaption, *axis - *caption, 3);
  const std::optional<std::array<int, 3>> seen = TableLines(LongDarkRows(*active, shrunk));
  ASSERT_TRUE(seen) << "the table went out of view";
  EXPECT_EQ((*seen)[2] - (*seen)[0], (*table)[2] - (*table)[0]);
  EXPECT_LT((*seen)[2], shrunk.Bottom());
  // One scroll bar at most: the document window's view has none.
  int windowRight = shrunk.x;
  for (int px = shrunk.x; px < shrunk.Right(); ++px)
    if (active->At(px, *activeCaption + 4) == kActiveCaption) windowRight = px + 4;
  const Box view{shrunk.x, *activeCaption + 60, windowRight - shrunk.x, shrunk.Bottom() - 30 - (*activeCaption + 60)};
  EXPECT_FALSE(ScrollBarShown(*active, view)) << "the view scrolls too";

  // Escape: the area, the window and its page as they were, and no scroll bar.
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, MenuBarItems(page, *main)));
  const Shot back = Step("escape");
  EXPECT_EQ(ContentArea(back, *main).y, area.y);
  EXPECT_EQ(CaptionRow(back, area), caption);
  EXPECT_FALSE(ScrollBarShown(back, area));
  EXPECT_EQ(TableLines(LongDarkRows(back, area)), table);
}

TEST_P(LaptopBarsTest, AtTheZoomThatFitsThePageTheWholePlotAndItsAxisShowWhileActive) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Shot first = Step("page");
  const Box area = ContentArea(first, *main);

  // "Page Width", the last entry of the list of the standard bar's zoom combo (its white field;
  // the arrow at its right end opens the list).
  const Box zoom = WidestField(first, DockedBars(first, *main));
  ASSERT_GT(zoom.w, 0) << "no zoom combo";
  const std::vector<XWindow> before = x().Stack();
  x().Click(zoom.Right() + 8, zoom.CenterY());
  const std::optional<XWindow> list = WaitForPopup(x(), before);
  ASSERT_TRUE(list) << "the zoom combo opened no list";
  Step("zoom list");
  x().Click(list->box.CenterX(), list->box.Bottom() - 8);
  ASSERT_TRUE(x().WaitForGone(*list));
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab(area).CountDifferent(first, area) > 100000; }, 10000));
  const Shot page = Step("page width");
  const std::optional<int> axis = AxisRow(page, area);
  ASSERT_TRUE(axis) << "no axis on the page";
  const std::int64_t numbers = page.Count(area, Navy);
  const std::int64_t trace = page.CountDark(area);

  const std::optional<Shot> active = Activate(*main, page, area);
  ASSERT_TRUE(active) << "the double-click activated nothing";
  const Box shrunk = ContentArea(*active, *main);
  EXPECT_GT(shrunk.y, area.y);
  // The axis with its numbers below it, and the plot above it.
  const std::optional<int> activeAxis = AxisRow(*active, shrunk);
  ASSERT_TRUE(activeAxis) << "the plot's axis is not in view";
  EXPECT_LT(*activeAxis + 14, shrunk.Bottom()) << "the axis's numbers are not in view";
  EXPECT_GE(active->Count(shrunk, Navy), numbers * 9 / 10) << "scale numbers went out of view";
  EXPECT_GE(active->CountDark(shrunk), trace * 8 / 10) << "the plot is not in view";
}

E2E_ON_BOTH_DESKTOPS(ScreenBarsTest);
E2E_ON_BOTH_DESKTOPS(LaptopBarsTest);

}  // namespace
}  // namespace e2e
