// Texts a page shows stay inside their items and readable: a structure's field table from the SD
// database, the peak labels of a crowded proton spectrum, an ion plot made from a GC-MS run (and
// its time scale after the run's page was saved and opened again) and the plots of a page of
// several files after Tile.
#include <algorithm>
#include <cmath>
#include <cstdio>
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

namespace fs = std::filesystem;

constexpr Rgb kAxis = 0x0000C0;    // the scales' lines
constexpr Rgb kPeakLine = 0xDC0000;

// Aspirin as a molfile record of an SD file, its identifier the name of the spectrum's file.
std::string AspirinRecord() {
  struct Atom {
    const char* symbol;
    double x, y;
  };
  const Atom atoms[] = {{"C", -1.212, 4.9}, {"C", -1.212, 3.5}, {"O", -2.424, 2.8}, {"O", 0.0, 2.8},  {"C", 0.0, 1.4},
                        {"C", -1.212, 0.7}, {"C", -1.212, -0.7}, {"C", 0.0, -1.4}, {"C", 1.212, -0.7}, {"C", 1.212, 0.7},
                        {"C", 2.424, 1.4},  {"O", 2.424, 2.8},  {"O", 3.636, 0.7}};
  const int bonds[][3] = {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}, {4, 5, 1},  {5, 6, 2},   {6, 7, 1},  {7, 8, 2},
                          {8, 9, 1}, {9, 10, 2}, {10, 5, 1}, {10, 11, 1}, {11, 12, 2}, {11, 13, 1}};
  std::string text = "aspirin\n\n\n 13 13  0  0  0  0  0  0  0  0999 V2000\n";
  char line[96];
  for (const Atom& a : atoms) {
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", a.x, a.y, 0.0, a.symbol);
    text += line;
  }
  for (const auto& b : bonds) {
    std::snprintf(line, sizeof line, "%3d%3d%3d  0  0  0  0\n", b[0], b[1], b[2]);
    text += line;
  }
  return text + "M  END\n>  <IDNUMBER>\naspirin-1h\n\n>  <NAME>\nacetylsalicylic acid\n\n>  <FORMULA>\nC9H8O4\n\n$$$$\n";
}

// A GC-MS run as the instrument's data folder holds it ("DATA.MS"): sixty scans a second apart,
// three compounds eluting at scans 15, 30 and 45 with their ions (43, 91), (57, 105), (77, 150).
void WriteGcMsRun(const std::string& folder) {
  std::string f(754, '\0');
  auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
    if (f.size() < at + bytes) f.resize(at + bytes, '\0');
    for (int i = 0; i < bytes; ++i) f[at + i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
  };
  auto text = [&](std::size_t at, const std::string& t) {
    f[at] = static_cast<char>(t.size());
    f.replace(at + 1, t.size(), t);
  };
  f[0] = 1;
  f[1] = '2';
  text(24, "GC-MS test mix");
  text(208, "GC-MS 5");
  constexpr int kScans = 60;
  put(280, kScans, 2);
  put(282, 60000, 4);
  put(286, 60000 + kScans * 1000, 4);
  // An intensity as its two-bit exponent of 8 and fourteen-bit mantissa.
  auto packed = [](double value) {
    for (unsigned e = 0; e < 4; ++e) {
      const double m = std::round(value / std::pow(8.0, e));
      if (m < 16384) return static_cast<std::uint32_t>(e << 14 | static_cast<unsigned>(m));
    }
    return static_cast<std::uint32_t>(3u << 14 | 16383u);
  };
  const int compounds[3][3] = {{15, 43, 91}, {30, 57, 105}, {45, 77, 150}};
  for (int s = 0; s < kScans; ++s) {
    std::vector<std::pair<std::uint32_t, double>> peaks;
    for (int mz = 40; mz < 200; mz += 7) peaks.push_back({static_cast<std::uint32_t>(mz * 20), 50.0 + 20 * ((mz * s) % 5)});
    for (const auto& c : compounds) {
      const double g = std::exp(-std::pow((s - c[0]) / 3.0, 2));
      for (int ion : {c[1], c[2]}) peaks.push_back({static_cast<std::uint32_t>(ion * 20), 80000 * g + 30});
    }
    std::sort(peaks.begin(), peaks.end());
    const std::size_t at = f.size();
    const std::size_t bytes = 18 + 4 * peaks.size() + 10;
    put(at, static_cast<std::uint32_t>(bytes / 2), 2);
    put(at + 2, static_cast<std::uint32_t>(60000 + s * 1000), 4);
    put(at + 12, static_cast<std::uint32_t>(peaks.size()), 2);
    f.resize(at + 18, '\0');
    for (const auto& [mass, intensity] : peaks) {
      put(f.size(), mass, 2);
      put(f.size(), packed(intensity), 2);
    }
    f.resize(at + bytes, '\0');
  }
  fs::create_directories(folder);
  std::ofstream(folder + "/DATA.MS", std::ios::binary) << f;
}

class TextTest : public E2eTest {
 protected:
  std::string Home() const { return SandboxDir() + "/home"; }

  // The page: the white sheet in the document window.
  static Box PageOf(const Shot& shot, const XWindow& main) { return WhiteArea(shot, ContentArea(shot, main)); }

  // Escape gives the page back: the spectrum's menus leave the menu bar.
  bool Deactivate(const XWindow& main) {
    const std::size_t before = MenuBarItems(x().Grab(main.box), main);
    x().Key("Escape");
    return WaitForMenuBar(x(), main, [&](std::size_t items) { return items < before; });
  }

  // The rows inside box where a horizontal line of the scales' colour runs most of its width.
  static std::vector<int> AxisRows(const Shot& shot, const Box& box) {
    std::vector<int> rows;
    for (int y = box.y; y < box.Bottom(); ++y)
      if (shot.CountColour({box.x, y, box.w, 1}, kAxis, 40) > box.w * 6 / 10 && (rows.empty() || y > rows.back() + 3))
        rows.push_back(y);
    return rows;
  }
};

TEST_F(TextTest, TheStructuresFieldsFromTheDatabaseStayWholeInsideTheItem) {
  const std::string spectrum = Home() + "/aspirin-1h.dx";
  fs::copy_file(std::string(E2E_REAL_DATA) + "/aspirin-1h.dx", spectrum);
  const std::string sdf = ScratchDir() + "/structures.sdf";
  std::ofstream(sdf) << AspirinRecord();
  // The page without the structure, then with it: the structure is what changed.
  ASSERT_TRUE(StartProgram({spectrum}));
  auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot plain = Step("without the structure");
  ASSERT_TRUE(StartProgram({spectrum, "-SDF", sdf}));
  main = MainWindow();
  ASSERT_TRUE(main);
  const Shot with = Step("with the structure");
  const Box page = PageOf(with, *main);
  ASSERT_GT(page.w, 0);
  const Box changed = ChangedBox(plain, with, page);
  ASSERT_GT(changed.w, 40) << "no structure on the page";
  // The item is a frame in the fields' pen: its right side is the last dark column that runs down
  // most of the changed box. Nothing of its texts shows right of it (the table's grid ends on the
  // item's edge, the column beside the frame's).
  int frameRight = -1;
  for (int x = changed.x; x < changed.Right(); ++x)
    if (with.CountDark({x, changed.y, 1, changed.h}) >= changed.h * 8 / 10) frameRight = x;
  ASSERT_GT(frameRight, changed.x) << "no frame round the structure";
  EXPECT_LE(changed.Right(), frameRight + 2) << "a field text runs out of the item";
  EXPECT_GT(with.CountDark(changed), 200) << "the structure shows nothing";
  // Its bottom holds the field table: the lines of its grid run across the item below the
  // skeleton (the frame's top and bottom are the first and last). Between two of them the texts
  // of a row: the three field texts, apart from each other and from the grid, each as tall as
  // text that is read (its ink from the highest to the lowest row, 8 pixels and more for the
  // name's ascenders and descenders).
  int frameLeft = changed.x;
  while (frameLeft < frameRight && with.CountDark({frameLeft, changed.y, 1, changed.h}) < changed.h * 8 / 10) ++frameLeft;
  const Box item{frameLeft, changed.y, frameRight - frameLeft + 1, changed.h};
  const std::vector<int> lines = LongDarkRows(with, item);
  ASSERT_GE(lines.size(), 3u) << "no field table under the structure";
  int texts = 0, tallest = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const Box row{item.x + 2, lines[i] + 2, item.w - 4, lines[i + 1] - lines[i] - 3};
    if (row.h < 3) continue;
    for (const Box& word : Words(with, row, 3)) {
      if (word.w < 3) continue;  // a column's line
      ++texts;
      tallest = std::max(tallest, DarkBox(with, word).h);
    }
  }
  EXPECT_GE(texts, 3) << "the field texts run into each other";
  EXPECT_GE(tallest, 8) << "the field texts are too small to read";
}

TEST_F(TextTest, PeakLabelsOfACrowdedSpectrumStayInsideThePlotAndApart) {
  const std::string folder = std::string(E2E_REAL_DATA) + "/strychnine";
  ASSERT_TRUE(StartProgram({folder}));
  auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot plain = Step("spectrum");
  const Box page = PageOf(plain, *main);
  ASSERT_GT(page.w, 0);
  // Automatic peak picking labels every peak it finds (166 here).
  ASSERT_TRUE(StartProgram({folder, "-PROCESS", "APP"}));
  main = MainWindow();
  ASSERT_TRUE(main);
  const Shot labelled = Step("peaks labelled");
  const Box window{main->box.x + 30, main->box.y + 60, main->box.w - 40, main->box.h - 100};
  const Box changed = ChangedBox(plain, labelled, window);
  ASSERT_GT(changed.w, 100) << "no labels";
  EXPECT_LE(changed.Right(), page.Right()) << "labels run off the page";
  // The stems above the labels, along the band's top: apart by a label's width at least, all
  // on the page.
  int top = page.y;
  while (top < page.CenterY() && labelled.CountColour({page.x, top, page.w, 1}, kPeakLine, 40) < 20) ++top;
  std::vector<int> stems;
  const int y = top + 2;
  for (int x = page.x; x < page.Right(); ++x)
    if (labelled.CountColour({x, y, 1, 1}, kPeakLine, 40) == 1) stems.push_back(x);
  ASSERT_GT(stems.size(), 20u);
  for (std::size_t k = 1; k < stems.size(); ++k) EXPECT_GE(stems[k] - stems[k - 1], 8) << "labels " << k << " overlap";
}

TEST_F(TextTest, AnIonPlotSharesTheIonCurrentsPlaceWithItsOwnScales) {
  const std::string run = Home() + "/run1.d";
  WriteGcMsRun(run);
  ASSERT_TRUE(StartProgram({run}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot shown = Step("mass spectrum over ion current");
  Box page = PageOf(shown, *main);
  ASSERT_GT(page.w, 0);
  // The mass spectrum above, the ion current below, each on its own scales.
  ASSERT_EQ(AxisRows(shown, page).size(), 2u);
  // The mass spectrum active; Analysis > Generate Ion Plot for m/z 91.
  ASSERT_TRUE(ActivateSpectrum(*main, page.CenterX(), page.y + page.h / 4)) << "the double-click activated nothing";
  Step("mass spectrum active");
  ASSERT_EQ(ChooseFromMenu(*main, "Analysis", "Generate Ion Plot"), "");
  ASSERT_TRUE(x().WaitForWindow("Ion Plot Generation", 10000)) << "no ion plot dialog";
  ASSERT_TRUE(WaitForIdle());
  Step("ion plot dialog");
  x().Key("ctrl+a");
  x().Type("91");
  x().Key("Return");
  ASSERT_TRUE(x().WaitForNoWindow("Ion Plot Generation"));
  ASSERT_TRUE(Deactivate(*main)) << "Escape leaves the mass spectrum active";
  const Shot plotted = Step("ion plot");
  page = PageOf(plotted, *main);
  // The ion current and the ion plot share the lower strip, each in a band with its own scales:
  // three scales on the page, none over another.
  const std::vector<int> axes = AxisRows(plotted, page);
  ASSERT_EQ(axes.size(), 3u) << "the ion plot's scales lie over another plot's";
  // The ion current's scale in the middle of the strip, the ion plot's at its bottom.
  EXPECT_GT(axes[2] - axes[1], page.h / 6) << "the ion plot lies over the ion current";
  const Box lower{page.x, page.CenterY(), page.w, page.h / 2};
  EXPECT_GT(plotted.CountDifferent(shown, lower), 2000) << "no ion plot in the ion current's place";
  // The mass spectrum keeps its place and its scale.
  ASSERT_FALSE(axes.empty());
  EXPECT_EQ(axes.front(), AxisRows(shown, page).front()) << "the ion plot moved the mass spectrum";
}

// The GC-MS page saved as a workspace and opened again keeps the run's scan times: an ion plot
// made there has the same time scale, labels and all, as one made on the page the run opened.
TEST_F(TextTest, AnIonPlotMadeAfterTheRunIsSavedAndReopenedKeepsItsTimeScale) {
  const std::string run = Home() + "/run1.d";
  WriteGcMsRun(run);
  // The mass spectrum active, Analysis > Generate Ion Plot for m/z 91, the page back: the page.
  const auto plotIon = [&](const XWindow& main, const std::string& step) -> std::optional<Shot> {
    const Shot shown = x().Grab(main.box);
    const Box page = PageOf(shown, main);
    if (page.w <= 0 || !ActivateSpectrum(main, page.CenterX(), page.y + page.h / 4)) return std::nullopt;
    if (!ChooseFromMenu(main, "Analysis", "Generate Ion Plot").empty()) return std::nullopt;
    if (!x().WaitForWindow("Ion Plot Generation", 10000) || !WaitForIdle()) return std::nullopt;
    x().Key("ctrl+a");
    x().Type("91");
    x().Key("Return");
    if (!x().WaitForNoWindow("Ion Plot Generation") || !Deactivate(main)) return std::nullopt;
    return Step(step);
  };
  ASSERT_TRUE(StartProgram({run}));
  auto main = MainWindow();
  ASSERT_TRUE(main);
  const std::optional<Shot> opened = plotIon(*main, "ion plot on the opened run");
  ASSERT_TRUE(opened) << "no ion plot made on the opened run";
  // The ion plot's scale: below the lowest axis line on the page, its labels.
  const Box page = PageOf(*opened, *main);
  const std::vector<int> axes = AxisRows(*opened, page);
  ASSERT_EQ(axes.size(), 3u);
  const Box labels{page.x, axes.back() + 2, page.w, std::min(24, page.Bottom() - axes.back() - 2)};
  ASSERT_GT(labels.h, 8);
  ASSERT_GE(Words(*opened, labels, 4, 0xC8).size(), 3u) << "the ion plot's scale shows no times";  // navy figures

  // The run alone on the page again, saved as a workspace and opened.
  ASSERT_TRUE(StartProgram({run}));
  main = MainWindow();
  ASSERT_TRUE(main);
  main = SaveAsWorkspaceAndReopen("gcms");
  ASSERT_TRUE(main);
  const std::optional<Shot> reopened = plotIon(*main, "ion plot on the reopened page");
  ASSERT_TRUE(reopened) << "no ion plot made on the reopened page";
  ASSERT_EQ(AxisRows(*reopened, PageOf(*reopened, *main)), axes) << "the reopened page lies otherwise";
  EXPECT_EQ(reopened->CountDifferent(*opened, labels), 0) << "the ion plot's times differ after the page was reopened";
}

TEST_F(TextTest, TileOnAPageOfSeveralFilesLeavesEachPlotItsBand) {
  std::string list;
  for (const char* name : {"a.dx", "b.dx", "c.dx"}) {
    fs::copy_file(Sample(), Home() + "/" + name);
    list += (list.empty() ? "" : "+") + Home() + "/" + name;
  }
  ASSERT_TRUE(StartProgram({list}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot bands = Step("three bands");
  const Box page = PageOf(bands, *main);
  ASSERT_GT(page.w, 0);
  // The scales' rows down the page.
  const auto axes = [&](const Shot& shot) {
    const Box at = PageOf(shot, *main);
    std::vector<int> rows = AxisRows(shot, at);
    for (int& row : rows) row -= at.y;
    return rows;
  };
  const std::vector<int> before = axes(bands);
  ASSERT_EQ(before.size(), 3u);
  // The first band's spectrum active; Spectrum View > Tile.
  ASSERT_TRUE(ActivateSpectrum(*main, page.CenterX(), page.y + page.h / 8));
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Tile"), "");
  ASSERT_TRUE(WaitForIdle());
  ASSERT_TRUE(Deactivate(*main)) << "Escape leaves the spectrum active";
  const Shot tiled = Step("tiled");
  // Every plot keeps its whole band: its scales where they were (the chosen item's frame may move
  // the page's white edge by a pixel), its trace as tall.
  const std::vector<int> after = axes(tiled);
  ASSERT_EQ(after.size(), before.size()) << "Tile moved the plots within their bands";
  for (std::size_t k = 0; k < after.size(); ++k) EXPECT_NEAR(after[k], before[k], 2) << "Tile moved plot " << k;
  const Box now = PageOf(tiled, *main);
  for (int k = 0; k < 3; ++k) {
    const Box was{page.x, page.y + k * page.h / 3, page.w, page.h / 3};
    const Box is{now.x, now.y + k * now.h / 3, now.w, now.h / 3};
    EXPECT_GT(tiled.CountDark(is), bands.CountDark(was) * 8 / 10) << "band " << k << " lost its plot";
  }
}

}  // namespace
}  // namespace e2e
