// Dialogs that show: every window the program runs modally comes up over the middle of the main
// window, above it, holds the keys and goes on Escape, with a window manager and without one: the
// Insert Object dialog, the property pages a right click on an active structure opens, and the
// spectrum's property frame from its right-click menu.
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

class ScreenModalTest : public E2eDesktopTest {
 protected:
  // The window titled title comes up as the topmost of the screen, with the keys, and shows
  // itself; Escape then closes it and the main window has the keys again.
  void ExpectOnTopWithTheKeysThenEscape(const XWindow& main, const std::string& title) {
    const std::optional<XWindow> window = x().WaitForWindow(title, 10000);
    ASSERT_TRUE(window) << title << " did not come up";
    // Over the middle of the main window, wholly on it.
    EXPECT_TRUE(main.box.Contains(window->frame)) << title << " is not on the main window";
    EXPECT_NEAR(window->box.CenterX(), main.box.CenterX(), 40) << title << " is not over the main window's middle";
    EXPECT_NEAR(window->box.CenterY(), main.box.CenterY(), 40) << title << " is not over the main window's middle";
    const Shot shot = Step(title);
    const std::vector<XWindow> stack = x().Stack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back().id, window->id) << title << " is not above the other windows";
    EXPECT_TRUE(x().WaitForFocus(title)) << title << " does not hold the keys";
    // It shows: its face, not the page under it.
    EXPECT_GT(shot.CountColour(window->box, 0xD4D0C8), window->box.w * window->box.h / 4) << title << " is not drawn";
    x().Key("Escape");
    EXPECT_TRUE(x().WaitForGone(*window)) << "Escape left " << title << " up";
    EXPECT_TRUE(x().WaitForFocus("KEDRUS Rodizora")) << "the main window did not get the keys back";
  }

  // Edit > Insert Object by its mnemonics (the pointer on the main window's status line: without a
  // window manager the keys go where the pointer is), then the class's row (knob, spectrum
  // control, scroll strip, structure, table) by the arrow keys and Return.
  void InsertObject(const XWindow& main, int rowsFromTheEnd) {
    const Box status = StatusLine(x().Grab(main.box), main);
    x().Move(status.CenterX(), status.CenterY());
    x().Key("alt+e");
    const std::optional<XWindow> menu = WaitForPopup(x(), {});
    ASSERT_TRUE(menu) << "Edit shows no menu";
    x().Key("o");
    const std::optional<XWindow> dialog = x().WaitForWindow("Insert Object", 10000);
    ASSERT_TRUE(dialog) << "Edit > Insert Object shows no dialog";
    ASSERT_TRUE(x().WaitForFocus("Insert Object"));
    Step("insert object");
    const std::vector<XWindow> stack = x().Stack();
    EXPECT_EQ(stack.back().id, dialog->id) << "the Insert Object dialog is not above the main window";
    x().Key("End");
    for (int i = 0; i < rowsFromTheEnd; ++i) x().Key("Up");
    x().Key("Return");
    ASSERT_TRUE(x().WaitForGone(*dialog)) << "Return left the Insert Object dialog up";
  }
};

TEST_P(ScreenModalTest, ThePagesOfAnActiveStructureComeUpAboveTheMainWindowWithTheKeys) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const std::optional<XWindow> main = MainWindow();
  ASSERT_TRUE(main);
  const Shot page = Step("page");
  const Box area = ContentArea(page, *main);
  InsertObject(*main, 1);
  if (HasFatalFailure()) return;
  // The new structure is active where the page changed; a right click on it opens its pages.
  ASSERT_TRUE(x().WaitForChange(page, area, 200));
  const Box structure = ChangedBox(page, Step("structure inserted"), area);
  ASSERT_GT(structure.w, 0) << "the structure is not on the page";
  x().Click(structure.CenterX(), structure.CenterY(), 3);
  ExpectOnTopWithTheKeysThenEscape(*main, "Orvane Structure Control");
}

TEST_P(ScreenModalTest, TheActiveSpectrumsPropertiesFromItsRightClickMenuComeUpAboveWithTheKeys) {
  const std::optional<XWindow> main = StartActive({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  const Shot active = LastShot();
  // A right click in the plot's empty upper part: the menu ends with "Properties".
  const Box plot = ContentArea(active, *main);
  const std::vector<XWindow> before = x().Stack();
  x().Click(plot.x + plot.w * 2 / 3, plot.y + plot.h / 4, 3);
  const std::optional<XWindow> menu = WaitForPopup(x(), before);
  ASSERT_TRUE(menu) << "a right click in the plot shows no menu";
  Step("plot menu");
  x().Key("Up");
  x().Key("Return");
  ExpectOnTopWithTheKeysThenEscape(*main, "Orvane Spectrum Control");
}

E2E_ON_BOTH_DESKTOPS(ScreenModalTest);

}  // namespace
}  // namespace e2e
