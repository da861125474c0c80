// What a person sees of the program's screens: the toolbars' pictures, Clear, the metafile export,
// the zoom combo once the last document is closed, and the dialog of Insert Spectrum(s).
#include <filesystem>
#include <fstream>
#include <map>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kWhite = 0xFFFFFF, kShadow = 0x808080;  // the bars' etched lines

// The white box through the middle of area: the longest white run across its middle row, and
// the longest down the middle of that run, less a pixel on each side.
Box WhiteBoxOf(const Shot& shot, const Box& area) {
  const auto longest = [](int from, int to, const std::function<bool(int)>& white) {
    std::pair<int, int> best{from, from};
    for (int i = from; i < to;) {
      int end = i;
      while (end < to && white(end)) ++end;
      if (end - i > best.second - best.first) best = {i, end};
      i = end + 1;
    }
    return best;
  };
  const auto [x0, x1] = longest(area.x, area.Right(), [&](int x) { return shot.At(x, area.CenterY()) == kWhite; });
  const int column = (x0 + x1) / 2;
  const auto [y0, y1] = longest(area.y, area.Bottom(), [&](int y) { return shot.At(column, y) == kWhite; });
  return Box{x0, y0, x1 - x0, y1 - y0}.Inset(1);
}

// Puts the pointer on the main window's status line, where it changes nothing: without a window
// manager the keys go to the window under the pointer once the start logo has gone.
void PointAtMainWindow(XSession& x, const XWindow& main) {
  const Box status = StatusLine(x.Grab(main.box), main);
  x.Move(status.CenterX(), status.CenterY());
}

// A picture on a toolbar button, cut to its ink.
struct Picture {
  Box box;
  std::vector<Rgb> pixels;
  bool operator<(const Picture& other) const {
    return std::tie(box.w, box.h, pixels) < std::tie(other.box.w, other.box.h, other.pixels);
  }
};

// The button pictures of the bar whose gripper is given, cut to their ink: runs of columns that
// are not all face, at most a button's image wide (wider runs are embedded controls, two-pixel
// ones etched separators), up to the next bar's gripper.
std::vector<Picture> PicturesOf(const Shot& shot, const Box& gripper, const Box& area, Rgb face) {
  const int top = gripper.y + 2, bottom = gripper.Bottom() - 2;
  const auto inkIn = [&](int x) {
    for (int y = top; y < bottom; ++y)
      if (shot.At(x, y) != face) return true;
    return false;
  };
  std::vector<Picture> pictures;
  int x = gripper.Right() + 1, blank = 0;
  while (x < area.Right() && blank < 60) {
    if (!inkIn(x)) {
      ++x, ++blank;
      continue;
    }
    if (shot.At(x, top) == kWhite && shot.At(x + 2, top) == kShadow && shot.At(x + 4, top) == kWhite) break;
    blank = 0;
    int end = x, gap = 0;
    while (end < area.Right() && gap < 3) {
      gap = inkIn(end) ? 0 : gap + 1;
      ++end;
    }
    const int width = end - gap - x;
    if (width > 2 && width <= 17) {
      int t = bottom, b = top;
      for (int yy = top; yy < bottom; ++yy)
        for (int xx = x; xx < x + width; ++xx)
          if (shot.At(xx, yy) != face) t = std::min(t, yy), b = std::max(b, yy + 1);
      Picture p;
      p.box = {x, t, width, b - t};
      for (int yy = p.box.y; yy < p.box.Bottom(); ++yy)
        for (int xx = p.box.x; xx < p.box.Right(); ++xx) p.pixels.push_back(shot.At(xx, yy));
      pictures.push_back(std::move(p));
    }
    x = end;
  }
  return pictures;
}

class ScreensTest : public E2eTest {
 protected:
  // Double-clicks the spectrum on the page, which activates it in place with its bars; false when
  // the menu bar did not come to show its menus or the program stays busy.
  bool ActivateAndWait(const Shot& page, const XWindow& main) {
    const auto [tx, ty] = DarkCentre(page, ContentArea(page, main));
    return ActivateSpectrum(main, tx, ty) && WaitForIdle();
  }

  // Alt and a menu's letter, then the letter of its entry once the menu shows.
  bool MenuKeys(const std::string& menu, const std::string& entry) {
    const std::vector<XWindow> before = x().Stack();
    x().Key("alt+" + menu);
    if (!WaitForPopup(x(), before)) return false;
    x().Key(entry);
    return true;
  }
};

TEST_F(ScreensTest, EveryToolbarButtonHasAPictureOfItsOwn) {
  ASSERT_TRUE(StartProgram({SampleCopy()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // The standard bar shows with the page; it hides while an object is active in place (its
  // style says so), when the spectrum control's bars show.
  const Shot page = Step("page");
  ASSERT_TRUE(ActivateAndWait(page, *main)) << "the spectrum did not become active";
  const Shot active = Step("bars of the active spectrum");
  std::map<Picture, Box> seen;
  int pictures = 0, bars = 0;
  // The bars' face: what most of the active spectrum's bars show, between the menu bar and the
  // document windows.
  const Rgb face = active.Dominant(DockedBars(active, *main));
  for (const Shot* shot : {&page, &active}) {
    const std::vector<Box> grippers = Grippers(*shot, main->box);
    for (const Box& gripper : grippers) {
      // The menu bar (the top row) is taken once, from the active spectrum's picture.
      if (shot == &page && gripper.y == grippers.front().y) continue;
      const std::vector<Picture> bar = PicturesOf(*shot, gripper, main->box, face);
      bars += !bar.empty();
      for (const Picture& p : bar) {
        ++pictures;
        const auto [at, added] = seen.emplace(p, p.box);
        EXPECT_TRUE(added) << "the picture at " << p.box.x << "," << p.box.y << " is also at " << at->second.x
                           << "," << at->second.y;
      }
    }
  }
  // The standard bar's nine and the spectrum control's nine bars' (45 buttons).
  EXPECT_GE(bars, 10);
  EXPECT_GE(pictures, 50);
}

TEST_F(ScreensTest, ClearTakesTheSpectrumOffTheScreen) {
  ASSERT_TRUE(StartProgram({SampleCopy()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(ActivateAndWait(Step("page"), *main)) << "the spectrum did not become active";
  const Shot& before = Step("active");
  // Above the status line: the bars, the menus and the control's window, which shows below the
  // bars on the page (which shows around it with the rulers).
  const Box below = ContentArea(before, *main);
  const Box shown = {main->box.x, main->box.y, main->box.w, below.Bottom() - main->box.y};
  const std::int64_t active = before.CountDark(shown);
  ASSERT_GT(below.h, 50);
  // The console's word, typed into the active control.
  x().Type("CLR");
  x().Key("Return");
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab(shown).CountDark(shown) < active - 150; }, 10000))
      << "the screen kept the spectrum";
  ASSERT_TRUE(WaitForIdle());
  const Shot& cleared = Step("cleared");
  // Gone: the trace and its overview on the spectrum bar's strip, the menus of a spectrum; the
  // control's window is white where the trace was.
  EXPECT_LT(cleared.CountDark(shown), active - 150);
  const Box plot = WhiteBoxOf(cleared, below);
  ASSERT_GT(plot.w, 100);
  ASSERT_GT(plot.h, 50);
  EXPECT_GT(before.CountDark(plot), 1000);
  EXPECT_EQ(cleared.CountDark(plot), 0);
}

TEST_F(ScreensTest, ExportAsEnhancedMetafileAsksForItsNameOnlyAndWritesIt) {
  const std::string page = SampleCopy("page.dx");
  ASSERT_TRUE(StartProgram({page}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  PointAtMainWindow(x(), *main);
  Step("page");
  // File > Export > Enhanced Metafile by their letters, each menu waited for.
  std::vector<XWindow> before = x().Stack();
  x().Key("alt+f");
  ASSERT_TRUE(WaitForPopup(x(), before)) << "Alt+F opened no File menu";
  before = x().Stack();
  x().Key("x");
  ASSERT_TRUE(WaitForPopup(x(), before)) << "no Export menu";
  x().Key("e");
  const auto save = x().WaitForWindow("Save As");
  ASSERT_TRUE(save) << "no save dialog";
  Step("save dialog");
  // The proposed name is the document's, as a metafile: taken as it is.
  x().Key("Return");
  EXPECT_TRUE(x().WaitForNoWindow("Save As"));
  // Nothing else asks: no print dialog, no question about another file.
  ASSERT_TRUE(WaitForIdle());
  const Shot& after = Step("exported");
  for (const XWindow& w : x().Windows())
    EXPECT_NE(w.title.find("KEDRUS Rodizora"), std::string::npos) << "a window \"" << w.title << "\" came up";
  const std::string emf = ScratchDir() + "/page.emf";
  ASSERT_TRUE(XSession::WaitUntil([&] { return fs::exists(emf) && fs::file_size(emf) > 100; }, 10000));
  std::ifstream in(emf, std::ios::binary);
  std::string head(44, '\0');
  in.read(head.data(), 44);
  EXPECT_EQ(head.substr(40, 4), " EMF");
  EXPECT_GT(after.CountDark(MainWindow()->box), 0);
}

TEST_F(ScreensTest, TheZoomComboIsDisabledAndEmptyOnceTheLastDocumentIsClosed) {
  ASSERT_TRUE(StartProgram({SampleCopy()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  PointAtMainWindow(x(), *main);
  const Shot& open = Step("document open");
  // The zoom combo: the standard bar's white field.
  const std::vector<Box> grippers = Grippers(open, main->box);
  ASSERT_GE(grippers.size(), 2u) << "no standard bar";
  const Box combo = WidestField(open, {main->box.x, grippers[1].y, main->box.w, grippers[1].h});
  ASSERT_GT(combo.w, 0) << "no zoom combo found";
  EXPECT_GT(open.CountDark(combo), 10);  // "100%"
  // File, Close (its letter is shared: Return takes the item it chose, once the menu took it).
  ASSERT_TRUE(MenuKeys("f", "c")) << "Alt+F opened no File menu";
  ASSERT_TRUE(WaitForIdle());
  x().Key("Return");
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().FindWindow("KEDRUS Rodizora")->title == "KEDRUS Rodizora"; }, 10000));
  const Shot& closed = Step("last document closed");
  EXPECT_EQ(closed.CountDark(combo), 0);
  EXPECT_NE(closed.Dominant(combo), kWhite);  // greyed
}

TEST_F(ScreensTest, InsertSpectraShowsTheExplorerStyleOpenDialog) {
  // A spectrum in the folder the dialog opens in (the load directory, by default the home).
  fs::copy_file(Sample(), SandboxDir() + "/home/second.dx");
  ASSERT_TRUE(StartProgram({SampleCopy()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  PointAtMainWindow(x(), *main);
  const Shot page = Step("page");
  ASSERT_TRUE(MenuKeys("e", "s")) << "Alt+E opened no Edit menu";
  const auto dialog = x().WaitForWindow("Open");
  ASSERT_TRUE(dialog) << "no open dialog";
  const Shot& shot = Step("insert spectra dialog");
  // The program's own dialog: its frame of 550 x 440 with the folder list over the file list,
  // centred on the main window (the platform's plain dialog is none of these).
  EXPECT_EQ(dialog->box.w, 550);
  EXPECT_EQ(dialog->box.h, 440);
  EXPECT_NEAR(dialog->box.CenterX(), main->box.CenterX(), 2);
  EXPECT_NEAR(dialog->box.CenterY(), main->box.CenterY(), 2);
  EXPECT_GT(shot.Count(dialog->box.Inset(4), [](Rgb c) { return c != kWhite; }), 1000);
  // The spectrum in the home folder is listed (its row below the column titles, once the
  // listing worker has drawn it); chosen and opened, it joins the page as a second item.
  std::vector<Box> files;
  ASSERT_TRUE(XSession::WaitUntil([&] { return !(files = FileRows(x().Grab(dialog->box), dialog->box)).empty(); }, 10000))
      << "the dialog lists no file";
  // Its buttons' bottom row: Open, Cancel.
  const std::vector<Box> buttons = PushButtons(x().GrabSettled(dialog->box), dialog->box);
  ASSERT_GE(buttons.size(), 2u);
  x().Click(files.front().x + 20, files.front().CenterY());
  const Box& openButton = buttons[buttons.size() - 2];
  x().Click(openButton.CenterX(), openButton.CenterY());
  ASSERT_TRUE(x().WaitForNoWindow("Open"));
  ASSERT_TRUE(WaitForIdle());
  const Shot& inserted = Step("spectrum inserted");
  EXPECT_GT(inserted.CountDifferent(page, ContentArea(page, *main)), 2000) << "nothing joined the page";
}

}  // namespace
}  // namespace e2e
