// Nothing a chemist did is lost: a page whose spectrum was processed asks before it closes (its
// window's close button, File > Close, Exit), where Cancel keeps it, No drops the change and Yes
// saves it; a processed, baseline-corrected, calibrated and integrated page saved as a workspace
// opens again showing exactly what it showed.
#include <filesystem>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_menus.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kWhite = 0xFFFFFF;

// The page (its white) in the document windows, and its upper part, where the spectrum's plot
// lies above the parameters table.
Box PageOf(const Shot& shot, const XWindow& main) { return WhiteArea(shot, ContentArea(shot, main)); }
Box PlotOf(const Shot& shot, const XWindow& main) {
  const Box page = PageOf(shot, main);
  return {page.x, page.y, page.w, page.h * 4 / 5};
}

// A point on the highest line of a spectrum's trace inside area: the longest black run down a
// column with white on both sides (a line of the trace, not a text or a border), a little below
// its top.
std::optional<std::pair<int, int>> HighestLine(const Shot& shot, const Box& area) {
  int bestX = -1, bestTop = 0, bestLength = 0;
  for (int x = area.x + 4; x < area.Right() - 4; ++x)
    for (const auto& [top, end] : Runs(area.y, area.Bottom(), 0, [&](int y) { return shot.At(x, y) == 0; })) {
      const int middle = (top + end) / 2;
      const bool inPlot = shot.At(x - 4, middle) == kWhite && shot.At(x + 4, middle) == kWhite;
      if (inPlot && end - top > bestLength) bestX = x, bestTop = top, bestLength = end - top;
    }
  if (bestLength < 100) return std::nullopt;
  return std::make_pair(bestX, bestTop + 20);
}

class KeepWorkTest : public E2eTest {
 protected:
  // A copy of the aspirin experiment (a Bruker folder of a proton FID) in the home folder.
  std::string AspirinCopy() const {
    const std::string to = SandboxDir() + "/home/aspirin-1h";
    fs::copy(std::string(E2E_REAL_DATA) + "/aspirin-1h", to, fs::copy_options::recursive);
    return to;
  }
  // Double-clicks the page's trace and waits until the spectrum is active in place.
  bool Activate(const XWindow& main) {
    const Shot page = x().GrabSettled(x().Screen());
    const auto [cx, cy] = DarkCentre(page, PageOf(page, main));
    return ActivateSpectrum(main, cx, cy);
  }
  // Clicks into the active spectrum's console, types a line there and waits until its plot has
  // changed and the program is idle again (the processing of a large spectrum takes a while
  // under the sanitizers).
  bool Console(const XWindow& main, const std::string& commands) {
    const Shot before = x().GrabSettled(main.box);
    if (!ClickConsole(main)) return false;
    x().Type(commands);
    x().Key("Return");
    const bool changed = x().WaitForChange(before, main.box, 2000, 60000) && WaitForIdle(60000);
    Step("console: " + commands);
    return changed;
  }
  // Escape gives the page back.
  bool GiveBack(const XWindow& main) {
    x().Key("Escape");
    return WaitForMenuBar(x(), main, MenuBarItemsWith("Window"));
  }
  // A click on the ground beside the page: the item is no longer chosen (its frame and handles
  // go). Answers the page as it shows then.
  std::optional<Shot> ChooseNothing(const XWindow& main, const std::string& step) {
    const Shot chosen = x().GrabSettled(x().Screen());
    const auto ground = PointOfColour(chosen, ContentArea(chosen, main), kPageGround);
    if (!ground) return std::nullopt;
    x().Click(ground->first, ground->second);
    if (!x().WaitForChange(chosen, PageOf(chosen, main), 8)) return std::nullopt;
    return Step(step);
  }
  // Answers the question by its button (0 Yes, 1 No, 2 Cancel); false when it shows no three.
  bool Answer(const XWindow& question, std::size_t button, const std::string& step) {
    const std::vector<Box> buttons = PushButtons(x().GrabSettled(question.box), question.box);
    Step(step);
    if (buttons.size() != 3) return false;
    x().Click(buttons[button].CenterX(), buttons[button].CenterY());
    return x().WaitForGone(question);
  }
};

TEST_F(KeepWorkTest, ClosingAProcessedPageAsksCancelKeepsItAndNoDropsTheChange) {
  const std::string file = AspirinCopy();
  ASSERT_TRUE(StartProgram({file}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot fid = Step("opened");
  const Box page = PageOf(fid, *main);
  ASSERT_TRUE(Activate(*main)) << "the double-click activated nothing";
  ASSERT_TRUE(Console(*main, "EM;FT;AP")) << "the console's processing changed nothing";
  ASSERT_TRUE(GiveBack(*main));
  const Shot processed = Step("processed");
  const Box caption = Caption(processed, main->box, kActiveCaption);
  ASSERT_GT(caption.w, 0) << "no document window";
  ASSERT_GT(processed.CountDifferent(fid, page), 2000) << "the page does not show the processing";

  // The document window's close button, the last of what its caption shows (runs of other
  // colours across its middle: the title's letters, then its three buttons): the question;
  // Cancel keeps the window with the processed spectrum.
  const int row = caption.CenterY();
  const auto shown = Runs(caption.x, caption.Right(), 0, [&](int x) { return processed.At(x, row) != kActiveCaption; });
  ASSERT_FALSE(shown.empty()) << "the document window's caption shows no buttons";
  x().Click((shown.back().first + shown.back().second) / 2, row);
  auto question = WaitForQuestion(x());
  ASSERT_TRUE(question) << "closing the processed page asked nothing";
  ASSERT_TRUE(Answer(*question, 2, "save changes?"));
  ASSERT_TRUE(WaitForIdle());
  const Shot kept = Step("cancelled");
  EXPECT_GT(Caption(kept, main->box, kActiveCaption).w, 0) << "Cancel closed the window";
  EXPECT_EQ(kept.CountDifferent(processed, page), 0) << "Cancel changed the page";

  // File > Close asks too; No closes the window.
  ASSERT_EQ(ChooseFromMenu(*main, "File", "Close"), "");
  question = WaitForQuestion(x());
  ASSERT_TRUE(question) << "File > Close asked nothing";
  ASSERT_TRUE(Answer(*question, 1, "save changes? again"));
  const auto closed = [&] { return Caption(x().Grab(main->box), main->box, kActiveCaption).w == 0; };
  ASSERT_TRUE(XSession::WaitUntil(closed, 10000)) << "No kept the window";
  Step("closed");

  // The change is gone: the experiment opens again as its FID.
  ASSERT_TRUE(StartProgram({file}));
  const auto again = MainWindow();
  ASSERT_TRUE(again);
  const Shot reopened = Step("reopened");
  EXPECT_EQ(reopened.CountDifferent(fid, page), 0) << "the dropped processing was kept";
}

// Two changed pages, the program ended by File > Exit: it asks for each in turn. No drops the
// first page's change; Yes saves the second through Save As, and the program ends.
TEST_F(KeepWorkTest, ExitAsksForEveryChangedPageAndYesKeepsTheChange) {
  ASSERT_TRUE(StartProgram({AspirinCopy()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(Activate(*main)) << "the double-click activated nothing";
  ASSERT_TRUE(Console(*main, "EM;FT;AP")) << "the console's processing changed nothing";
  ASSERT_TRUE(GiveBack(*main));
  const auto processed = ChooseNothing(*main, "processed");
  ASSERT_TRUE(processed) << "a click beside the page left the item chosen";
  // The processed spectrum copied onto a new page: a second changed page.
  const Box page = PageOf(*processed, *main);
  const auto [tx, ty] = DarkCentre(*processed, page);
  x().Click(tx, ty);
  x().Key("ctrl+c");
  x().Key("ctrl+n");
  ASSERT_TRUE(x().WaitForWindow("Page1")) << "Ctrl+N made no page";
  const Shot empty = x().GrabSettled(x().Screen());
  x().Key("ctrl+v");
  ASSERT_TRUE(x().WaitForChange(empty, ContentArea(empty, *main), 2000)) << "nothing was pasted";
  ASSERT_TRUE(WaitForIdle());
  Step("pasted on a new page");

  ASSERT_EQ(ChooseFromMenu(*main, "File", "Exit"), "");
  auto question = WaitForQuestion(x());
  ASSERT_TRUE(question) << "Exit asked nothing";
  ASSERT_TRUE(Answer(*question, 1, "the first page's question"));
  question = WaitForQuestion(x());
  ASSERT_TRUE(question) << "Exit did not ask for the second page";
  ASSERT_TRUE(Answer(*question, 0, "the second page's question"));
  const auto save = x().WaitForWindow("Save");
  ASSERT_TRUE(save) << "Yes saved without asking for a name";
  // The dialog comes up with the keyboard in its name field.
  ASSERT_TRUE(WaitForIdle());
  x().Key("ctrl+a");
  x().Type("pasted");
  Step("named");
  x().Key("Return");
  EXPECT_EQ(WaitForProgramEnd(20000), 0) << "the program did not end once the page was saved";
  const std::string workspace = SandboxDir() + "/home/pasted";
  ASSERT_TRUE(fs::exists(workspace + "/core")) << "Yes saved nothing";

  // The saved page shows the processed spectrum as the first page showed it (in a window at the
  // same place).
  ASSERT_TRUE(StartProgram({workspace}));
  const auto again = MainWindow();
  ASSERT_TRUE(again);
  const Shot reopened = Step("saved page reopened");
  EXPECT_EQ(reopened.CountDifferent(*processed, PlotOf(*processed, *main)), 0) << "the saved page lost the processing";
}

// The chemist's whole work on a page: transformed and phased, baseline points chosen and the
// baseline corrected, integrated with the integrals normalised, peaks picked, calibrated on the
// highest line. Saved as a workspace and opened again, the page shows the same integrals, peaks,
// baseline and axis, pixel for pixel.
TEST_F(KeepWorkTest, AProcessedCalibratedPageSavedAsAWorkspaceOpensShowingTheSame) {
  ASSERT_TRUE(StartProgram({AspirinCopy()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(Activate(*main)) << "the double-click activated nothing";
  ASSERT_TRUE(Console(*main, "EM;FT;AP;ASP;BC;AI;NI;APP")) << "the console's processing changed nothing";
  // Spectrum View > Picking, a click on the highest line, Calibrate (Ctrl+G) at 2 ppm.
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Picking"), "");
  const Shot picking = Step("picking");
  const auto line = HighestLine(picking, ContentArea(picking, *main));
  ASSERT_TRUE(line) << "no line to pick";
  x().Click(line->first, line->second);
  x().Key("ctrl+g");
  const auto reference = x().WaitForWindow("Reference", 10000);
  ASSERT_TRUE(reference) << "Ctrl+G opened no reference point dialog";
  x().GrabSettled(reference->box);
  Step("reference point");
  const Shot uncalibrated = x().GrabSettled(main->box);
  x().Type("2.000");  // over the line's ppm, which the dialog shows chosen
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*reference));
  ASSERT_TRUE(x().WaitForChange(uncalibrated, ContentArea(uncalibrated, *main), 200)) << "the calibration moved nothing";
  ASSERT_TRUE(GiveBack(*main));
  const auto worked = ChooseNothing(*main, "calibrated");
  ASSERT_TRUE(worked) << "a click beside the page left the item chosen";
  const auto again = SaveAsWorkspaceAndReopen("work");
  ASSERT_TRUE(again);
  const Shot reopened = Step("reopened");
  EXPECT_EQ(reopened.CountDifferent(*worked, PlotOf(*worked, *main)), 0) << "the reopened page shows otherwise";
}

}  // namespace
}  // namespace e2e
