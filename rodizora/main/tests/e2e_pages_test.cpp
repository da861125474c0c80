// The auxiliary controls' property pages, reached as a person reaches them: a control inserted
// through Edit > Insert Object, its pages opened by a right click on it.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

// The classes Insert Object lists, in the order of their names.
constexpr const char* kInsertable[] = {"Orvane Knob Control", "Orvane Spectrum Control (Lite)",
                                       "Orvane Spectrum Scroll Control", "Orvane Structure Control",
                                       "Orvane Table Control"};

class PagesTest : public E2eDesktopTest {
 protected:
  // Edit > Insert Object, the class's row chosen and Return. Empty on success, else what failed.
  std::string Insert(const XWindow& main, const std::string& name) {
    before_ = x().GrabSettled(x().Screen());
    if (std::string failed = ChooseFromMenu(main, "Edit", "Insert Object"); !failed.empty()) return failed;
    const auto dialog = x().WaitForWindow("Insert Object");
    if (!dialog) return "Edit > Insert Object shows no dialog";
    // The list comes with its first row chosen: a row is as high as the selection's colour.
    Box first;
    XSession::WaitUntil([&] { return (first = ChosenRow(x().Grab(dialog->box), dialog->box)).h > 4; }, 10000);
    Step("insert object");
    if (first.h <= 4) return "the class list shows no chosen row";
    const auto at = std::find(std::begin(kInsertable), std::end(kInsertable), name) - std::begin(kInsertable);
    const Box row{first.x, first.y + static_cast<int>(at) * first.h, first.w, first.h};
    x().Click(row.x + row.w / 3, row.CenterY());
    if (!XSession::WaitUntil([&] { return x().Grab(row).Count(row, Chosen) > row.w * row.h / 2; }, 10000))
      return "a click on the class's row does not choose it";
    x().Key("Return");
    if (!x().WaitForNoWindow("Insert Object")) return "Return leaves the Insert Object dialog up";
    return {};
  }

  Shot before_;
};

TEST_P(PagesTest, InsertedTableAndStructureShowTheirPagesWithTheirFields) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  // Each class's user type name is its sheet's caption.
  for (const std::string name : {"Orvane Table Control", "Orvane Structure Control"}) {
    SCOPED_TRACE(name);
    const std::string failed = Insert(*main, name);
    ASSERT_TRUE(failed.empty()) << failed;
    // The new object is active in place where the page changed: a right click opens its pages.
    const Shot& inserted = Step(name + " inserted");
    const Box object = ChangedBox(inserted, before_, ContentArea(before_, *main));
    ASSERT_GT(object.w, 0) << "the inserted object is not on the screen";
    x().Click(object.CenterX(), object.CenterY(), 3);
    const auto sheet = x().WaitForWindow(name, 10000);
    ASSERT_TRUE(sheet) << "a right click on the object shows no property pages";
    const Shot first = x().GrabSettled(sheet->box);
    Step(name + " pages");
    // The tabs' labels are the sheet's first line of text; below them the page shows its fields:
    // labels, edits, buttons.
    const std::vector<Box> lines = TextLines(first, sheet->box);
    ASSERT_FALSE(lines.empty()) << "the sheet shows no text";
    const std::vector<Box> tabs = Words(first, lines.front());
    ASSERT_GE(tabs.size(), 2u) << "the sheet shows no second tab";
    const Box page{sheet->box.x, lines.front().Bottom() + 4, sheet->box.w, sheet->box.Bottom() - lines.front().Bottom() - 4};
    EXPECT_GT(first.CountDark(page), 400) << "the first page shows no fields";
    // The second tab ("Cells", "Fields") shows its own.
    x().Click(tabs[1].CenterX(), tabs[1].CenterY());
    EXPECT_TRUE(x().WaitForChange(first, page, 1000)) << "the second tab shows the first page";
    const Shot& second = Step(name + " second page");
    EXPECT_GT(second.CountDark(page), 400) << "the second page shows no fields";
    x().Key("Escape");
    EXPECT_TRUE(x().WaitForNoWindow(name)) << "Escape leaves the pages up";
  }
}

E2E_ON_BOTH_DESKTOPS(PagesTest);

}  // namespace
}  // namespace e2e
