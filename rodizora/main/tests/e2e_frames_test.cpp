// The main window and the document windows as a person meets them: large enough on a first
// start to show a page, document windows with their caption buttons, and the start logo above
// everything while the program starts.
#include "rodizora/main/tests/e2e.h"

namespace e2e {
namespace {

constexpr Rgb kActiveCaption = 0x0A246A;  // the classic scheme's active caption
constexpr Rgb kWorkspace = 0x808080;      // the area around the page

// The columns right of the rightmost dark pixel inside box.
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
  const Box below{main->box.x + 8, main->box.y + 120, main->box.w - 16, main->box.h - 160};
  const int traceEnd = RightmostDark(shot, below);
  EXPECT_GT(traceEnd, below.x + below.w / 2) << "the trace is missing or cut short";
  const Box right{traceEnd + 1, below.y, below.Right() - traceEnd - 1, below.h};
  EXPECT_GT(shot.CountColour(right, kWorkspace), 2000) << "the page runs past the window's right edge";
  const Box bottom{below.x, below.Bottom() - 60, below.w, 60};
  EXPECT_GT(shot.CountColour(bottom, kWorkspace), 2000) << "the page runs past the window's bottom";
  // The active document window's caption.
  const Box windows{main->box.x, main->box.y + 60, main->box.w, main->box.h - 60};
  EXPECT_GT(shot.CountColour(windows, kActiveCaption), 10000) << "no active document caption";
}

TEST_F(E2eTest, ADocumentWindowMaximisesAndRestoresByItsButtons) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot& before = Step("restored");
  const Box area{main->box.x, main->box.y + 60, main->box.w, main->box.h - 80};
  const std::int64_t caption = before.CountColour(area, kActiveCaption);
  ASSERT_GT(caption, 10000);
  // The maximise button: the middle one of three at the caption's right end. The caption is the
  // topmost row of the active caption colour.
  int captionY = -1, captionRight = -1;
  for (int y = area.y; y < area.Bottom() && captionY < 0; ++y)
    if (before.CountColour({area.x, y, area.w, 1}, kActiveCaption) > 200) captionY = y + 8;
  ASSERT_GE(captionY, 0);
  for (int xx = area.Right() - 1; xx > area.x && captionRight < 0; --xx)
    if (before.At(xx, captionY) == kActiveCaption) captionRight = xx;
  ASSERT_GT(captionRight, 0);
  x().Click(captionRight - 2 - 16 - 2 - 8, captionY);
  const Shot& maximised = Step("maximised");
  EXPECT_LT(maximised.CountColour(area, kActiveCaption), caption / 10) << "the caption stayed: not maximised";
  // The restore button now ends the menu bar: close, restore, minimise from its right end.
  const Box menuBar{main->box.x, main->box.y, main->box.w, 30};
  const int barRight = main->box.Right() - 4;
  x().Click(barRight - 18 - 9, menuBar.y + 14);
  const Shot& restored = Step("restored again");
  EXPECT_GT(restored.CountColour(area, kActiveCaption), caption / 2) << "the menu bar's restore button did not restore";
}

TEST_F(E2eTest, TheStatusLineSaysReadyAndGivesTheFlyByHelpOfButtonsAndMenuItems) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // The message pane: the status line's left part at the window's bottom.
  const Box pane{main->box.x + 2, main->box.Bottom() - 20, 300, 18};
  const Shot ready = Step("ready");
  const std::int64_t readyInk = ready.CountDark(pane);
  EXPECT_GT(readyInk, 30) << "no \"Ready\" in the status line";
  // The Open button: the second of the standard bar, below the menu bar.
  x().Move(main->box.x + 42, main->box.y + 44);
  XSession::WaitUntil([&] { return x().Grab(pane).CountDark(pane) > readyInk * 2; }, 3000);
  const Shot flyBy = Step("pointer on the open button");
  EXPECT_GT(flyBy.CountDark(pane), readyInk * 2) << "no fly-by help for the button";
  x().Move(main->box.CenterX(), main->box.CenterY());
  XSession::WaitUntil([&] { return x().Grab(pane).CountDifferent(ready, pane) == 0; }, 3000);
  EXPECT_EQ(Step("pointer away").CountDifferent(ready, pane), 0) << "\"Ready\" did not come back";
  // A menu item's help while the menu is open.
  x().Key("alt+f");
  x().Key("Down");
  const Shot& menu = Step("file menu item");
  EXPECT_GT(menu.CountDifferent(ready, pane), 20) << "no fly-by help for the menu item";
  x().Key("Escape");
  x().Key("Escape");
}

// The yellow of the toolbar's pictures (the open folder) in a band: nothing else is yellow.
std::int64_t Ink(const Shot& shot, const Box& band) {
  return shot.Count(band, [](Rgb c) { return Red(c) > 180 && Green(c) > 150 && Blue(c) < 90; });
}

TEST_F(E2eTest, TheToolbarDocksOnTheLeftEdgeAndFloatsWhenDragged) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // The standard bar is the second row below the menu bar; its gripper at its left end.
  const Box topBand{main->box.x + 10, main->box.y + 32, 400, 24};
  const Box leftBand{main->box.x, main->box.y + 60, 30, main->box.h - 100};
  const Shot docked = Step("docked at the top");
  const std::int64_t buttons = Ink(docked, topBand);
  ASSERT_GT(buttons, 10);
  const int gripX = main->box.x + 4, gripY = main->box.y + 44;
  x().Drag(gripX, gripY, main->box.x + 6, main->box.CenterY());
  const Shot left = Step("dragged to the left edge");
  EXPECT_LT(Ink(left, topBand), buttons / 4) << "the bar is still at the top";
  EXPECT_GT(Ink(left, leftBand), buttons / 2) << "the bar is not on the left";

  // Its gripper is now at its top end: find the first dark row of the left band.
  int top = -1;
  for (int y = leftBand.y; y < leftBand.Bottom() && top < 0; ++y)
    if (left.CountDark({leftBand.x + 4, y, 22, 1}, 90) > 3) top = y;
  ASSERT_GT(top, 0);
  const auto before = x().Stack().size();
  x().Drag(main->box.x + 12, top - 6, main->box.CenterX(), main->box.CenterY());
  EXPECT_TRUE(XSession::WaitUntil([&] { return x().Stack().size() > before; }, 5000)) << "no floating window";
  const Shot floating = Step("floated");
  EXPECT_LT(Ink(floating, leftBand), buttons / 4) << "the bar is still on the left";
  const XWindow mini = x().Stack().back();
  EXPECT_TRUE(main->box.Contains(mini.box));
  EXPECT_GT(Ink(floating, mini.box), buttons / 2) << "the floating bar shows no buttons";
}

TEST_F(E2eTest, AtADisplayScaleOfTwoTheStoredPlacementComesBackAsItWas) {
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
    EXPECT_TRUE(x().Screen().Contains(main->box)) << "start " << run + 1;
    Step("start " + std::to_string(run + 1));
    // File > Exit: the program ends and stores where its window was.
    x().Key("alt+f");
    x().Key("x");
    ASSERT_EQ(program()->WaitForExit(15000), 0) << "File > Exit did not end the program";
  }
}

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
