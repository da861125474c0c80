// The main window and the document windows as a person meets them: large enough on a first
// start to show a page, document windows with their caption buttons, and the start logo above
// everything while the program starts.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

constexpr Rgb kWorkspace = 0x808080;  // the area around the page

// The column of the rightmost dark pixel inside box.
int RightmostDark(const Shot& shot, const Box& box) {
  for (int x = box.Right() - 1; x >= box.x; --x)
    if (shot.CountDark({x, box.y, 1, box.h}, 60) > 0) return x;
  return box.x - 1;
}

TEST_F(E2eTest, AFirstStartShowsTheWholePageOfASampleInALargeWindow) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  EXPECT_GE(main->box.w, x().Width() * 3 / 4);
  EXPECT_GE(main->box.h, x().Height() * 3 / 4);
  const Shot& shot = Step("first start");
  // Below the bars: the document window with the page; the trace ends on the page, and the page
  // ends inside the window (the workspace grey shows right of it and below it).
  const Box windows = ContentArea(shot, *main);
  const Box caption = Caption(shot, windows, kActiveCaption);
  EXPECT_GT(caption.w * caption.h, 10000) << "no active document caption";
  const Box below{windows.x + 8, caption.Bottom() + 20, windows.w - 16, windows.Bottom() - caption.Bottom() - 20};
  const int traceEnd = RightmostDark(shot, below);
  EXPECT_GT(traceEnd, below.x + below.w / 2) << "the trace is missing or cut short";
  const Box right{traceEnd + 1, below.y, below.Right() - traceEnd - 1, below.h};
  EXPECT_GT(shot.CountColour(right, kWorkspace), 2000) << "the page runs past the window's right edge";
  const Box bottom{below.x, below.Bottom() - 60, below.w, 60};
  EXPECT_GT(shot.CountColour(bottom, kWorkspace), 2000) << "the page runs past the window's bottom";
}

TEST_F(E2eTest, ADocumentWindowMaximisesAndRestoresByItsButtons) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot& before = Step("restored");
  const Box area = ContentArea(before, *main);
  const Box caption = Caption(before, area, kActiveCaption);
  ASSERT_GT(caption.w, 0) << "no active document caption";
  // Its buttons: minimise, maximise, close.
  const std::vector<Box> buttons = CaptionButtons(before, caption);
  ASSERT_EQ(buttons.size(), 3u) << "the caption shows no three buttons";
  x().Click(buttons[1].CenterX(), buttons[1].CenterY());
  ASSERT_TRUE(XSession::WaitUntil([&] { return Caption(x().Grab(area), area, kActiveCaption).w == 0; }, 10000))
      << "the caption stayed: not maximised";
  const Shot& maximised = Step("maximised");
  // The menu bar now ends in the window's buttons: minimise, restore, close.
  const std::optional<MenuBarView> bar = MenuBarOf(maximised, *main);
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->buttons.size(), 3u) << "the menu bar shows no buttons of the maximised window";
  x().Click(bar->buttons[1].CenterX(), bar->buttons[1].CenterY());
  EXPECT_TRUE(XSession::WaitUntil([&] { return Caption(x().Grab(area), area, kActiveCaption).w > 0; }, 10000))
      << "the menu bar's restore button did not restore";
  Step("restored again");
}

// The yellow of the toolbar's pictures (the open folder) in a band: nothing else is yellow.
bool Yellow(Rgb c) { return Red(c) > 180 && Green(c) > 150 && Blue(c) < 90; }

TEST_F(E2eTest, TheStatusLineSaysReadyAndGivesTheFlyByHelpOfButtonsAndMenuItems) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot ready = Step("ready");
  // The message pane: the status line's left part below the document windows.
  const Box content = ContentArea(ready, *main);
  const Box pane{main->box.x, content.Bottom() + 2, main->box.w / 4, main->box.Bottom() - content.Bottom() - 2};
  const std::int64_t readyInk = ready.CountDark(pane);
  EXPECT_GT(readyInk, 30) << "no \"Ready\" in the status line";
  // The Open button: the standard bar's yellow folder.
  const std::vector<Box> grippers = Grippers(ready, main->box);
  ASSERT_GE(grippers.size(), 2u) << "no standard bar";
  const Box& bar = grippers[1];
  const auto yellow = Runs(bar.Right(), main->box.Right(), 2, [&](int x) { return ready.Count({x, bar.y, 1, bar.h}, Yellow) > 0; });
  ASSERT_FALSE(yellow.empty()) << "no open button";
  x().Move((yellow.front().first + yellow.front().second) / 2, bar.CenterY());
  XSession::WaitUntil([&] { return x().Grab(pane).CountDark(pane) > readyInk * 2; }, 3000);
  const Shot flyBy = Step("pointer on the open button");
  EXPECT_GT(flyBy.CountDark(pane), readyInk * 2) << "no fly-by help for the button";
  x().Move(content.CenterX(), content.CenterY());
  XSession::WaitUntil([&] { return x().Grab(pane).CountDifferent(ready, pane) == 0; }, 3000);
  EXPECT_EQ(Step("pointer away").CountDifferent(ready, pane), 0) << "\"Ready\" did not come back";
  // A menu item's help while the menu is open.
  x().Key("alt+f");
  x().Key("Down");
  EXPECT_TRUE(x().WaitForChange(ready, pane, 20)) << "no fly-by help for the menu item";
  Step("file menu item");
  x().Key("Escape");
  x().Key("Escape");
}

// The frame's bars and its placement, which a window manager frames and places.
class FrameBarsTest : public E2eDesktopTest {};

TEST_P(FrameBarsTest, TheToolbarDocksOnTheLeftEdgeAndFloatsWhenDragged) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot docked = Step("docked at the top");
  // The standard bar is the second row below the menu bar; its gripper at its left end.
  const std::vector<Box> grippers = Grippers(docked, main->box);
  ASSERT_GE(grippers.size(), 2u) << "no standard bar";
  const Box& grip = grippers[1];
  const Box topBand{grip.Right(), grip.y, main->box.w / 3, grip.h};
  const std::int64_t buttons = docked.Count(topBand, Yellow);
  ASSERT_GT(buttons, 10);
  // Dropped on the frame's left edge, halfway down.
  x().Drag(grip.CenterX(), grip.CenterY(), main->box.x + 2, main->box.CenterY());
  const Box leftBand{main->box.x, grip.Bottom(), grip.h + 8, main->box.h - (grip.Bottom() - main->box.y)};
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab(leftBand).Count(leftBand, Yellow) > buttons / 2; }, 10000))
      << "the bar is not on the left";
  const Shot left = Step("dragged to the left edge");
  EXPECT_LT(left.Count(topBand, Yellow), buttons / 4) << "the bar is still at the top";

  // Its gripper now lies across its top end: dragged to the middle, the bar floats.
  const std::vector<Box> now = Grippers(left, leftBand);
  ASSERT_FALSE(now.empty()) << "the docked bar shows no gripper";
  const auto before = x().Stack();
  x().Drag(now.front().CenterX(), now.front().CenterY(), main->box.CenterX(), main->box.CenterY());
  std::optional<XWindow> mini;
  EXPECT_TRUE(XSession::WaitUntil([&] {
    for (const XWindow& w : x().Stack())
      if (std::none_of(before.begin(), before.end(), [&](const XWindow& b) { return b.id == w.id; })) mini = w;
    return mini.has_value();
  }, 5000)) << "no floating window";
  ASSERT_TRUE(mini);
  ASSERT_TRUE(WaitForIdle());
  const Shot floating = Step("floated");
  EXPECT_LT(floating.Count(leftBand, Yellow), buttons / 4) << "the bar is still on the left";
  EXPECT_TRUE(main->box.Contains(mini->box));
  EXPECT_GT(floating.Count(mini->box, Yellow), buttons / 2) << "the floating bar shows no buttons";
}

TEST_P(FrameBarsTest, AtADisplayScaleOfTwoTheStoredPlacementComesBackAsItWas) {
  Env()["QT_SCALE_FACTOR"] = "2";
  std::optional<Box> first;
  for (int run = 0; run < 3; ++run) {
    ASSERT_TRUE(StartProgram());
    const auto main = MainWindow();
    ASSERT_TRUE(main);
    if (!first) first = main->box;
    EXPECT_EQ(main->box.w, first->w) << "start " << run + 1;
    EXPECT_EQ(main->box.h, first->h) << "start " << run + 1;
    EXPECT_EQ(main->box.x, first->x) << "start " << run + 1;
    EXPECT_EQ(main->box.y, first->y) << "start " << run + 1;
    EXPECT_TRUE(x().Screen().Contains(main->frame)) << "start " << run + 1;
    Step("start " + std::to_string(run + 1));
    // File > Exit: the program ends and stores where its window was.
    x().Key("alt+f");
    x().Key("x");
    ASSERT_EQ(program()->WaitForExit(15000), 0) << "File > Exit did not end the program";
  }
}

E2E_ON_BOTH_DESKTOPS(FrameBarsTest);

// The windows the program shows first, on a bare display and under a window manager.
class StartWindowsTest : public E2eDesktopTest {};

TEST_P(StartWindowsTest, TheStartLogoShowsItsPictureAtOnceAndStaysAboveTheMainWindow) {
  ASSERT_TRUE(StartProgram({Sample()}, false));
  std::optional<XWindow> logo;
  ASSERT_TRUE(XSession::WaitUntil([&] { return (logo = LogoWindow()).has_value(); }, 20000)) << "no start logo";
  // The logo is a blue picture; the main window below it is grey, white and black there, and a
  // window not painted yet is black.
  const auto shown = [&](const Shot& shot) {
    return shot.Count(logo->box, [](Rgb c) { return Blue(c) > Red(c) + 30; }) > logo->box.w * logo->box.h * 6 / 10;
  };
  // Its picture shows before the program goes on to its main window (it stayed black until the
  // main window's first paint).
  bool mainFirst = false;
  ASSERT_TRUE(XSession::WaitUntil([&] {
    mainFirst = mainFirst || x().FindWindow("KEDRUS Rodizora").has_value();
    return shown(x().Grab(logo->box));
  }, 10000)) << "the logo shows no picture";
  StepNow("logo");
  EXPECT_FALSE(mainFirst) << "the main window came before the logo's picture";
  // From then to the logo's end, about two seconds, the screen is sampled as fast as it can be:
  // the logo stays above the main window all along.
  int samples = 0, logoOnTop = 0;
  while ((logo = LogoWindow())) {
    const auto main = x().FindWindow("KEDRUS Rodizora");
    if (!main || !main->box.Contains(logo->box)) continue;
    const Shot shot = x().Grab(logo->box);
    // Taken down while the shot was taken: that one tells nothing.
    if (!LogoWindow()) break;
    ++samples;
    if (shown(shot)) ++logoOnTop;
    else StepNow("logo covered");
    if (samples == 1) StepNow("logo over the main window");
  }
  EXPECT_GE(samples, 3) << "the logo was not seen over the main window";
  EXPECT_EQ(logoOnTop, samples) << "the logo was covered";
  EXPECT_TRUE(XSession::WaitUntil([&] { return !LogoWindow(); }, 5000)) << "the logo stayed up";
  Step("logo gone");
}

E2E_ON_BOTH_DESKTOPS(StartWindowsTest);

}  // namespace
}  // namespace e2e
