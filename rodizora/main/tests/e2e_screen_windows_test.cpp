// Windows over windows, with a window manager and without one: the document chosen from the
// Window menu while another is maximised is the one drawn; the knob's dial panel is a bare
// popup below the knob, its value left in view; the "Reference Point" dialog shows its whole
// title.
#include <optional>
#include <string>

#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

// Whether a title bar of the window manager's above window shows its title cut: three dots in a
// row, each a blob of light pixels at most 3 pixels wide and high.
bool TitleCut(const Shot& shot, const XWindow& window) {
  const Box band{window.frame.x, window.frame.y, window.frame.w, window.box.y - window.frame.y};
  struct Blob {
    int x0, x1, top, bottom;
  };
  std::vector<Blob> blobs;
  for (int x = band.x; x < band.Right(); ++x) {
    int top = band.Bottom(), bottom = band.y - 1;
    for (int y = band.y; y < band.Bottom(); ++y)
      if (Light(shot.At(x, y), 200)) top = std::min(top, y), bottom = std::max(bottom, y);
    if (bottom < top) continue;
    if (!blobs.empty() && blobs.back().x1 == x - 1) {
      Blob& b = blobs.back();
      b.x1 = x, b.top = std::min(b.top, top), b.bottom = std::max(b.bottom, bottom);
    } else {
      blobs.push_back({x, x, top, bottom});
    }
  }
  int dots = 0;
  for (const Blob& b : blobs) {
    const bool dot = b.x1 - b.x0 < 3 && b.bottom - b.top < 3;
    dots = dot ? dots + 1 : 0;
    if (dots == 3) return true;
  }
  return false;
}

class ScreenWindowsTest : public E2eDesktopTest {};

TEST_P(ScreenWindowsTest, TheDocumentChosenWhileAnotherIsMaximisedIsTheOneDrawn) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Shot sample = Step("sample");
  const std::int64_t trace = sample.CountDark(ContentArea(sample, *main));
  ASSERT_GT(trace, 10000) << "no trace on the sample's page";

  // File > New by its key: an empty page in a window of its own, which a double-click on its
  // caption maximises.
  const Box status = StatusLine(sample, *main);
  x().Move(status.Right() - 30, status.CenterY());
  x().Key("ctrl+n");
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab().CountDark(ContentArea(sample, *main)) < trace / 4; }, 10000))
      << "Ctrl+N showed no new page";
  const Shot page = Step("new page");
  const Box area = ContentArea(page, *main);
  const Box caption = Caption(page, area, kActiveCaption);
  ASSERT_GT(caption.w, 0);
  x().DoubleClick(area.CenterX(), caption.CenterY());
  ASSERT_TRUE(XSession::WaitUntil([&] { return !CaptionRow(x().Grab(area), area); }, 10000)) << "the page did not maximise";
  Step("new page maximised");

  // Window > 1, the sample's window: it is maximised in its turn and drawn whole, trace and all;
  // no window is drawn over it.
  x().Key("alt+w");
  const std::optional<XWindow> menu = WaitForPopup(x(), {});
  ASSERT_TRUE(menu) << "Window shows no menu";
  x().Key("1");
  ASSERT_TRUE(x().WaitForGone(*menu));
  ASSERT_TRUE(x().WaitForWindow("ethyl_acetate_fid.dx - KEDRUS", 10000)) << "the sample's window did not become active";
  ASSERT_TRUE(WaitForIdle());
  const Shot chosen = Step("sample chosen");
  const Box now = ContentArea(chosen, *main);
  EXPECT_GT(chosen.CountDark(now), trace * 7 / 10) << "the sample's page is covered";
  EXPECT_FALSE(CaptionRow(chosen, now)) << "a window's caption is drawn over the maximised page";
}

TEST_P(ScreenWindowsTest, TheKnobsDialPanelIsABarePopupBelowTheKnobLeavingItsValueInView) {
  const std::optional<XWindow> main = StartActive({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  const std::vector<Box> knobs = FirstLine(SunkenBoxes(LastShot(), DockedBars(LastShot(), *main)));
  ASSERT_FALSE(knobs.empty()) << "no knob on the bars";
  const Box knob = knobs.front();
  const std::vector<XWindow> stack = x().Stack();
  x().Click(knob.CenterX(), knob.CenterY());
  const std::optional<XWindow> panel = WaitForPopup(x(), stack);
  ASSERT_TRUE(panel) << "the knob opened no dial panel";
  const Shot shot = Step("dial panel");
  // No title bar or frame: the window is all panel, and it lies below the knob.
  EXPECT_EQ(panel->frame.y, panel->box.y) << "the panel has a title bar";
  EXPECT_EQ(panel->frame.w, panel->box.w) << "the panel has a frame";
  EXPECT_FALSE(panel->frame.Intersects(knob)) << "the panel covers the knob";
  EXPECT_GE(panel->box.y, knob.y + knob.h - 4);
  // The knob's value still shows.
  EXPECT_GT(shot.CountDark(knob.Inset(3)), 30);
}

TEST_P(ScreenWindowsTest, TheReferencePointDialogShowsItsWholeTitle) {
  const std::string sample = SampleCopy();
  const std::optional<XWindow> main = StartActive({sample, "-PROCESS", "EM;FT;AP"});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  // Spectrum View > Picking, a click in the plot (the first cursor), then Ctrl+G.
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Picking"), "");
  const Box plot = ContentArea(Step("picking"), *main);
  x().Click(plot.CenterX(), plot.y + plot.h / 3);
  ASSERT_TRUE(WaitForIdle());
  x().Key("ctrl+g");
  const std::optional<XWindow> dialog = x().WaitForWindow("Reference Point", 10000);
  ASSERT_TRUE(dialog) << "Ctrl+G opened no Reference Point dialog";
  ASSERT_TRUE(x().WaitForFocus("Reference Point"));
  const Shot shot = Step("reference point");
  if (UnderWindowManager()) {
    EXPECT_FALSE(TitleCut(shot, *dialog)) << "the title is cut";
  }
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForGone(*dialog));
}

E2E_ON_BOTH_DESKTOPS(ScreenWindowsTest);

}  // namespace
}  // namespace e2e
