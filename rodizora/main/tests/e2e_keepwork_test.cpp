// Nothing a chemist did is lost: a page whose spectrum was processed asks before it closes (its
// window's close button, File > Close, Exit), where Cancel keeps it, No drops the change and Yes
// saves it; a processed, baseline-corrected, calibrated and integrated page saved as a workspace
// opens again showing exactly what it showed.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kMenuBand = 32;             // the owner-drawn menu bar's height
constexpr Rgb kActiveCaption = 0x0A246A;  // the active document window's caption
constexpr std::size_t kDocumentItems = 5, kMergedItems = 9;
// Menus of the bar and the rows of their entries (separators not counted): the page's File
// menu, first, with Close and Exit; the control's Spectrum View, the fifth of the merged bar,
// with Picking.
constexpr std::size_t kFileItem = 0, kSpectrumViewItem = 4;
constexpr int kRowClose = 2, kRowExit = 13, kRowPicking = 16;

bool Dark(Rgb c) { return Red(c) <= 80 && Green(c) <= 80 && Blue(c) <= 80; }

// The menu bar's items, as the columns of their texts: runs of text in the band, more than a
// blank apart.
std::vector<std::pair<int, int>> MenuItemColumns(const Shot& shot, const XWindow& main) {
  std::vector<std::pair<int, int>> items;
  for (int x = main.box.x + 8; x < main.box.Right() - 70; ++x) {
    bool ink = false;
    for (int y = main.box.y + 4; y < main.box.y + kMenuBand - 4 && !ink; ++y) ink = Dark(shot.At(x, y));
    if (!ink) continue;
    if (items.empty() || x - items.back().second > 7) items.push_back({x, x});
    items.back().second = x;
  }
  return items;
}
std::size_t MenuItems(const Shot& shot, const XWindow& main) { return MenuItemColumns(shot, main).size(); }

// The active document window's caption: its first row and the columns it spans; none when no
// document window shows one.
std::optional<Box> CaptionOf(const Shot& shot, const XWindow& main) {
  for (int y = main.box.y + kMenuBand; y < main.box.Bottom(); ++y) {
    int first = -1, last = -1;
    for (int x = main.box.x; x < main.box.Right(); ++x)
      if (shot.At(x, y) == kActiveCaption) {
        if (first < 0) first = x;
        last = x;
      }
    if (first >= 0 && last - first > 200) return Box{first, y, last - first + 1, 18};
  }
  return std::nullopt;
}

class KeepWorkTest : public E2eTest {
 protected:
  // A copy of the aspirin experiment (a Bruker folder of a proton FID) in the home folder.
  std::string AspirinCopy() const {
    const std::string to = SandboxDir() + "/home/aspirin-1h";
    fs::copy(std::string(E2E_REAL_DATA) + "/aspirin-1h", to, fs::copy_options::recursive);
    return to;
  }
  // The page area below the bars and above the status line.
  static Box PageArea(const XWindow& main) {
    return {main.box.x + 4, main.box.y + 120, main.box.w - 8, main.box.h - 150};
  }
  // Its upper part right of the ruler (where the pointer leaves a mark), where the spectrum's
  // plot lies above the parameters table.
  static Box PlotArea(const XWindow& main) {
    const Box page = PageArea(main);
    return {page.x + 40, page.y, page.w - 40, page.h * 4 / 5};
  }
  bool WaitForMenu(const XWindow& main, std::size_t items) const {
    return XSession::WaitUntil([&] { return MenuItems(x().Grab(), main) == items; }, 10000);
  }
  // Double-clicks the page's trace and waits until the spectrum is active in place.
  bool Activate(const XWindow& main) {
    const Shot page = x().GrabSettled(x().Screen());
    const Box area = PageArea(main);
    long long sx = 0, sy = 0, n = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
      for (int x = area.x; x < area.Right(); ++x)
        if (Dark(page.At(x, y))) sx += x, sy += y, ++n;
    if (n == 0) return false;
    x().DoubleClick(static_cast<int>(sx / n), static_cast<int>(sy / n));
    return WaitForMenu(main, kMergedItems);
  }
  // Types a line into the active spectrum's console and waits until its plot has changed and
  // the program is idle again (the processing of a large spectrum takes a while under the
  // sanitizers).
  bool Console(const XWindow& main, const std::string& commands) {
    const Shot before = x().GrabSettled(main.box);
    x().Type(commands);
    x().Key("Return");
    const bool changed = x().WaitForChange(before, main.box, 2000, 60000) && WaitForIdle(60000);
    Step("console: " + commands);
    return changed;
  }
  // Escape gives the page back.
  bool GiveBack(const XWindow& main) {
    x().Key("Escape");
    return WaitForMenu(main, kDocumentItems);
  }
  // Opens the menu bar's item'th menu by a click on its text and clicks its entry on text row
  // `row`.
  bool FromMenuRow(const XWindow& main, std::size_t item, int row) {
    const auto items = MenuItemColumns(x().GrabSettled(main.box), main);
    if (item >= items.size()) return false;
    const std::vector<XWindow> before = x().Stack();
    x().Click((items[item].first + items[item].second) / 2, main.box.y + kMenuBand / 2);
    const auto menu = WaitForPopup(x(), before);
    if (!menu) return false;
    const Shot shot = x().GrabSettled(menu->box);
    // Rows of text, enabled or not: runs of rows with ink that does not span the menu (a
    // separator does).
    const Rgb ground = shot.Dominant(menu->box.Inset(2));
    std::vector<int> rows;
    int start = -1;
    for (int y = menu->box.y + 2; y <= menu->box.Bottom() - 2; ++y) {
      const std::int64_t ink =
          shot.Count({menu->box.x + 20, y, menu->box.w - 40, 1}, [&](Rgb c) { return c != ground; });
      const bool text = ink > 0 && ink < (menu->box.w - 40) * 3 / 4;
      if (text && start < 0) start = y;
      if (!text && start >= 0) {
        if (y - start >= 5) rows.push_back((start + y) / 2);
        start = -1;
      }
    }
    if (row >= static_cast<int>(rows.size())) return false;
    x().Click(menu->box.x + 40, rows[static_cast<std::size_t>(row)]);
    return x().WaitForGone(*menu);
  }
  // A point on the highest line of the spectrum's trace: the longest black run down a column
  // with white on both sides (a line of the trace in the plot, not a text or a border), a
  // little below its top.
  static std::optional<std::pair<int, int>> HighestLine(const Shot& shot, const XWindow& main) {
    const Box area = PageArea(main);
    int bestX = -1, bestTop = 0, bestLength = 0;
    for (int x = area.x + 4; x < area.Right() - 4; ++x)
      for (int y = area.y; y < area.Bottom();) {
        int end = y;
        while (end < area.Bottom() && shot.At(x, end) == 0) ++end;
        const int middle = (y + end) / 2;
        const bool inPlot = shot.At(x - 4, middle) == 0xFFFFFF && shot.At(x + 4, middle) == 0xFFFFFF;
        if (inPlot && end - y > bestLength) bestX = x, bestTop = y, bestLength = end - y;
        y = end + 1;
      }
    if (bestLength < 100) return std::nullopt;
    return std::make_pair(bestX, bestTop + 20);
  }
  // The program's question: a message box whose caption is the program's name alone.
  std::optional<XWindow> WaitForQuestion() const {
    std::optional<XWindow> found;
    XSession::WaitUntil([&] {
      for (const XWindow& w : x().Windows())
        if (w.viewable && w.title == "KEDRUS Rodizora") found = w;
      return found.has_value();
    }, 10000);
    return found;
  }
};

TEST_F(KeepWorkTest, ClosingAProcessedPageAsksCancelKeepsItAndNoDropsTheChange) {
  const std::string file = AspirinCopy();
  ASSERT_TRUE(StartProgram({file}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot fid = Step("opened");
  ASSERT_TRUE(Activate(*main)) << "the double-click activated nothing";
  ASSERT_TRUE(Console(*main, "EM;FT;AP")) << "the console's processing changed nothing";
  ASSERT_TRUE(GiveBack(*main));
  const Shot processed = Step("processed");
  const auto caption = CaptionOf(processed, *main);
  ASSERT_TRUE(caption) << "no document window";
  const Box page = PageArea(*main);
  ASSERT_GT(processed.CountDifferent(fid, page), 2000) << "the page does not show the processing";

  // The document window's close button, at its caption's right end: the question; Cancel
  // (Escape) keeps the window with the processed spectrum.
  x().Click(caption->Right() - 10, caption->y + 8);
  auto question = WaitForQuestion();
  ASSERT_TRUE(question) << "closing the processed page asked nothing";
  Step("save changes?");
  x().Key("Escape");
  ASSERT_TRUE(x().WaitForGone(*question));
  ASSERT_TRUE(WaitForIdle());
  const Shot kept = Step("cancelled");
  EXPECT_TRUE(CaptionOf(kept, *main)) << "Cancel closed the window";
  EXPECT_EQ(kept.CountDifferent(processed, page), 0) << "Cancel changed the page";

  // File > Close asks too; No closes the window.
  ASSERT_TRUE(FromMenuRow(*main, kFileItem, kRowClose)) << "File > Close cannot be chosen";
  question = WaitForQuestion();
  ASSERT_TRUE(question) << "File > Close asked nothing";
  x().GrabSettled(question->box);
  Step("save changes? again");
  x().Click(question->box.CenterX() - 3, question->box.Bottom() - 24);  // No, the middle button
  ASSERT_TRUE(x().WaitForGone(*question));
  ASSERT_TRUE(XSession::WaitUntil([&] { return !CaptionOf(x().Grab(), *main); }, 10000)) << "No kept the window";
  Step("closed");

  // The change is gone: the experiment opens again as its FID.
  ASSERT_TRUE(StartProgram({file}));
  const auto again = MainWindow();
  ASSERT_TRUE(again);
  const Shot reopened = Step("reopened");
  EXPECT_EQ(reopened.CountDifferent(fid, PageArea(*again)), 0) << "the dropped processing was kept";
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
  // The page as it shows with nothing chosen (a click on the ground beside the page).
  const Box page = PageArea(*main);
  const Shot chosen = x().GrabSettled(x().Screen());
  x().Click(page.Right() - 40, page.CenterY());
  ASSERT_TRUE(x().WaitForChange(chosen, page, 8)) << "the click beside the page left the item chosen";
  const Shot processed = Step("processed");
  // The processed spectrum copied onto a new page: a second changed page.
  const auto caption = CaptionOf(processed, *main);
  ASSERT_TRUE(caption);
  x().Click(caption->CenterX(), caption->y + 200);
  x().Key("ctrl+c");
  x().Key("ctrl+n");
  ASSERT_TRUE(x().WaitForWindow("Page1")) << "Ctrl+N made no page";
  const Shot empty = x().GrabSettled(x().Screen());
  x().Key("ctrl+v");
  ASSERT_TRUE(x().WaitForChange(empty, PageArea(*main), 2000)) << "nothing was pasted";
  ASSERT_TRUE(WaitForIdle());
  Step("pasted on a new page");

  ASSERT_TRUE(FromMenuRow(*main, kFileItem, kRowExit)) << "File > Exit cannot be chosen";
  auto question = WaitForQuestion();
  ASSERT_TRUE(question) << "Exit asked nothing";
  x().GrabSettled(question->box);
  Step("the first page's question");
  x().Click(question->box.CenterX() - 3, question->box.Bottom() - 24);  // No
  ASSERT_TRUE(x().WaitForGone(*question));
  question = WaitForQuestion();
  ASSERT_TRUE(question) << "Exit did not ask for the second page";
  x().GrabSettled(question->box);
  Step("the second page's question");
  x().Key("Return");  // Yes, the default
  const auto save = x().WaitForWindow("Save");
  ASSERT_TRUE(save) << "Yes saved without asking for a name";
  x().Click(save->box.x + 200, save->box.Bottom() - 41);  // the file name, at the bottom left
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
  EXPECT_EQ(reopened.CountDifferent(processed, PlotArea(*again)), 0) << "the saved page lost the processing";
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
  Step("processed");
  // Spectrum View > Picking, a click on the highest line, Calibrate (Ctrl+G) at 2 ppm.
  ASSERT_TRUE(FromMenuRow(*main, kSpectrumViewItem, kRowPicking)) << "Spectrum View > Picking cannot be chosen";
  const Shot picking = Step("picking");
  const auto line = HighestLine(picking, *main);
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
  ASSERT_TRUE(x().WaitForChange(uncalibrated, PageArea(*main), 200)) << "the calibration moved nothing";
  ASSERT_TRUE(GiveBack(*main));
  // Nothing chosen (a click beside the page), then saved as a workspace and opened again.
  const Box page = PageArea(*main);
  const Shot chosen = x().GrabSettled(x().Screen());
  x().Click(page.Right() - 40, page.CenterY());
  ASSERT_TRUE(x().WaitForChange(chosen, page, 8)) << "the click beside the page left the item chosen";
  const Shot worked = Step("calibrated");
  const auto again = SaveAsWorkspaceAndReopen("work");
  ASSERT_TRUE(again);
  const Shot reopened = Step("reopened");
  EXPECT_EQ(reopened.CountDifferent(worked, PlotArea(*again)), 0) << "the reopened page shows otherwise";
}

}  // namespace
}  // namespace e2e