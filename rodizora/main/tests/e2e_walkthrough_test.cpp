// A new user's walk through the program: the dialogs of the menus take the keyboard as they come
// up, without a click into them first; the window menu's arrangements leave no stale strip; the
// exit's "Save changes?" saves as the Save command does and leaves the spectrum file alone; undo
// at another zoom draws the page at the zoom shown; Print Setup says it sets up and prints nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "rodizora/frame/frameresources.h"
#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"
#include "rodizora/res/saresources.h"

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

namespace e2e {
namespace {

// The zoom combo's entries, as the program's string table lists them.
std::vector<std::string> ZoomEntries() {
  std::vector<std::string> entries;
  for (ui::UINT id = rodizora_frame::kZoomStringFirst;; ++id) {
    const auto& strings = ProgramResources().strings;
    const auto it = std::find_if(strings.begin(), strings.end(), [id](const ui::StringResource& s) { return s.id == id; });
    if (it == strings.end()) return entries;
    entries.push_back(it->text);
  }
}

constexpr char kInsertObject[] = "Insert Object";
constexpr char kSettings[] = "Document settings";

// The walk's dialogs and questions, on the bare display and under a window manager.
class WalkthroughTest : public E2eDesktopTest {
 protected:
  // The menu's entry chosen by clicks; the window whose title holds title once it is up and drawn.
  std::optional<XWindow> FromMenu(const XWindow& main, const std::string& popup, const std::string& item,
                                  const char* title) {
    const std::string failed = ChooseFromMenu(main, popup, item);
    EXPECT_TRUE(failed.empty()) << failed;
    if (!failed.empty()) return std::nullopt;
    const auto w = x().WaitForWindow(title);
    if (w) x().GrabSettled(w->box);
    return w;
  }
};

// The steps on the page itself, which no window manager changes.
class WalkthroughPageTest : public E2eTest {};

// The Insert Object list has the keyboard at once: the arrow keys move its choice.
TEST_P(WalkthroughTest, TheInsertObjectListTakesTheArrowKeysAtOnce) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const auto dialog = FromMenu(*main, "Edit", "Insert Object", kInsertObject);
  ASSERT_TRUE(dialog) << "Edit > Insert Object shows no dialog";
  // The class list comes with its first row chosen; two Downs choose the third.
  const Box first = ChosenRow(Step("insert object"), dialog->box);
  ASSERT_GT(first.h, 4) << "the first class is not chosen";
  x().Key("Down");
  x().Key("Down");
  const Box third{first.x, first.y + 2 * first.h, first.w, first.h};
  const bool moved = XSession::WaitUntil([&] { return ChosenRow(x().Grab(dialog->box), dialog->box).y == third.y; }, 5000);
  const Shot& after = Step("two rows down");
  EXPECT_TRUE(moved) << "Down does not move the choice: the list has no keyboard focus";
  EXPECT_EQ(after.Count(first, Chosen), 0) << "the first row stayed chosen";
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow(kInsertObject)) << "Escape leaves the dialog up";
  Step("after escape");
  EXPECT_EQ(MainWindow()->title, "ethyl_acetate_fid.dx - KEDRUS Rodizora");
}

// The settings sheet's first field has the keyboard with its text chosen: typing replaces it.
TEST_P(WalkthroughTest, TheSettingsSheetsFirstFieldTakesTypingAtOnce) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const auto sheet = FromMenu(*main, "View", "Settings", kSettings);
  ASSERT_TRUE(sheet) << "View > Settings shows no sheet";
  // The first field of the first page ("X", "10.0") shows its text chosen, above the sheet's
  // buttons: its ink is the text, or the selection's colour behind it.
  const Shot& shown = Step("settings");
  const std::vector<Box> buttons = PushButtons(shown, sheet->box);
  ASSERT_FALSE(buttons.empty()) << "the sheet shows no buttons";
  const Box chosen = BoxWhere(shown, {sheet->box.x, sheet->box.y, sheet->box.w, buttons.back().y - sheet->box.y}, Chosen);
  ASSERT_GT(chosen.w, 4) << "no field shows its text chosen";
  const Box field = chosen.Inset(-2);
  auto ink = [&](const Shot& shot) {
    return shot.Count(field, [](Rgb c) { return std::min({Red(c), Green(c), Blue(c)}) < 200; });
  };
  const auto before = ink(shown);
  ASSERT_GT(before, 15) << "the first field shows no text";
  x().Type("7");
  // One digit where there were four (or the selection's block): less ink. Typing that went
  // nowhere leaves the field as it was, typing after the text adds to it.
  const bool replaced = XSession::WaitUntil([&] {
    const auto now = ink(x().Grab(field));
    return now > 0 && now < before;
  }, 3000);
  const Shot& typed = Step("typed 7");
  EXPECT_TRUE(replaced) << "typing does not replace the field's text (" << ink(typed) << " pixels of ink, " << before
                        << " before)";
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow(kSettings)) << "Escape leaves the sheet up";
  Step("after escape");
}

// Cascade makes the document window small enough for scroll bars; Tile gives it the whole area
// again and the bars go: where they were, the view's grey ground is drawn, not a blank strip.
TEST_F(WalkthroughPageTest, TileAfterCascadeDrawsWhereTheScrollBarsWere) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot page = x().GrabSettled(main->box);
  std::string failed = ChooseFromMenu(*main, "Window", "Cascade");
  ASSERT_TRUE(failed.empty()) << failed;
  ASSERT_TRUE(x().WaitForChange(page, main->box, 10000)) << "Cascade changed nothing";
  const Shot cascaded = Step("cascaded");
  failed = ChooseFromMenu(*main, "Window", "Tile");
  ASSERT_TRUE(failed.empty()) << failed;
  ASSERT_TRUE(x().WaitForChange(cascaded, main->box, 10000)) << "Tile changed nothing";
  const Shot& tiled = Step("tiled");
  EXPECT_GT(tiled.CountDifferent(cascaded, main->box), 10000) << "Tile changed nothing";
  // The strip along the document window's bottom, below the page: all ground.
  const Box content = ContentArea(tiled, *main);
  const Box strip{content.x + content.w / 10, content.Bottom() - 37, content.w * 8 / 10, 30};
  EXPECT_GT(tiled.CountColour(strip, kPageGround), strip.w * strip.h * 9 / 10);
  EXPECT_LT(tiled.CountColour(strip, 0xFFFFFF), strip.w) << "a blank strip stays where the scroll bar was";
}

// A changed page opened from a spectrum file, closed: Yes to "Save changes?" asks for a name as
// Save does (it never writes the page over the instrument's file in another format), and
// cancelling that keeps the program; No then ends it. The file is as it was throughout.
TEST_P(WalkthroughTest, YesToSaveChangesAtTheEndAsksForANameAndTheSpectrumFileStays) {
  const std::string file = SampleCopy("changed.dx");
  const std::string original = Bytes(file);
  ASSERT_FALSE(original.empty());
  ASSERT_TRUE(StartProgram({file}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // A copy of the spectrum pasted: the page is changed.
  const Shot page = Step("page");
  const auto [tx, ty] = DarkCentre(page, ContentArea(page, *main));
  x().Click(tx, ty);
  x().Key("ctrl+c");
  x().Key("ctrl+v");
  ASSERT_TRUE(x().WaitForChange(page, main->box, 10000)) << "no copy was pasted";
  Step("changed");
  x().RequestClose(*main);
  auto question = WaitForQuestion(x());
  ASSERT_TRUE(question) << "closing a changed page asks nothing";
  Step("save changes");
  x().Key("Return");  // Yes, the default
  const auto save = x().WaitForWindow("Save", 10000);
  EXPECT_TRUE(save) << "Yes saved without asking for a name";
  Step("save dialog");
  if (save) {
    x().Key("Escape");
    EXPECT_TRUE(x().WaitForNoWindow("Save"));
  }
  EXPECT_TRUE(WaitForIdle()) << "the program stays busy";
  Step("save cancelled");
  EXPECT_TRUE(program()->Running()) << "a cancelled save let the program end";
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the spectrum file was replaced by a folder";
  EXPECT_EQ(Bytes(file), original) << "the spectrum file was written over";

  x().RequestClose(*main);
  question = WaitForQuestion(x());
  ASSERT_TRUE(question);
  // Its buttons: Yes, No, Cancel.
  const std::vector<Box> buttons = PushButtons(x().GrabSettled(question->box), question->box);
  ASSERT_EQ(buttons.size(), 3u) << "the question shows no Yes, No and Cancel";
  x().Click(buttons[1].CenterX(), buttons[1].CenterY());
  EXPECT_EQ(WaitForProgramEnd(10000), 0) << "No does not end the program";
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(Bytes(file), original);
}

// At 50 % a processing step of the active spectrum is undone: the page and its items stay at the
// zoom the toolbar shows (the items came back at the zoom the page was opened at, drawn twice as
// large as the page, across the ground beside it).
TEST_F(WalkthroughPageTest, UndoAtAnotherZoomDrawsTheItemsOnThePage) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // The zoom combo (the standard bar's field) opens its list by its arrow; its "50%" entry.
  const Shot opened = Step("page");
  const std::vector<Box> grippers = Grippers(opened, main->box);
  ASSERT_GE(grippers.size(), 2u) << "no standard bar";
  const Box combo = WidestField(opened, {main->box.x, grippers[1].y, main->box.w, grippers[1].h});
  ASSERT_GT(combo.w, 0) << "no zoom combo";
  const Box arrow = BoxWhere(opened, {combo.Right(), combo.y, combo.h + 6, combo.h}, [](Rgb c) { return Dark(c, 110); });
  ASSERT_GT(arrow.w, 0) << "the zoom combo shows no arrow";
  const std::vector<XWindow> before = x().Stack();
  x().Click(arrow.CenterX(), arrow.CenterY());
  const auto list = WaitForPopup(x(), before);
  ASSERT_TRUE(list) << "the zoom combo shows no list";
  // Its rows are the program's zoom texts, one per row.
  const std::vector<std::string> zooms = ZoomEntries();
  const auto fifty = std::find(zooms.begin(), zooms.end(), "50%") - zooms.begin();
  ASSERT_LT(fifty, static_cast<long>(zooms.size()));
  const Box& l = list->box;
  x().GrabSettled(l);
  x().Click(l.x + l.w / 3, l.y + static_cast<int>((2 * fifty + 1) * l.h / (2 * static_cast<long>(zooms.size()))));
  ASSERT_TRUE(x().WaitForGone(*list)) << "the zoom list stayed open";
  // At 50 % the page is smaller; beside it, where items twice its size would reach, the ground
  // with nothing drawn on it.
  const Box content = ContentArea(opened, *main);
  Box page, beside;
  ASSERT_TRUE(XSession::WaitUntil([&] {
    const Shot shot = x().Grab(content);
    page = WhiteArea(shot, content);
    beside = {page.Right() + 10, page.y, page.w, page.h};
    return page.w > 100 && page.w < content.w / 2 && shot.CountDark(beside) < 50;
  }, 10000)) << "the page did not shrink to 50 %";
  const Shot half = Step("at 50 %");
  // The spectrum active in place, Process > Exponential Mult., then back to the page.
  const auto [tx, ty] = DarkCentre(half, page);
  x().DoubleClick(tx, ty);
  const std::string failed = ChooseFromMenu(*main, "Process", "Exponential Mult.");
  ASSERT_TRUE(failed.empty()) << failed;
  const Shot processed = Step("processed");
  const auto ground = PointOfColour(processed, ContentArea(processed, *main), kPageGround);
  ASSERT_TRUE(ground) << "no page ground to click on";
  x().Click(ground->first, ground->second);
  Step("page again");
  x().Key("ctrl+z");
  ASSERT_TRUE(WaitForIdle()) << "the program stays busy after Undo";
  const Shot& undone = Step("undone");
  EXPECT_LT(undone.CountDark(beside), 50) << "after Undo the items are drawn off the page, at another zoom";
  EXPECT_GT(undone.CountDark(page), 1000) << "after Undo the page shows no spectrum";
}

// File > Print Setup asks under its own title, not the print dialog's "Print", and closes on
// Escape having printed nothing.
TEST_P(WalkthroughTest, PrintSetupAsksAsPrintSetupAndClosesOnEscape) {
  ASSERT_TRUE(StartProgram());
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const auto setup = FromMenu(*main, "File", "Print Setup...", "Print");
  ASSERT_TRUE(setup) << "File > Print Setup shows no dialog";
  Step("print setup");
  EXPECT_EQ(setup->title, "Print Setup");
  EXPECT_TRUE(main->box.Contains(setup->box)) << "the dialog is not over the main window";
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow("Print")) << "Escape leaves the dialog up";
  Step("after escape");
  EXPECT_FALSE(std::filesystem::exists(SandboxDir() + "/home/print.pdf")) << "setting up printed";
}

E2E_ON_BOTH_DESKTOPS(WalkthroughTest);

}  // namespace
}  // namespace e2e
