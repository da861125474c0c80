// The owner-drawn menu bar floating in a small frame of its own: the frame's Close is greyed, so
// a close request leaves the menu where it is (a floated toolbar closes). A window manager frames
// both floating windows and sends their close requests, so the case runs on both desktops.
#include <algorithm>
#include <optional>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

class MenuBarTest : public E2eDesktopTest {
 protected:
  // The window that came up since before was taken; none when nothing came in time.
  static std::optional<XWindow> NewWindow(const std::vector<XWindow>& before) {
    std::optional<XWindow> found;
    XSession::WaitUntil(
        [&] {
          for (const XWindow& w : x().Stack())
            if (std::none_of(before.begin(), before.end(), [&](const XWindow& b) { return b.id == w.id; }) &&
                w.box.w > 20 && w.box.h > 10)
              found = w;
          return found.has_value();
        },
        5000);
    return found;
  }

  static bool Shown(const XWindow& window) {
    const std::vector<XWindow> stack = x().Stack();
    return std::any_of(stack.begin(), stack.end(), [&](const XWindow& w) { return w.id == window.id; });
  }

  // Drags the topmost docked bar by its gripper to (toX, toY): the bar floats in a window of its own.
  std::optional<XWindow> FloatTopBar(const XWindow& main, int toX, int toY) {
    const std::vector<Box> grippers = Grippers(x().GrabSettled(main.box), main.box);
    if (grippers.empty()) return std::nullopt;
    const std::vector<XWindow> before = x().Stack();
    x().Drag(grippers.front().CenterX(), grippers.front().CenterY(), toX, toY);
    return NewWindow(before);
  }
};

TEST_P(MenuBarTest, TheFloatingMenuBarRefusesToCloseWhereAFloatingToolbarCloses) {
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  Step("docked");

  // The menu bar is the topmost bar.
  const std::optional<XWindow> menu = FloatTopBar(*main, main->box.CenterX(), main->box.CenterY());
  ASSERT_TRUE(menu) << "the menu bar did not float";
  ASSERT_TRUE(WaitForIdle());
  EXPECT_GT(Step("menu bar floating").CountDark(menu->box), 100) << "the floating menu shows no items";
  x().RequestClose(*menu);
  // Once the program has taken the request and come to rest, the menu is still there.
  ASSERT_TRUE(WaitForIdle());
  EXPECT_TRUE(Shown(*menu)) << "the floating menu bar closed";
  EXPECT_GT(Step("menu bar asked to close").CountDark(menu->box), 100);

  // The standard bar, now the topmost docked one, floats too, and closes when asked.
  const std::optional<XWindow> toolbar = FloatTopBar(*main, main->box.CenterX(), main->box.y + main->box.h * 3 / 4);
  ASSERT_TRUE(toolbar) << "the toolbar did not float";
  Step("toolbar floating");
  x().RequestClose(*toolbar);
  EXPECT_TRUE(x().WaitForGone(*toolbar, 5000)) << "the floating toolbar stayed";
  EXPECT_TRUE(Shown(*menu));
  Step("toolbar closed");
}

E2E_ON_BOTH_DESKTOPS(MenuBarTest);

}  // namespace
}  // namespace e2e
