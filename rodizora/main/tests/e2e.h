#pragma once
// The end-to-end suite's fixture: the real rodizora on a private X server of the case's own,
// with the real spectrum control and auxiliary controls registered in a sandbox registry, no test
// responder (the product's own modal runs), real input, and a screenshot kept of every step.
// Every case is a test of its own for ctest, so cases run side by side, each on its own display.
// A case gives each input once, finds what it clicks by what the screen shows (e2e_screen.h) or
// through the program's menu resources (e2e_menus.h), and waits on what is shown, never for a
// fixed time; a check that something does not happen waits for the program to be idle first.
//
//   TEST_F(E2eTest, SomethingAPersonDoes) {
//     ASSERT_TRUE(StartProgram({Sample()}));          // waits for the main window
//     const auto main = MainWindow();
//     ASSERT_EQ(ChooseFromMenu(*main, "File", "Open"), "");
//     const auto open = x().WaitForWindow("Open");
//     Step("open dialog");                           // build/e2e-shots/<Test>/NN-open_dialog.png
//     EXPECT_GT(LastShot().CountDark(open->box), 100);
//   }
#include <gtest/gtest.h>
#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/xsession.h"

namespace e2e {

// The desktop a case runs on: the bare X server (no window manager: windows stack as the program
// maps and raises them, and the keys go where the program puts the focus, else to the window under
// the pointer), or under openbox, which frames and stacks the windows and moves the focus itself.
enum class Desktop { Bare, Openbox };

// A running program; stopped (and waited for) when destroyed.
class Program {
 public:
  // Starts path with args; env entries ("NAME=value") are set on top of ours. Output goes to log.
  Program(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& log);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // User plus system CPU time so far, in seconds (from /proc); negative when unknown.
  double CpuSeconds() const;
  // Ends the program (SIGTERM, then SIGKILL after a grace period) and answers its exit status.
  int Stop();
  // Waits for the program to end by itself; its exit code, or -1 when it did not in time.
  int WaitForExit(int timeoutMs);

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

class E2eTest : public ::testing::Test {
 protected:
  E2eTest() = default;
  explicit E2eTest(Desktop desktop) : desktop_(desktop) {}
  void SetUp() override;
  void TearDown() override;

  // The case's X server, started for it by SetUp (under openbox, with openbox managing it).
  static XSession& x();
  // The size of the case's screen (1600 x 1200 unless a fixture's constructor sets another).
  void UseScreen(int width, int height) { screenWidth_ = width, screenHeight_ = height; }
  Desktop desktop() const { return desktop_; }
  bool UnderWindowManager() const { return desktop_ != Desktop::Bare; }

  // The sandbox of this case: registry, INI folder, home and scratch below build/e2e/<Test>.
  const std::string& SandboxDir() const { return sandbox_; }
  std::string ScratchDir() const { return sandbox_ + "/scratch"; }
  // Environment given to every program of the case (set more before StartProgram).
  std::map<std::string, std::string>& Env() { return env_; }
  // The shipped sample FID and a copy of it in the scratch folder (a file the case may change).
  static std::string Sample();
  std::string SampleCopy(const std::string& name = "sample.dx") const;

  // Starts rodizora with args and waits until its main window is up and the start logo gone
  // (start-up is over); null when the main window did not come. waitForMain false: returns at once.
  Program* StartProgram(const std::vector<std::string>& args = {}, bool waitForMain = true);
  // The start logo: an untitled window centred on the screen.
  std::optional<XWindow> LogoWindow() const;
  Program* program() const { return program_.get(); }
  // Waits for the program to end by itself, as the case expects it to (so the end is no crash);
  // its exit code, or -1 when it did not end in time.
  int WaitForProgramEnd(int timeoutMs);
  // The main window (its title holds "KEDRUS Rodizora").
  std::optional<XWindow> MainWindow(int timeoutMs = 20000) const;
  // Waits for the positive sign that the program is idle: it has taken every event sent to it
  // (its windows answer a ping) and then uses no CPU for a while. A check that something does
  // NOT happen waits for this first. False when the program stayed busy to the deadline.
  bool WaitForIdle(int timeoutMs = 20000) const;

  // How a menu is opened: by a click on its title in the menu bar, or by Alt and its letter.
  enum class MenuBy { Click, Keys };
  // Opens the main window's menu titled popup and clicks its entry item (texts as they read on
  // the screen, see e2e_menus.h), both found where the screen shows them through the order of the
  // program's menu resources; keeps a picture of the open menu. Empty once the entry was chosen
  // (the menu closed), else what went wrong.
  std::string ChooseFromMenu(const XWindow& main, const std::string& popup, const std::string& item,
                             MenuBy by = MenuBy::Click);

  // Double-clicks the spectrum at (px, py) on the page and waits until it is active in place:
  // its menus joined the menu bar and the program is idle. False when they did not come.
  bool ActivateSpectrum(const XWindow& main, int px, int py);
  // Starts on args and double-clicks the middle of the trace in the document windows; answers
  // the main window once the spectrum is active (the steps "page" and "active" kept), none when
  // a step failed.
  std::optional<XWindow> StartActive(const std::vector<std::string>& args);
  // Clicks the active spectrum's console (the widest white field among its bars), which takes the
  // keys, and waits for the program to be idle; false when no console shows or it stays busy.
  bool ClickConsole(const XWindow& main);

  // Ctrl+S on a document that asks for a name (one that is a workspace when saved): the save
  // dialog's name field gets name, the workspace type is chosen and Return saves into the home
  // folder; then the program starts again on the workspace. Answers its main window; none (with
  // failures that say which step failed) when a step did.
  std::optional<XWindow> SaveAsWorkspaceAndReopen(const std::string& name);

  // Grabs the whole screen once it has settled, keeps it as the step's picture and answers it
  // (a copy: it stays valid across later steps).
  Shot Step(const std::string& name);
  const Shot& LastShot() const { return last_; }
  // A step's picture without waiting for the screen to settle (things that change on their own).
  Shot StepNow(const std::string& name);
  // The folder of this case's pictures.
  const std::string& ShotsDir() const { return shots_; }

 private:
  void Keep(const std::string& name);
  void StartWindowManager();

  Desktop desktop_ = Desktop::Bare;
  int screenWidth_ = 1600;
  int screenHeight_ = 1200;
  std::unique_ptr<XSession> session_;
  std::unique_ptr<Program> windowManager_;
  std::string sandbox_;
  std::string shots_;
  std::map<std::string, std::string> env_;
  std::unique_ptr<Program> program_;
  Shot last_;
  int steps_ = 0;
};

// The cases whose outcome a window manager changes (stacking, transient and modal windows, focus,
// decorations) run on both desktops: their fixture derives from this one, they are written with
// TEST_P, and E2E_ON_BOTH_DESKTOPS(Fixture) instantiates them (names end in /Bare, /Openbox).
class E2eDesktopTest : public E2eTest, public ::testing::WithParamInterface<Desktop> {
 protected:
  E2eDesktopTest() : E2eTest(GetParam()) {}
};

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info);

#define E2E_ON_BOTH_DESKTOPS(Fixture)                                                                       \
  INSTANTIATE_TEST_SUITE_P(, Fixture, ::testing::Values(::e2e::Desktop::Bare, ::e2e::Desktop::Openbox), \
                           ::e2e::DesktopName)

}  // namespace e2e
