// Dialogs as a person meets them: they come up usable over the main window, take keys and
// clicks, close on Escape, OK and Cancel, and leave the program idle while they wait.
#include <filesystem>
#include <optional>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

constexpr char kOpenTitle[] = "Open";
constexpr char kAboutTitle[] = "About KEDRUS Rodizora";

// The Open dialog as it shows: its box, its Open and Cancel buttons (the bottom row's) and the
// rows of its file list.
struct OpenDialog {
  Box box;
  Box open, cancel;
  std::vector<Box> files;
};

class DialogsTest : public E2eDesktopTest {
 protected:
  // The sample lies in the home folder, the folder the Open dialog shows on a first start.
  void SetUp() override {
    E2eTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::filesystem::copy_file(Sample(), SandboxDir() + "/home/ethyl_acetate_fid.dx");
  }

  // Ctrl+O and the dialog once its worker has listed the folder.
  std::optional<OpenDialog> ShowOpenDialog() {
    x().Key("ctrl+o");
    const auto w = x().WaitForWindow(kOpenTitle);
    if (!w || w->title != kOpenTitle) return std::nullopt;
    OpenDialog dialog{w->box, {}, {}, {}};
    XSession::WaitUntil([&] { return !(dialog.files = FileRows(x().Grab(w->box), w->box)).empty(); }, 10000);
    const std::vector<Box> buttons = PushButtons(x().GrabSettled(w->box), w->box);
    if (buttons.size() < 2 || dialog.files.empty()) return std::nullopt;
    dialog.open = buttons[buttons.size() - 2];
    dialog.cancel = buttons.back();
    return dialog;
  }

  bool DialogGone(const char* title) { return x().WaitForNoWindow(title); }
};

TEST_P(DialogsTest, OpenDialogComesUpUsableAndClosesOnEscapeAndCancel) {
  ASSERT_TRUE(StartProgram());
  auto dialog = ShowOpenDialog();
  ASSERT_TRUE(dialog) << "Ctrl+O shows no Open dialog with its buttons and the file";
  const Shot& shown = Step("open dialog");
  // Enabled: the file's row and the button texts are drawn dark, not greyed.
  EXPECT_GT(shown.CountDark(dialog->files.front()), 30);
  EXPECT_GT(shown.CountDark(dialog->cancel), 15);

  x().Key("Escape");
  EXPECT_TRUE(DialogGone(kOpenTitle)) << "Escape leaves the Open dialog up";
  Step("after escape");

  dialog = ShowOpenDialog();
  ASSERT_TRUE(dialog);
  x().Click(dialog->cancel.CenterX(), dialog->cancel.CenterY());
  EXPECT_TRUE(DialogGone(kOpenTitle)) << "Cancel leaves the Open dialog up";
  Step("after cancel");
  EXPECT_EQ(MainWindow()->title, "KEDRUS Rodizora") << "a cancelled dialog opened something";
}

TEST_P(DialogsTest, OpenDialogOpensTheChosenFileByOpenAndByDoubleClick) {
  ASSERT_TRUE(StartProgram());
  auto dialog = ShowOpenDialog();
  ASSERT_TRUE(dialog);
  const Box& file = dialog->files.front();
  x().Click(file.x + 20, file.CenterY());
  Step("file chosen");
  x().Click(dialog->open.CenterX(), dialog->open.CenterY());
  ASSERT_TRUE(DialogGone(kOpenTitle));
  EXPECT_TRUE(x().WaitForWindow("ethyl_acetate_fid.dx - KEDRUS Rodizora")) << "Open opened no document";
  ASSERT_TRUE(WaitForIdle());
  const Shot one = Step("opened by open");
  const auto main = MainWindow();
  ASSERT_TRUE(main);

  dialog = ShowOpenDialog();
  ASSERT_TRUE(dialog);
  x().DoubleClick(dialog->files.front().x + 20, dialog->files.front().CenterY());
  ASSERT_TRUE(DialogGone(kOpenTitle)) << "a double-click on the file leaves the dialog up";
  // The same file opened twice gives a second document window over the first.
  ASSERT_TRUE(WaitForIdle());
  const Shot& two = Step("opened by double-click");
  EXPECT_GT(two.CountDifferent(one, main->box), 5000) << "the double-click opened no second document";
}

TEST_P(DialogsTest, AboutBoxClosesOnEscapeAndOnOk) {
  ASSERT_TRUE(StartProgram());
  for (const bool byEscape : {true, false}) {
    x().Key("alt+h");
    x().Key("a");
    const auto about = x().WaitForWindow(kAboutTitle);
    ASSERT_TRUE(about) << "Help > About shows no about box";
    ASSERT_TRUE(WaitForIdle());
    const Shot& shot = Step(byEscape ? "about box" : "about box again");
    // The picture at the top and the texts below it are drawn.
    EXPECT_GT(shot.CountDark(about->box.Inset(4)), 500);
    if (byEscape) {
      x().Key("Escape");
    } else {
      // OK: the first of its buttons.
      const std::vector<Box> buttons = PushButtons(shot, about->box);
      ASSERT_FALSE(buttons.empty()) << "the about box shows no buttons";
      x().Click(buttons.front().CenterX(), buttons.front().CenterY());
    }
    EXPECT_TRUE(DialogGone(kAboutTitle)) << (byEscape ? "Escape" : "OK") << " leaves the about box up";
    Step(byEscape ? "after escape" : "after ok");
  }
}

TEST_P(DialogsTest, ProgramStaysIdleWhileADialogWaits) {
  ASSERT_TRUE(StartProgram());
  x().Key("alt+h");
  x().Key("a");
  ASSERT_TRUE(x().WaitForWindow(kAboutTitle));
  // Once it is idle, three seconds of waiting take less than a twentieth of the CPU.
  ASSERT_TRUE(WaitForIdle()) << "the program does not come to rest under the dialog";
  const double before = program()->CpuSeconds();
  const bool busy = XSession::WaitUntil([&] { return program()->CpuSeconds() - before > 0.15; }, 3000);
  Step("about box waiting");
  EXPECT_FALSE(busy) << "the waiting dialog took " << program()->CpuSeconds() - before << " s of CPU";
  x().Key("Escape");
}

E2E_ON_BOTH_DESKTOPS(DialogsTest);

}  // namespace
}  // namespace e2e
