// The spectrum active in place, as a person works with it: a double-click activates it, its bars
// and menus come and go with it, its commands reach it and its plot follows them on the screen.
// Its popups and the keys' way to it are the window manager's business too: the cases run on
// both desktops.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_menus.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

// The parts of the main window a case looks at, found on a screenshot.
struct Layout {
  std::vector<Box> menuItems;  // the menu bar's items, left to right
  Box content;                 // below the bars and above the status line: the document windows
};

Layout Find(const Shot& shot, const XWindow& main) {
  const std::optional<MenuBarView> bar = MenuBarOf(shot, main);
  return {bar ? bar->items : std::vector<Box>{}, ContentArea(shot, main)};
}

class InPlaceTest : public E2eDesktopTest {
 protected:
  // The menu bar's sizes: the document's, and with the spectrum's menus merged in.
  const std::size_t documentItems_ = MenuBarItemsWith("Window");
  const std::size_t mergedItems_ = MenuBarItemsWith("Process");

  // Maximises the active document window by a double-click on its caption (so that it keeps
  // the whole area the control's bars leave); false when it has no caption to click.
  bool MaximiseDocument(const XWindow& main) {
    const Shot& shot = Step("before maximising");
    const Box content = Find(shot, main).content;
    const Box caption = Caption(shot, content, kActiveCaption);
    if (caption.w <= 0) return false;
    x().DoubleClick(caption.x + caption.w / 3, caption.CenterY());
    return XSession::WaitUntil([&] { return Caption(x().Grab(content), content, kActiveCaption).w == 0; }, 10000);
  }

  // Starts on the sample and answers the main window with the page drawn.
  std::optional<XWindow> OpenSample() {
    if (!StartProgram({Sample()})) return std::nullopt;
    return MainWindow();
  }

  // The entry of a menu opened with Alt and its letter, chosen by a click on its row; the
  // pointer rests on the status line first, where the keys go to the main window and no item of
  // the menu shows highlighted.
  bool Choose(const XWindow& main, const std::string& popup, const std::string& item) {
    const Box status = StatusLine(x().Grab(main.box), main);
    x().Move(status.Right() - 30, status.CenterY());
    const std::string failed = ChooseFromMenu(main, popup, item, MenuBy::Keys);
    EXPECT_TRUE(failed.empty()) << failed;
    return failed.empty();
  }

  // Double-clicks the middle of the trace on the page and waits for the spectrum to be active:
  // answers the window's parts as they are then.
  std::optional<Layout> DoubleClickTheSpectrum(const XWindow& main, const Shot& pageShot, const Layout& page) {
    const auto [cx, cy] = DarkCentre(pageShot, page.content);
    if (!ActivateSpectrum(main, cx, cy)) return std::nullopt;
    return Find(Step("active"), main);
  }

  // Titles of the viewable titled windows other than the main window, once the program is idle.
  std::vector<std::string> OtherWindows() const {
    EXPECT_TRUE(WaitForIdle());
    std::vector<std::string> titles;
    for (const XWindow& w : x().Windows())
      if (w.viewable && w.title.find("KEDRUS Rodizora") == std::string::npos) titles.push_back(w.title);
    return titles;
  }
};

TEST_P(InPlaceTest, ADoubleClickActivatesTheSpectrumWhichStaysOnScreenUnderOneMenuBar) {
  const std::optional<XWindow> main = OpenSample();
  ASSERT_TRUE(main);
  const Layout page = Find(Step("page"), *main);
  ASSERT_EQ(page.menuItems.size(), documentItems_);
  const std::int64_t traceBefore = LastShot().CountDark(page.content);
  ASSERT_GT(traceBefore, 500);

  const Shot pageShot = LastShot();
  const std::optional<Layout> activated = DoubleClickTheSpectrum(*main, pageShot, page);
  ASSERT_TRUE(activated) << "the double-click activated nothing";
  const Layout& active = *activated;
  // One menu bar with the merged menus; the control's bars above the document windows (in lines
  // as wide as the frame, so the windows move down by little), which still show the plot.
  EXPECT_EQ(active.menuItems.size(), mergedItems_);
  EXPECT_EQ(active.menuItems.front().x, page.menuItems.front().x);
  EXPECT_GT(active.content.y, page.content.y);
  EXPECT_GE(LastShot().CountDark(active.content), traceBefore * 6 / 10);
  // The bars start right below the menu bar (the standard bar's row is theirs while it hides).
  const std::optional<MenuBarView> bar = MenuBarOf(LastShot(), *main);
  ASSERT_TRUE(bar);
  EXPECT_GT(LastShot().CountDark({main->box.x, bar->band.Bottom() + 2, main->box.w, 20}), 50);

  // Escape gives the frame its menu, toolbar and area back.
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, documentItems_));
  const Layout back = Find(Step("escape"), *main);
  EXPECT_EQ(back.content.y, page.content.y);
  EXPECT_GE(LastShot().CountDark(back.content), traceBefore * 6 / 10);

  // A click on the page outside the item deactivates as well.
  const std::optional<Layout> again = DoubleClickTheSpectrum(*main, pageShot, page);
  ASSERT_TRUE(again) << "the second double-click activated nothing";
  const auto ground = PointOfColour(LastShot(), again->content, kPageGround);
  ASSERT_TRUE(ground) << "no page ground to click on";
  x().Click(ground->first, ground->second);
  EXPECT_TRUE(WaitForMenuBar(x(), *main, documentItems_));
  EXPECT_EQ(Find(Step("clicked outside"), *main).content.y, page.content.y);
}

TEST_P(InPlaceTest, TheSpectrumsMenuCommandsReachItAndOpenNothingOfTheMainProgram) {
  const std::optional<XWindow> main = OpenSample();
  ASSERT_TRUE(main);
  const Layout page = Find(Step("page"), *main);
  const std::optional<Layout> activated = DoubleClickTheSpectrum(*main, LastShot(), page);
  ASSERT_TRUE(activated) << "the double-click activated nothing";
  const Layout& active = *activated;

  // Spectrum View > FID: the control shows its FID (the main program's numbers would export a
  // metafile through a file dialog).
  ASSERT_TRUE(Choose(*main, "Spectrum View", "FID"));
  EXPECT_EQ(OtherWindows(), std::vector<std::string>{});
  const std::size_t bars = Grippers(Step("fid chosen"), main->box).size();

  // Spectrum View > Spectrum Control hides the control's spectrum bar (the main program's
  // numbers would print): its gripper goes, the other bars keep their places in their lines
  // (no line grows), and the document windows stay below them.
  ASSERT_TRUE(Choose(*main, "Spectrum View", "Spectrum Control"));
  ASSERT_TRUE(x().WaitUntil([&] { return Grippers(x().Grab(main->box), main->box).size() == bars - 1; }, 10000))
      << "the spectrum bar did not go";
  const Layout fewer = Find(Step("spectrum bar hidden"), *main);
  EXPECT_LE(fewer.content.y, active.content.y);
  EXPECT_GT(fewer.content.y, page.content.y);
  EXPECT_EQ(OtherWindows(), std::vector<std::string>{});
}

TEST_P(InPlaceTest, TransformZoomAndPhaseKnobRedrawTheActivePlotAtOnceAndThePageKeepsTheResult) {
  const std::optional<XWindow> main = OpenSample();
  ASSERT_TRUE(main);
  ASSERT_TRUE(MaximiseDocument(*main));
  const Shot fid = Step("page");
  const Layout page = Find(fid, *main);
  const std::optional<Layout> activated = DoubleClickTheSpectrum(*main, fid, page);
  ASSERT_TRUE(activated) << "the double-click activated nothing";
  const Layout& active = *activated;

  // Process > Fourier Transform: the dense start of the FID leaves the corner of the page.
  Shot before = LastShot();
  ASSERT_TRUE(Choose(*main, "Process", "Fourier Transform"));
  EXPECT_TRUE(x().WaitForChange(before, active.content, 2000));
  Step("transformed");

  // The full view shows the whole spectrum; the item stays active.
  ASSERT_TRUE(Choose(*main, "View", "Spectum"));
  ASSERT_TRUE(WaitForIdle());
  const Layout full = Find(Step("full view"), *main);
  ASSERT_EQ(full.menuItems.size(), mergedItems_);
  const Box plot = full.content;
  EXPECT_GT(LastShot().CountDark(plot), 300);

  // A step of the phase knob, the first control of the phase bar (the third gripper: after the
  // menu bar's and the spectrum bar's): the right arrow of its dial panel.
  before = LastShot();
  const std::vector<Box> grippers = Grippers(before, main->box);
  ASSERT_GE(grippers.size(), 3u) << "no phase bar";
  const Box& phase = grippers[2];
  const std::vector<Box> controls = Words(before, {phase.Right(), phase.y, main->box.w / 4, phase.h}, 10);
  ASSERT_FALSE(controls.empty()) << "the phase bar shows no knob";
  const std::vector<XWindow> stack = x().Stack();
  x().Click(controls.front().CenterX(), controls.front().CenterY());
  const std::optional<XWindow> panel = WaitForPopup(x(), stack);
  ASSERT_TRUE(panel) << "no dial panel";
  // A popup of its own, without a frame (a window manager gave it a title bar over the knob).
  EXPECT_TRUE(panel->frame.x == panel->box.x && panel->frame.y == panel->box.y && panel->frame.h == panel->box.h)
      << "the dial panel is framed";
  const Shot dial = x().GrabSettled(panel->box);
  Step("dial panel");
  // Its middle row: the left arrow, the dial, the right arrow.
  const std::vector<Box> parts = Words(dial, {panel->box.x, panel->box.CenterY() - 2, panel->box.w, 5}, 3);
  ASSERT_GE(parts.size(), 2u) << "the dial panel shows no arrows";
  x().Click(parts.back().CenterX(), parts.back().CenterY());
  EXPECT_TRUE(x().WaitForChange(before, plot, 500));
  Step("phase stepped");
  const Box status = StatusLine(before, *main);
  x().Move(status.Right() - 30, status.CenterY());
  EXPECT_TRUE(x().WaitForGone(*panel, 5000));

  // Spectrum View > Zoom In.
  ASSERT_TRUE(WaitForIdle());
  before = Step("panel closed");
  ASSERT_TRUE(Choose(*main, "Spectrum View", "Zoom In"));
  EXPECT_TRUE(x().WaitForChange(before, plot, 500));
  Step("zoomed");

  // Back in the page layout the item is no longer active, and the page shows the processed
  // spectrum, not the FID it showed first.
  ASSERT_TRUE(Choose(*main, "View", "Page Layout"));
  ASSERT_TRUE(WaitForMenuBar(x(), *main, documentItems_));
  ASSERT_TRUE(WaitForIdle());
  const Shot& after = Step("page with the spectrum");
  EXPECT_GT(after.CountDifferent(fid, page.content), 2000);
  EXPECT_GT(after.CountDark(page.content), 100);
}

TEST_P(InPlaceTest, TheFullViewKeepsItsWayBackToThePageLayout) {
  const std::optional<XWindow> main = OpenSample();
  ASSERT_TRUE(main);
  const Layout page = Find(Step("page"), *main);
  ASSERT_GT(LastShot().CountColour(page.content, kPageGround), 1000);

  // View > Spectrum: the spectrum fills its window, active, with the merged menus.
  ASSERT_TRUE(Choose(*main, "View", "Spectum"));
  ASSERT_TRUE(WaitForMenuBar(x(), *main, mergedItems_));
  const Layout full = Find(Step("full view"), *main);
  EXPECT_GT(full.content.y, page.content.y);
  EXPECT_LT(LastShot().CountColour(full.content, kPageGround), 100);
  EXPECT_GT(LastShot().CountDark(full.content), 500);

  // View > Page Layout from the merged menu: the page and the frame's own menu come back.
  ASSERT_TRUE(Choose(*main, "View", "Page Layout"));
  ASSERT_TRUE(WaitForMenuBar(x(), *main, documentItems_));
  const Layout back = Find(Step("page layout"), *main);
  EXPECT_EQ(back.content.y, page.content.y);
  EXPECT_GT(LastShot().CountColour(back.content, kPageGround), 1000);

  // In the full view again, Escape gives the frame its own menu and toolbar while the spectrum
  // keeps filling its window; the page layout is one choice away.
  ASSERT_TRUE(Choose(*main, "View", "Spectum"));
  ASSERT_TRUE(WaitForMenuBar(x(), *main, mergedItems_));
  Step("full view again");
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, documentItems_));
  const Layout inactive = Find(Step("escape in the full view"), *main);
  EXPECT_EQ(inactive.content.y, page.content.y);
  EXPECT_LT(LastShot().CountColour(inactive.content, kPageGround), 100);
  EXPECT_GT(LastShot().CountDark(inactive.content), 500);
  ASSERT_TRUE(Choose(*main, "View", "Page Layout"));
  ASSERT_TRUE(x().WaitUntil([&] { return x().Grab().CountColour(page.content, kPageGround) > 1000; }, 10000));
  Step("page layout again");
}

TEST_P(InPlaceTest, TheActiveSpectrumsKeysGoToItAndThePagesOtherKeysToThePage) {
  const std::string copy = SampleCopy();
  const auto written = std::filesystem::last_write_time(copy);
  ASSERT_TRUE(StartProgram({copy}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Layout page = Find(Step("page"), *main);
  const std::optional<Layout> activated = DoubleClickTheSpectrum(*main, LastShot(), page);
  ASSERT_TRUE(activated) << "the double-click activated nothing";
  const Layout& active = *activated;

  // Ctrl+Up is the control's (the plot moves up); Ctrl+S is the control's too (the sums of its
  // integrals), before the page's save: nothing is written and no dialog opens.
  const Shot before = LastShot();
  x().Key("ctrl+Up");
  EXPECT_TRUE(x().WaitForChange(before, active.content, 500));
  Step("moved up");
  x().Key("ctrl+s");
  EXPECT_EQ(OtherWindows(), std::vector<std::string>{});
  EXPECT_EQ(std::filesystem::last_write_time(copy), written);
  Step("ctrl s");

  // Ctrl+P is the page's alone: its Print dialog, which Escape closes; the spectrum stays active.
  x().Key("ctrl+p");
  ASSERT_TRUE(x().WaitForWindow("Print", 10000)) << "Ctrl+P opened no print dialog";
  Step("print dialog");
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow("Print", 10000));
  EXPECT_EQ(Find(Step("print cancelled"), *main).menuItems.size(), mergedItems_);
}

E2E_ON_BOTH_DESKTOPS(InPlaceTest);

}  // namespace
}  // namespace e2e
