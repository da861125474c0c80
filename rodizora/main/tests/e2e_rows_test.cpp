// The rows of a pseudo-2D acquisition (the first two of a T1rho series, 16384 complex points
// each), transformed on the command line and stepped on the display with Page Down and Page Up:
// each row shows its own spectrum, its strong line where the first row has it; its peaks copied
// are an NMR spectrum's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

bool Ink(Rgb c) { return Red(c) <= 80 && Green(c) <= 80 && Blue(c) <= 80; }

// The column of box with the most dark pixels: where the trace's tallest line stands. -1 when
// nothing is drawn there.
int TallestColumn(const Shot& shot, const Box& box) {
  int best = -1;
  std::int64_t most = 0;
  for (int x = box.x; x < box.Right(); ++x) {
    const std::int64_t dark = shot.Count({x, box.y, 1, box.h}, Ink);
    if (dark > most) {
      most = dark;
      best = x;
    }
  }
  return most > box.h / 8 ? best : -1;
}

TEST_F(E2eTest, TheRowsOfAPseudo2DSpectrumStepAfterFtEachAtItsOwnLines) {
  const std::string rows = std::string(E2E_REAL_DATA) + "/t1rho-1H";
  ASSERT_TRUE(StartProgram({rows, "-PROCESS", "EM;FT;AP"}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Box& w = main->box;
  // The lower half of the window holds the plot on the page, whatever bars stand above it; the
  // page's edges (long dark lines of their own) lie outside this band.
  const Box plot{w.x + w.w * 8 / 100, w.y + w.h * 45 / 100, w.w * 74 / 100, w.h * 45 / 100};
  const Shot page = Step("row 1 on the page");
  const int pageLine = TallestColumn(page, plot);
  ASSERT_GE(pageLine, 0) << "no line drawn on the page";

  // Active in place, the spectrum takes the keys; its bars come up above the document, in lines
  // across the window.
  const Box bars{w.x, w.y + 32, w.w, 60};
  x().DoubleClick(pageLine, plot.CenterY());
  const bool active = x().WaitForChange(page, bars, 2000, 10000);
  Step("double-clicked");
  ASSERT_TRUE(active) << "the spectrum did not become active";
  x().GrabSettled(w);
  const Shot first = Step("row 1 active");
  const int firstLine = TallestColumn(first, plot);
  ASSERT_GE(firstLine, 0);

  // Page Down: the next row. Its number and the navigation buttons change in the bars.
  x().Key("Page_Down");
  ASSERT_TRUE(x().WaitForChange(first, bars, 5, 10000)) << "Page Down did not step to row 2";
  x().GrabSettled(w);
  const Shot second = Step("row 2");
  const int secondLine = TallestColumn(second, plot);
  EXPECT_GE(second.CountDark(plot), first.CountDark(plot) / 2) << "row 2 shows no spectrum";
  // The same line, at the same place (a row cut from the first row's spectrum would show its
  // lines half the sweep width away).
  EXPECT_LE(std::abs(secondLine - firstLine), 2) << "row 2's line at column " << secondLine << ", row 1's at "
                                                 << firstLine;

  // Page Up: back to the first row, as it was.
  x().Key("Page_Up");
  ASSERT_TRUE(x().WaitForChange(second, bars, 5, 10000)) << "Page Up did not step back";
  x().GrabSettled(w);
  const Shot back = Step("row 1 again");
  EXPECT_LE(std::abs(TallestColumn(back, plot) - firstLine), 1);
  EXPECT_LT(back.CountDifferent(first, plot), plot.w * plot.h / 200);
}

// What xclip reads from the clipboard of the suite's display ("" when it cannot).
std::string ClipboardText(const std::string& display) {
  FILE* pipe = ::popen(("DISPLAY=" + display + " xclip -selection clipboard -o 2>/dev/null").c_str(), "r");
  if (!pipe) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

TEST_F(E2eTest, ThePeaksOfATransformedRowAreCopiedInPpmAndHertz) {
  if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed";
  // Processed, peaks picked and copied (the console's CPD) as the program starts.
  const std::string rows = std::string(E2E_REAL_DATA) + "/t1rho-1H";
  ASSERT_TRUE(StartProgram({rows, "-PROCESS", "EM;FT;AP;APP;CPD"}));
  ASSERT_TRUE(MainWindow());
  std::string table;
  XSession::WaitUntil(
      [&] {
        table = ClipboardText(x().DisplayName());
        return table.find("\r\n") != std::string::npos;
      },
      10000);
  Step("peaks copied");
  // Headed as an NMR spectrum's table, not an infrared one's ("1/cm"); the strongest line,
  // 2.54 ppm, among the peaks.
  EXPECT_EQ(table.substr(0, table.find("\r\n")), "    PPM        Hertz") << table;
  EXPECT_NE(table.find("      2.54 "), std::string::npos) << table;
}

}  // namespace
}  // namespace e2e
