// Keys where the pointer is: after a click on one of the active spectrum's bars (its console, a
// knob), a click in the plot gives the plot the keyboard back, and its arrow keys turn the phase.
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

class ScreenKeysTest : public E2eTest {
 protected:
  // Clicks the plot beside its trace, then presses the right arrow: true when the plot then
  // changes (the phase turned by ten degrees).
  bool ClickThePlotAndTurnThePhase(const XWindow& main, const std::string& step) {
    const Shot before = Step(step);
    const Box plot = ContentArea(before, main);
    const auto [cx, cy] = DarkCentre(before, plot);
    x().Click(cx, cy - plot.h / 4);
    if (!WaitForIdle()) return false;
    const Shot clicked = Step(step + " plot clicked");
    x().Key("Right");
    const bool turned = XSession::WaitUntil([&] { return x().Grab(plot).CountDifferent(clicked, plot) > 500; }, 5000);
    Step(step + " right arrow");
    return turned;
  }
};

TEST_F(ScreenKeysTest, AClickInThePlotAfterOneOnTheConsoleOrAKnobGivesThePlotTheArrowKeys) {
  const std::optional<XWindow> main = StartActive({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";

  // The console's edit takes a click (and the keys).
  ASSERT_TRUE(ClickConsole(*main)) << "no console on the bars";
  EXPECT_TRUE(ClickThePlotAndTurnThePhase(*main, "after the console")) << "the arrow key did not reach the plot";

  // The amplitude knob (the first box of the bars' first line) opens its dial panel, which goes
  // when the pointer leaves it.
  const std::vector<Box> knobs = FirstLine(SunkenBoxes(LastShot(), DockedBars(LastShot(), *main)));
  ASSERT_FALSE(knobs.empty()) << "no knob on the bars";
  const std::vector<XWindow> stack = x().Stack();
  x().Click(knobs.front().CenterX(), knobs.front().CenterY());
  const std::optional<XWindow> panel = WaitForPopup(x(), stack);
  ASSERT_TRUE(panel) << "the knob opened no dial panel";
  const Box status = StatusLine(Step("dial panel"), *main);
  x().Move(status.CenterX(), status.CenterY());
  ASSERT_TRUE(x().WaitForGone(*panel));
  EXPECT_TRUE(ClickThePlotAndTurnThePhase(*main, "after the knob")) << "the arrow key did not reach the plot";
}

}  // namespace
}  // namespace e2e
