// The status line says what is so now: the console's hint for a typed command goes once the
// command ran, and the pick cursor's read-out follows a calibration of the scale and goes with
// the cursors when the mouse mode changes.
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

class ScreenStatusTest : public E2eTest {
 protected:
  // The spectrum active, and the status line's message pane (its left half) as it reads then
  // ("Ready").
  std::optional<XWindow> ActiveSpectrum(const std::vector<std::string>& args) {
    const std::optional<XWindow> main = StartActive(args);
    if (!main || !WaitForIdle()) return std::nullopt;
    ready_ = Step("ready");
    const Box status = StatusLine(ready_, *main);
    pane_ = {status.x, status.y, status.w / 2, status.h};
    return main;
  }

  // Waits until the message pane reads as when the spectrum became active.
  bool WaitForReady() const {
    return XSession::WaitUntil([&] { return x().Grab(pane_).CountDifferent(ready_, pane_) == 0; }, 5000);
  }
  // Waits until the message pane differs from what shot showed there.
  bool WaitForNewText(const Shot& shot) const { return x().WaitForChange(shot, pane_, 10, 5000); }

  Box pane_;
  Shot ready_;
};

TEST_F(ScreenStatusTest, TheConsolesHintGoesOnceItsCommandRan) {
  const std::optional<XWindow> main = ActiveSpectrum({Sample()});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  ASSERT_TRUE(ClickConsole(*main)) << "no console on the bars";
  x().Type("AP");
  ASSERT_TRUE(WaitForNewText(ready_)) << "typing AP showed no hint";
  Step("hint");
  x().Key("Return");
  EXPECT_TRUE(WaitForReady()) << "the hint stayed after the command ran";
  Step("command ran");
}

TEST_F(ScreenStatusTest, ThePickReadoutFollowsACalibrationAndGoesWithTheCursors) {
  const std::optional<XWindow> main = ActiveSpectrum({SampleCopy(), "-PROCESS", "EM;FT;AP"});
  ASSERT_TRUE(main) << "the spectrum did not become active";
  // Spectrum View > Picking and a click in the plot: the first cursor's read-out.
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Picking"), "");
  const Box plot = ContentArea(Step("picking"), *main);
  x().Click(plot.CenterX(), plot.y + plot.h / 3);
  ASSERT_TRUE(WaitForNewText(ready_)) << "the pick showed no read-out";
  const Shot picked = Step("picked");

  // Calibrate (Ctrl+G) the cursor to 5 ppm: the read-out says the new position.
  x().Key("ctrl+g");
  const std::optional<XWindow> dialog = x().WaitForWindow("Reference Point", 10000);
  ASSERT_TRUE(dialog) << "Ctrl+G opened no Reference Point dialog";
  ASSERT_TRUE(x().WaitForFocus("Reference Point"));
  x().Type("5");
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*dialog));
  EXPECT_TRUE(WaitForNewText(picked)) << "the read-out still says the old position";
  Step("calibrated");

  // Spectrum View > Selection clears the cursors: their read-out goes.
  ASSERT_EQ(ChooseFromMenu(*main, "Spectrum View", "Selection"), "");
  EXPECT_TRUE(WaitForReady()) << "the read-out stayed without cursors";
  Step("selection");
}

}  // namespace
}  // namespace e2e
