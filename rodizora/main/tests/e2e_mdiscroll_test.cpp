// The area of the document windows scrolls: when the spectrum active in place takes room at the
// top of the main window, a document window that is not maximised keeps its size, and what of it
// reaches past the area is reached by the area's scroll bar.
#include <array>
#include <optional>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_menus.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

class MdiScrollTest : public E2eTest {};

TEST_F(MdiScrollTest, TheWindowsBottomScrollsIntoViewWhileTheSpectrumIsActiveInAWindowNotMaximised) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Shot page = Step("page");
  const Box area = ContentArea(page, *main);
  // A document window with its caption (not maximised), the page's table at its bottom in view.
  const std::optional<int> caption = CaptionRow(page, area);
  ASSERT_TRUE(caption) << "the document window is maximised or missing";
  const std::optional<std::array<int, 3>> table = TableLines(LongDarkRows(page, area));
  ASSERT_TRUE(table) << "no parameter table on the page";
  const int tableBottom = (*table)[2] - *caption;  // from the caption's top
  EXPECT_FALSE(VerticalScrollBar(page, area)) << "a scroll bar while every window fits";

  // The spectrum active in place: its bars take a few lines at the top; the window keeps its
  // size, the page's table stays in view, and the area scrolls to reach the window's bottom.
  ASSERT_GT(page.CountDark(area), 500);
  const auto [tx, ty] = DarkCentre(page, area);
  ASSERT_TRUE(ActivateSpectrum(*main, tx, ty)) << "the double-click activated nothing";
  const Shot active = Step("active");
  const Box shrunk = ContentArea(active, *main);
  EXPECT_GT(shrunk.y, area.y);
  const std::optional<int> activeCaption = CaptionRow(active, shrunk);
  ASSERT_TRUE(activeCaption);
  EXPECT_LE(*activeCaption + tableBottom, shrunk.Bottom()) << "the bars pushed the page's table out of view";
  const std::optional<ScrollBarView> bar = VerticalScrollBar(active, shrunk);
  ASSERT_TRUE(bar) << "no scroll bar reaches the window's bottom";

  // The bar's thumb dragged to the bottom scrolls the window up: the caption moves up or out of
  // view, the table's lines stay in it, spaced as on the page.
  const auto scrolledUp = [&] { return CaptionRow(x().Grab(shrunk), shrunk).value_or(shrunk.y - 1) < *activeCaption; };
  x().Drag(bar->x, bar->thumb.CenterY(), bar->x, shrunk.Bottom() + 200);
  ASSERT_TRUE(XSession::WaitUntil(scrolledUp, 5000)) << "nothing scrolled";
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
  const std::optional<ScrollBarView> down = VerticalScrollBar(scrolled, shrunk);
  ASSERT_TRUE(down) << "the scroll bar went";
  x().Drag(down->x, down->thumb.CenterY(), down->x, shrunk.y - 200);
  ASSERT_TRUE(XSession::WaitUntil([&] { return CaptionRow(x().Grab(shrunk), shrunk) == activeCaption; }, 5000))
      << "the caption did not come back";
  Step("scrolled back");

  // Scrolled down once more by the bar's down arrow, Escape gives the area its room back: the
  // window is where it was before, everything fits, and the bar goes.
  x().Click(bar->down.CenterX(), bar->down.CenterY());
  ASSERT_TRUE(XSession::WaitUntil(scrolledUp, 5000)) << "the down arrow scrolled nothing";
  Step("scrolled down again");
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, MenuBarItemsWith("Window")));
  const Shot back = Step("escape");
  EXPECT_EQ(ContentArea(back, *main).y, area.y);
  EXPECT_FALSE(VerticalScrollBar(back, area));
  EXPECT_EQ(CaptionRow(back, area), caption);
}

}  // namespace
}  // namespace e2e
