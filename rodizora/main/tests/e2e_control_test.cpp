// The spectrum control's own screens while it is active in place: its console takes the
// expressions a person types and says when an export it was given fails, and its property frame turns its thirteen pages by the keyboard and
// by the tab row's arrows.
#include <filesystem>
#include <optional>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_menus.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

// The columns from the first to the last dark pixel inside box; 0 when there is none.
int InkWidth(const Shot& shot, const Box& box) {
  const Box ink = DarkBox(shot, box);
  return ink.w;
}

class ControlTest : public E2eDesktopTest {};

TEST_P(ControlTest, TheConsoleKeepsTheOperatorsOfAnExpression) {
  const std::optional<XWindow> main = StartActive({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  ASSERT_TRUE(ClickConsole(*main)) << "no console among the bars";
  // "*" is Shift+8, which the console bar posts again to its edit: twice the spectrometer
  // frequency (400.13 MHz) is 800.26, where the lost operator left the text "SF2".
  x().Type("?=SF*2");
  Step("typed");
  x().Key("Return");
  const std::optional<XWindow> value = x().WaitForWindow("Parameter", 10000);
  ASSERT_TRUE(value) << "the expression opened no value dialog";
  const Box& b = value->box;
  // The dialog takes the End key once it holds the focus: the value shows unselected, in dark
  // letters ("800.260000" against "SF2": ten characters against three).
  ASSERT_TRUE(WaitForIdle());
  // The field's rows (its white right of the chosen text), across the dialog.
  const Box field = WidestField(x().Grab(b), b);
  ASSERT_GT(field.w, 0) << "the value dialog shows no field";
  const Box edit{b.x, field.y, b.w, field.h};
  x().Key("End");
  XSession::WaitUntil([&] { return InkWidth(x().Grab(b), edit) > 40; }, 5000);
  const Shot shot = Step("value dialog");
  EXPECT_GT(InkWidth(shot, edit), 40);
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow("Parameter", 10000));
  Step("closed");
}

TEST_P(ControlTest, TheConsoleSaysWhenAnExportCannotBeSaved) {
  const std::optional<XWindow> main = StartActive({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  const std::string missing = ScratchDir() + "/missing";
  ASSERT_FALSE(std::filesystem::exists(missing));
  ASSERT_TRUE(ClickConsole(*main)) << "no console among the bars";
  x().Type("EF " + missing + "/x.dx");
  Step("typed");
  x().Key("Return");
  const std::optional<XWindow> message = WaitForQuestion(x(), 10000);
  ASSERT_TRUE(message) << "the failed export told nothing";
  const Shot said = Step("not saved");
  EXPECT_LT(message->box.w, main->box.w) << "a message box, not the main window";
  EXPECT_GT(said.CountDark(message->box), 300) << "the message shows no text";
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*message));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(x().Ping(*main)) << "the program does not answer";
  Step("dismissed");
}

TEST_P(ControlTest, ThePropertyPagesTurnByKeysAndByTheArrowsOfTheirTabRow) {
  const std::optional<XWindow> main = StartActive({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  // Spectrum Edit > Properties, its last item, by the keyboard; the pointer rests on the status
  // line, where the keys go to the main window.
  const Box content = ContentArea(LastShot(), *main);
  x().Move(content.Right() - 30, (content.Bottom() + main->box.Bottom()) / 2);
  const std::vector<XWindow> before = x().Stack();
  x().Key("alt+c");
  ASSERT_TRUE(WaitForPopup(x(), before)) << "no Spectrum Edit menu";
  x().Key("Up");
  x().Key("Return");
  const std::optional<XWindow> frame = x().WaitForWindow("Spectrum Control", 10000);
  ASSERT_TRUE(frame) << "no property frame";
  const Box& f = frame->box;
  ASSERT_TRUE(WaitForIdle());
  const Shot first = Step("general page");
  // The tabs are the frame's first line of text. The thirteen do not fit: the row ends in its
  // scroll arrows, the right one dark, drawn in the row (not blank buttons whose arrows lie
  // under the page).
  const std::vector<Box> lines = TextLines(first, f);
  ASSERT_FALSE(lines.empty());
  const Box row = lines.front();
  const std::vector<Box> words = Words(first, row, 3, 110);
  ASSERT_GE(words.size(), 2u);
  const Box arrow = words.back();
  EXPECT_LT(arrow.w, 12) << "the tab row ends in no arrow";
  EXPECT_GT(arrow.x, f.x + f.w * 3 / 4) << "the tab row ends in no arrow";
  // Below the tabs, whose lower edge lies a line of text below their labels.
  const Box page{f.x, row.Bottom() + row.h, f.w, f.Bottom() - row.Bottom() - row.h};

  // Ctrl+Tab turns to the next page, Ctrl+Shift+Tab back to the first.
  x().Key("ctrl+Tab");
  EXPECT_TRUE(XSession::WaitUntil([&] { return x().Grab(page).CountDifferent(first, page) > 200; }, 5000));
  Step("next page");
  x().Key("ctrl+shift+Tab");
  EXPECT_TRUE(XSession::WaitUntil([&] { return x().Grab(page).CountDifferent(first, page) < 20; }, 5000));
  Step("back to the first page");

  // The right arrow scrolls the tab row and leaves the page as it is.
  const Box tabs{row.x, row.y, arrow.x - row.x - 24, row.h};
  const Shot shown = x().GrabSettled(tabs);
  x().Click(arrow.CenterX(), arrow.CenterY());
  EXPECT_TRUE(x().WaitForChange(shown, tabs, 100, 5000)) << "the arrow scrolls no tab";
  ASSERT_TRUE(WaitForIdle());
  // The page's texts stay (its frame's edge joins the first tab, which scrolled away).
  EXPECT_NEAR(Step("tabs scrolled").CountDark(page), first.CountDark(page), 20) << "the arrow turned the page";

  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow("Spectrum Control", 10000));
  const std::optional<MenuBarView> bar = MenuBarOf(Step("closed"), *main);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->items.size(), MenuBarItemsWith("Process"));
}

E2E_ON_BOTH_DESKTOPS(ControlTest);

}  // namespace
}  // namespace e2e
