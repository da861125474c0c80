// Every control a person meets takes the mouse and the keys: the pages of Document settings
// reached by a click on their tabs, and objects inserted into a page, which show where they lie
// and can be grabbed by their handles.
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_fields.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

constexpr char kSettingsTitle[] = "Document settings";

// The Parameters Table page as it shows: its light fields, found by what they look like.
struct TablePage {
  XWindow sheet;
  Box module;  // the kind combo box ("NMR")
  Box enable;  // the Enable check box's square
  Box height;  // the Height field
};

class ControlsTest : public E2eTest {
 protected:
  // View > Settings, then a click on the sheet's second tab, "Parameters Table", found as the
  // second group of words along the top of the sheet.
  std::optional<TablePage> ShowTablePage(const XWindow& main) {
    const std::string failed = ChooseFromMenu(main, "View", "Settings");
    EXPECT_EQ(failed, "");
    const auto sheet = x().WaitForWindow(kSettingsTitle, 10000);
    if (!failed.empty() || !sheet) return std::nullopt;
    const Shot first = Step("settings");
    const std::vector<Box> tabs = Words(first, {sheet->box.x, sheet->box.y, sheet->box.w, 40}, 9);
    EXPECT_GE(tabs.size(), 2u) << "no tabs along the top of the sheet";
    if (tabs.size() < 2) return std::nullopt;
    x().Click(tabs[1].CenterX(), tabs[1].CenterY());
    const Box page{sheet->box.x, sheet->box.y + 40, sheet->box.w, sheet->box.h - 90};
    XSession::WaitUntil([&] { return x().Grab(page).CountDifferent(first, page) > 200; }, 5000);
    const Shot shown = Step("parameters table page");
    TablePage found{*sheet, {}, {}, {}};
    for (const Box& b : LightFields(shown, page, 9, 9)) {
      if (b.w < 20 && b.h < 20 && found.enable.w == 0) found.enable = b;
      else if (b.w >= 60 && b.CenterX() < page.CenterX() && found.module.w == 0) found.module = b;
      else if (b.w >= 40 && b.CenterX() > page.CenterX()) found.height = b;
    }
    EXPECT_GT(found.module.w, 0) << "no Module combo box on the page";
    EXPECT_GT(found.enable.w, 0) << "no Enable check box on the page";
    EXPECT_GT(found.height.w, 0) << "no Height field on the page";
    if (found.module.w == 0 || found.enable.w == 0 || found.height.w == 0) return std::nullopt;
    return found;
  }

  // Edit > Insert Object with the class chosen by the keyboard (the list is in name order: the
  // knob first, the table last), after a click on the grey ground beside the page (nothing stays
  // chosen). Empty on success, with the box round what changed on the page and the screen before;
  // else what failed.
  std::string InsertObject(const XWindow& main, const char* key, Box* changed, Shot* screen = nullptr) {
    const Shot start = x().GrabSettled(x().Screen());
    const Box content = ContentArea(start, main);
    // The page itself: the rulers beside it mark where the pointer is.
    const Box page = WhiteArea(start, content);
    const auto ground = PointOfColour(start, content, kPageGround);
    if (!ground) return "no grey ground beside the page";
    x().Click(ground->first, ground->second);
    if (!WaitForIdle()) return "the program stays busy";
    const Shot before = x().GrabSettled(x().Screen());
    if (screen) *screen = before;
    if (std::string failed = ChooseFromMenu(main, "Edit", "Insert Object"); !failed.empty()) return failed;
    if (!x().WaitForWindow("Insert Object", 5000)) return "Edit > Insert Object shows no dialog";
    x().Key(key);
    x().Key("Return");
    if (!x().WaitForNoWindow("Insert Object")) return "Return leaves the Insert Object dialog up";
    XSession::WaitUntil([&] { return x().Grab(page).CountDifferent(before, page) > 100; }, 5000);
    *changed = ChangedBox(before, x().GrabSettled(x().Screen()), page);
    return changed->w > 0 ? "" : "nothing shows where the object was inserted";
  }
};

TEST_F(ControlsTest, TheSettingsPageReachedByItsTabTakesClicksAndTyping) {
  ASSERT_TRUE(StartProgram());
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  auto page = ShowTablePage(*main);
  ASSERT_TRUE(page) << "View > Settings shows no Parameters Table page";

  // The Module combo box opens its list on a click, and Escape closes it.
  const std::vector<XWindow> before = x().Stack();
  x().Click(page->module.CenterX(), page->module.CenterY());
  const auto list = WaitForPopup(x(), before);
  EXPECT_TRUE(list) << "a click on the Module combo box opens no list";
  Step("module list open");
  x().Key("Escape");
  if (list) {
    EXPECT_TRUE(XSession::WaitUntil([&] {
      for (const XWindow& w : x().Stack())
        if (w.id == list->id) return false;
      return true;
    }, 5000)) << "Escape leaves the list open";
  }

  // Enable is checked (the kind's table is on): a click takes the check away.
  const Box box = page->enable.Inset(1);
  EXPECT_GT(x().Grab(box).CountDark(box), 5) << "Enable does not show its check";
  x().Click(page->enable.CenterX(), page->enable.CenterY());
  EXPECT_TRUE(XSession::WaitUntil([&] { return x().Grab(box).CountDark(box) == 0; }, 5000))
      << "a click on Enable does not toggle it";

  // The Height field takes typing; OK keeps both.
  const Box height = page->height;
  const Shot old = x().Grab(height);
  x().Click(height.CenterX(), height.CenterY());
  x().Key("ctrl+a");
  x().Type("22.5");
  EXPECT_TRUE(XSession::WaitUntil([&] { return x().Grab(height).CountDifferent(old, height) > 20; }, 5000))
      << "the Height field takes no typing";
  Step("edited");
  x().Key("Return");
  ASSERT_TRUE(x().WaitForNoWindow(kSettingsTitle)) << "OK leaves the sheet up";

  // Shown again, the page holds what was entered.
  page = ShowTablePage(*main);
  ASSERT_TRUE(page);
  const Shot again = x().Grab();
  EXPECT_EQ(again.CountDark(page->enable.Inset(1)), 0) << "Enable came back checked";
  EXPECT_GT(again.CountDifferent(old, page->height), 20) << "the Height field came back unchanged";
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow(kSettingsTitle));
}

TEST_F(ControlsTest, AnInsertedTableAndKnobShowWhereTheyLieAndATableIsResizedByItsHandle) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);

  Box table;
  Shot clean;
  ASSERT_EQ(InsertObject(*main, "End", &table, &clean), "");
  const Shot inserted = Step("table inserted");
  // A table has no cells yet: what shows is its frame, a hatched band with handles round it.
  EXPECT_GT(table.w, 60);
  EXPECT_GT(table.h, 30);
  const Box topBand{table.x, table.y, table.w, 7};
  EXPECT_GT(inserted.CountDark(topBand), table.w) << "no hatched band round the new table";

  // Its bottom-right handle dragged 80 pixels right and 40 down makes it that much larger.
  const Box page = WhiteArea(clean, ContentArea(clean, *main));
  x().Drag(table.Right() - 3, table.Bottom() - 3, table.Right() + 77, table.Bottom() + 37);
  XSession::WaitUntil([&] { return ChangedBox(clean, x().Grab(), page).w > table.w + 40; }, 5000);
  const Shot& grown = Step("table resized");
  const Box after = ChangedBox(clean, grown, page);
  EXPECT_NEAR(after.w, table.w + 80, 4) << "the handle did not resize the table";
  EXPECT_NEAR(after.h, table.h + 40, 4);

  // A knob comes with its number on its face.
  Box knob;
  ASSERT_EQ(InsertObject(*main, "Home", &knob), "");
  const Shot& face = Step("knob inserted");
  EXPECT_GT(face.CountDark(knob.Inset(10)), 5) << "the knob's face is empty";
}

}  // namespace
}  // namespace e2e
