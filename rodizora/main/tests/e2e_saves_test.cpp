// Opening and saving as a person meets them: a page made by New and Insert Spectrum(s) saves as
// a workspace that opens again, a spectrum inserted on a file's page shows its name on the bars,
// a file named on the command line that cannot be opened says why, and the wait cursor shows
// while a large spectrum opens.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

// The fields of edits and combo boxes inside area: runs of white (or the near white of a combo's
// face) 40 pixels and wider, 12 to 40 rows high, top to bottom.
std::vector<Box> Fields(const Shot& shot, const Box& area) {
  std::vector<Box> fields;
  const auto known = [&](int x, int y) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const Box& f) { return x >= f.x - 2 && x < f.Right() + 2 && y >= f.y - 2 && y < f.Bottom() + 2; });
  };
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x) {
      if (!Light(shot.At(x, y), 0xEC) || known(x, y)) continue;
      int end = x;
      while (end < area.Right() && Light(shot.At(end, y), 0xEC)) ++end;
      int bottom = y;
      while (bottom < area.Bottom() && Light(shot.At(x, bottom), 0xEC)) ++bottom;
      if (end - x >= 40 && bottom - y >= 12 && bottom - y <= 40) fields.push_back({x, y, end - x, bottom - y});
      x = end;
    }
  return fields;
}

class SavesTest : public E2eDesktopTest {
 protected:
  std::string Home() const { return SandboxDir() + "/home"; }
  // The document windows below the bars.
  static Box PageArea(const XWindow& main) { return ContentArea(x().Grab(main.box), main); }
  // Where the document window's caption starts now (the bars above it end there); -1 when none
  // shows. An item active in place puts its bars above it.
  static int CaptionTop(const XWindow& main) {
    const Box caption = Caption(x().Grab(main.box), main.box, kActiveCaption);
    return caption.w > 0 ? caption.y : -1;
  }
  // The file dialog's first file row once its worker has listed the folder; empty when none came.
  static Box FirstFile(const XWindow& dialog) {
    std::vector<Box> rows;
    XSession::WaitUntil([&] { return !(rows = FileRows(x().Grab(dialog.box), dialog.box)).empty(); }, 10000);
    return rows.empty() ? Box{} : rows.front();
  }
  // Edit > Insert Spectrum(s), the first file its dialog lists clicked and opened with Return
  // (held holdMs, as a finger holds it); the dialog gone. What did not come, or "".
  std::string InsertFirstListedFile(int holdMs = 0) {
    const std::vector<XWindow> before = x().Stack();
    x().Key("alt+e");
    if (!WaitForPopup(x(), before)) return "Alt+E opened no Edit menu";
    x().Key("s");
    const auto open = x().WaitForWindow("Open");
    if (!open) return "Insert Spectrum(s) showed no file dialog";
    const Box row = FirstFile(*open);
    if (row.w <= 0) return "the dialog lists no file";
    x().Click(row.x + 20, row.CenterY());
    Step("insert spectrum dialog");
    x().Key("Return", holdMs);
    return x().WaitForNoWindow("Open") ? "" : "the file dialog stayed";
  }
};

// A person makes a page: File > New, Edit > Insert Spectrum(s) with the sample chosen in the
// dialog; the new item comes active in place, Escape gives the page back, and then the keys are
// the page's: Ctrl+S on the never-saved page asks for a name.
TEST_P(SavesTest, APageMadeByNewAndInsertSpectrumSavesAsAWorkspaceThatOpensAgain) {
  const std::string sample = Home() + "/ethyl_acetate_fid.dx";
  std::filesystem::copy_file(Sample(), sample);
  ASSERT_TRUE(StartProgram());
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  x().Key("ctrl+n");
  ASSERT_TRUE(x().WaitForWindow("Page1")) << "Ctrl+N made no page";
  const Shot empty = Step("new page");
  const int pageCaption = CaptionTop(*main);
  ASSERT_GT(pageCaption, main->box.y);
  // Edit > Insert Spectrum(s): the explorer-style dialog lists the home folder, the sample its
  // first row. Return held as a finger holds it: the item comes active before the key comes up.
  ASSERT_EQ(InsertFirstListedFile(150), "");
  // The new item comes active in place: its bars push the document window down.
  EXPECT_TRUE(XSession::WaitUntil([&] { return CaptionTop(*main) > pageCaption; }, 10000))
      << "the inserted item did not come active";
  Step("spectrum inserted, active");
  // Escape gives the page back: the bars go, the page shows the spectrum.
  x().Key("Escape");
  EXPECT_TRUE(XSession::WaitUntil([&] { return CaptionTop(*main) == pageCaption; }, 10000))
      << "Escape left the item active";
  const Box page = PageArea(*main);
  const Shot inserted = Step("spectrum inserted");
  EXPECT_GT(inserted.CountDifferent(empty, page), 5000) << "no spectrum on the page";
  // The item stays chosen: its frame's handle sits at the top left of what it drew.
  const Box drawn = ChangedBox(inserted, empty, page);
  EXPECT_EQ(inserted.CountDark({drawn.x, drawn.y, 5, 5}), 25) << "the inserted item is no longer chosen";

  // Saving a page that was never saved asks for a name; the page has no file of its own, so it
  // is a workspace.
  const auto again = SaveAsWorkspaceAndReopen("newpage");
  ASSERT_TRUE(again);
  const Shot& reopened = Step("reopened");
  EXPECT_GT(reopened.CountDark(PageArea(*again)), inserted.CountDark(page) / 2) << "the reopened page lost its spectrum";
}

// A second spectrum inserted on a file's page comes active with bars that show what the file's
// own spectrum shows on them: the spectrum-name combo, among the fields, holds its name (it
// listed only the spectra the file brought and showed nothing for an inserted one of another
// name).
TEST_P(SavesTest, AnInsertedSpectrumShowsOnTheBarsWhatTheFilesOwnShows) {
  // Two spectra named by their files; the one inserted comes first in the dialog's list.
  const std::string page = Home() + "/second.dx";
  std::filesystem::copy_file(Sample(), page);
  std::filesystem::copy_file(Sample(), Home() + "/first.dx");
  const std::optional<XWindow> main = StartActive({page});
  ASSERT_TRUE(main) << "the file's spectrum did not become active";
  const Shot own = LastShot();
  const std::size_t activeItems = MenuBarItems(own, *main);
  // The white fields on the bars (edits, combo boxes) where the file's spectrum shows text.
  std::vector<Box> shown;
  for (const Box& field : Fields(own, DockedBars(own, *main)))
    if (own.CountDark(field) > 0) shown.push_back(field);
  ASSERT_GE(shown.size(), 2u) << "no fields with text on the bars";  // the baseline method, the name
  x().Key("Escape");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, [&](std::size_t items) { return items < activeItems; }))
      << "Escape left the spectrum active";

  // Edit > Insert Spectrum(s), the other file: the inserted item comes active.
  ASSERT_EQ(InsertFirstListedFile(), "");
  ASSERT_TRUE(WaitForMenuBar(x(), *main, activeItems, 15000)) << "the inserted spectrum did not come active";
  const auto filled = [&](const Shot& shot) {
    return std::all_of(shown.begin(), shown.end(), [&](const Box& text) { return shot.CountDark(text) > 0; });
  };
  XSession::WaitUntil([&] { return filled(x().Grab(main->box)); }, 5000);
  const Shot inserted = Step("inserted spectrum active");
  for (const Box& text : shown)
    EXPECT_GT(inserted.CountDark(text), 0) << "the field at " << text.x << "," << text.y << " shows nothing";
}

// A workspace whose table part was damaged after it was saved opens with the rest of its page,
// and says so once.
class DamagedPartTest : public E2eTest {
 protected:
  // A message box of the program (its name alone for a caption, smaller than the main window,
  // which may carry that caption while it starts); none when none is up by the deadline.
  static std::optional<XWindow> MessageBox(int timeoutMs) {
    std::optional<XWindow> found;
    XSession::WaitUntil(
        [&] {
          for (const XWindow& w : x().Windows())
            if (w.viewable && w.title == "KEDRUS Rodizora" && w.box.w < 900) found = w;
          return found.has_value();
        },
        timeoutMs);
    return found;
  }
};

TEST_F(DamagedPartTest, AWorkspaceWithADamagedTablePartOpensItsSpectrumAndSaysSoOnce) {
  // In the home folder, where the save dialog starts and the workspace is looked for.
  const std::string sample = SandboxDir() + "/home/sample.dx";
  std::filesystem::copy_file(Sample(), sample);
  ASSERT_TRUE(StartProgram({sample}));
  ASSERT_TRUE(MainWindow());
  const Shot& first = Step("page");
  const Box firstPage = ContentArea(first, *MainWindow());
  const std::int64_t trace = first.CountDark(firstPage);
  const std::optional<std::array<int, 3>> table = TableLines(LongDarkRows(first, firstPage));
  ASSERT_TRUE(table) << "the page shows no parameter table";
  ASSERT_TRUE(SaveAsWorkspaceAndReopen("parts"));
  // Whole, it opens without a word.
  ASSERT_TRUE(WaitForIdle());
  EXPECT_FALSE(MessageBox(0)) << "a sound workspace was said to be damaged";
  const std::string workspace = SandboxDir() + "/home/parts";
  ASSERT_TRUE(std::filesystem::is_regular_file(workspace + "/table"));
  std::ofstream(workspace + "/table", std::ios::binary | std::ios::trunc) << std::string("\x7f\x00garbage\xff", 10);

  ASSERT_TRUE(StartProgram({workspace}, false));
  const auto message = MessageBox(20000);
  ASSERT_TRUE(message) << "nothing was said of the damaged part";
  ASSERT_TRUE(WaitForIdle());
  const Shot& said = Step("message");
  EXPECT_GT(said.CountDark(message->box), 300) << "the message shows no text";
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*message));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(WaitForStartLogoGone(x()));
  ASSERT_TRUE(WaitForIdle());
  // Said once: no second message; the page shows the spectrum.
  EXPECT_FALSE(MessageBox(0)) << "the damaged part was told twice";
  const Shot& opened = Step("opened");
  EXPECT_GT(opened.CountDark(ContentArea(opened, *main)), trace / 2) << "the page lost its spectrum";
  // The table as the kind starts it stands in for the damaged one: its lines where they were.
  EXPECT_EQ(TableLines(LongDarkRows(opened, ContentArea(opened, *main))), table) << "the table is gone";
}

// A start that cannot open its file says why over the start logo, on a bare display and under a
// window manager (which keeps the logo, a topmost window, above the windows of its layer).
class StartMessageTest : public E2eDesktopTest {};

TEST_P(StartMessageTest, AFileOnTheCommandLineThatCannotBeOpenedSaysWhyAboveTheLogoAndTheProgramEnds) {
  const std::string junk = SandboxDir() + "/home/notes.dx";
  std::ofstream(junk) << "these are notes, not a spectrum\n";
  ASSERT_TRUE(StartProgram({junk}, false));
  const auto message = x().WaitForWindow("KEDRUS Rodizora");
  ASSERT_TRUE(message) << "nothing was said";
  ASSERT_TRUE(WaitForIdle());
  const Shot& shot = Step("message");
  EXPECT_LT(message->box.w, 900) << "a message box, not the main window";
  EXPECT_GT(shot.CountDark(message->box), 300) << "the message shows no text";
  // Nothing of the logo's blue picture covers it.
  EXPECT_LT(shot.Count(message->box, [](Rgb c) { return Blue(c) > Red(c) + 30; }), message->box.w * message->box.h / 20)
      << "the start logo covers the message";
  x().Key("Return");
  EXPECT_EQ(WaitForProgramEnd(10000), 1);
}

E2E_ON_BOTH_DESKTOPS(StartMessageTest);

TEST_P(SavesTest, TheWaitCursorShowsWhileALargeSpectrumOpens) {
  if (!x().CursorNow()) GTEST_SKIP() << "the display does not tell its cursor (no XFixes)";
  // A spectrum folder of 16M complex points (128 MB): its open takes longer than the half second
  // from which a person is shown the wait.
  const std::string folder = Home() + "/large";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/parameters", std::ios::binary)
      << "[CONTROL_NMR_0]\r\nSFO1=400.130000\r\nSW=4800.000000\r\nPH0=0.000000\r\nPH1=0.000000\r\n"
         "OFFSET=12.000000\r\nAQ_mod=1\r\nSI=0\r\nTD=33554432\r\nPP=0\r\nVERSION=2\r\n";
  {
    std::ofstream fid(folder + "/fid.0", std::ios::binary);
    std::vector<float> points(2 * 16777216);
    for (std::size_t i = 0; i < points.size(); i += 2) {
      const float decay = 1000.0f / (1.0f + static_cast<float>(i) / 20000.0f);
      points[i] = decay * static_cast<float>((i / 2) % 7) / 7.0f;
      points[i + 1] = -points[i];
    }
    fid.write(reinterpret_cast<const char*>(points.data()), static_cast<std::streamsize>(points.size() * 4));
  }
  ASSERT_TRUE(StartProgram());
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // A point of the main window that no dialog covers: the cursor there before anything else.
  const Box area = PageArea(*main);
  const int px = area.x + 20, py = area.Bottom() - 20;
  x().Move(px, py);
  ASSERT_TRUE(WaitForIdle());
  const auto arrow = x().CursorNow();
  x().Key("ctrl+o");
  const auto open = x().WaitForWindow("Open");
  ASSERT_TRUE(open);
  const Box row = FirstFile(*open);
  ASSERT_GT(row.w, 0) << "the dialog lists no file";
  x().Click(row.x + 20, row.CenterY());  // the folder's row chosen
  Step("open dialog");
  // Back over the main window, whose cursor tells it waits for the dialog; Return opens.
  x().Move(px, py);
  ASSERT_TRUE(WaitForIdle());
  const auto modal = x().CursorNow();
  x().Key("Return");
  // Until the document's window shows, the cursor over the program is neither of those.
  std::optional<XSession::Cursor> busy;
  int samples = 0, waiting = 0;
  const bool opened = XSession::WaitUntil([&] {
    const auto now = x().CursorNow();
    if (x().FindWindow("large")) return true;
    ++samples;
    if (now && !(*now == *arrow) && !(modal && *now == *modal)) {
      ++waiting;
      busy = now;
    }
    return false;
  }, 60000);
  ASSERT_TRUE(opened) << "it did not open";
  EXPECT_GT(samples, 5) << "the open was too quick to tell";
  EXPECT_GT(waiting, samples / 2) << "no wait cursor while the spectrum opened";
  Step("opened");
  // Once the spectrum is open (and drawn) and the program idle, the cursor over the main window
  // is the arrow again.
  x().Move(px + 5, py);
  ASSERT_TRUE(WaitForIdle(30000));
  EXPECT_TRUE(x().CursorNow() == arrow) << "the wait cursor stayed";
}

E2E_ON_BOTH_DESKTOPS(SavesTest);

}  // namespace
}  // namespace e2e
