// The area of the document windows scrolls: when the spectrum active in place takes room at the
// top of the main window, a document window that is not maximised keeps its size, and what of it
// reaches past the area is reached by the area's scroll bar.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_layout.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

class MdiScrollTest : public E2eTest {
 protected:
  bool WaitForMenuItems(const XWindow& main, const std::function<bool(int)>& pred) const {
    return WaitForMenuBar(x(), main, pred);
  }
};

TEST_F(MdiScrollTest, TheWindowsBottomScrollsIntoViewWhileTheSpectrumIsActiveInAWindowNotMaximised) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Shot page = Step("page");
  const Box area = Area(page, *main);
  // A document window with its caption (not maximised), the page's table at its bottom in view.
  const std::optional<int> caption = CaptionRow(page, area);
  ASSERT_TRUE(caption) << "the document window is maximised or missing";
  const std::optional<std::array<int, 3>> table = TableLines(LongDarkRows(page, area));
  ASSERT_TRUE(table) << "no parameter table on the page";
  const int tableBottom = (*table)[2] - *caption;  // from the caption's top
  EXPECT_FALSE(ScrollBarShown(page, area)) << "a scroll bar while every window fits";

  // The spectrum active in place: its bars take room at the top; the window keeps its size.
  long long sx = 0, sy = 0, n = 0;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x)
      if (Dark(page.At(x, y))) sx += x, sy += y, ++n;
  ASSERT_GT(n, 500);
  x().DoubleClick(static_cast<int>(sx / n), static_cast<int>(sy / n));
  ASSERT_TRUE(WaitForMenuItems(*main, [](int items) { return items > 5; })) << "the double-click activated nothing";
  const Shot active = Step("active");
  const Box shrunk = Area(active, *main);
  EXPECT_GT(shrunk.y, area.y);
  const std::optional<int> activeCaption = CaptionRow(active, shrunk);
  ASSERT_TRUE(activeCaption);
  EXPECT_LE(*activeCaption + tableBottom, shrunk.Bottom()) << "the bars pushed the page's table out of view";
  ASSERT_TRUE(ScrollBarShown(active, shrunk)) << "no scroll bar reaches the window's bottom";

  // The bar's thumb dragged to the bottom scrolls the window up: the caption moves up or out of
  // view, the table's lines stay in it, spaced as on the page.
  const int barX = shrunk.Right() - kBarInset;
  x().Drag(barX, shrunk.y + 40, barX, shrunk.Bottom() + 200);
  ASSERT_TRUE(XSession::WaitUntil([&] { return CaptionRow(x().Grab(shrunk), shrunk).value_or(0) < *activeCaption; }, 5000))
      << "nothing scrolled";
  const Shot scrolled = Step("scrolled to the bottom");
  const std::optional<std::array<int, 3>> seen = TableLines(LongDarkRows(scrolled, shrunk));
  ASSERT_TRUE(seen) << "the table's lines are not in view";
  EXPECT_EQ((*seen)[1] - (*seen)[0], (*table)[1] - (*table)[0]);
  EXPECT_EQ((*seen)[2] - (*seen)[1], (*table)[2] - (*table)[1]);
  EXPECT_LE((*seen)[2], shrunk.Bottom());
  const Box textThen{area.x, (*table)[0], area.w, (*table)[2] - (*table)[0]};
  const Box textNow{shrunk.x, (*seen)[0], shrunk.w, (*seen)[2] - (*seen)[0]};
  EXPECT_GT(scrolled.CountDark(textNow), page.CountDark(textThen) * 9 / 10) << "the table's text is not in view";

  // The thumb dragged back to the top brings the caption back where it was.
  x().Drag(barX, shrunk.Bottom() - 40, barX, shrunk.y - 200);
  ASSERT_TRUE(XSession::WaitUntil([&] { return CaptionRow(x().Grab(shrunk), shrunk) == activeCaption; }, 5000));
  Step("scrolled back");

  // Scrolled down once more by the bar's down arrow, Escape gives the area its room back: the
  // window is where it was before, everything fits, and the bar goes.
  x().Click(barX, shrunk.Bottom() - 6);
  ASSERT_TRUE(XSession::WaitUntil([&] { return CaptionRow(x().Grab(shrunk), shrunk).value_or(0) < *activeCaption; }, 5000));
  Step("scrolled down again");
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuItems(*main, [](int items) { return items == 5; }));
  const Shot back = Step("escape");
  EXPECT_EQ(Area(back, *main).y, area.y);
  EXPECT_FALSE(ScrollBarShown(back, area));
  EXPECT_EQ(CaptionRow(back, area), caption);
}

}  // namespace
}  // namespace e2e
