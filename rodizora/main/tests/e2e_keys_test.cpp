// The document's keys from the first document window on: copy and paste an item, and save a
// changed document, which asks for a name and writes a workspace that opens again.
#include <filesystem>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

class KeysTest : public E2eDesktopTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sample_ = SandboxDir() + "/home/ethyl_acetate_fid.dx";
    std::filesystem::copy_file(Sample(), sample_);
  }

  // The document windows below the bars.
  Box PageArea(const XWindow& main) const { return ContentArea(x().Grab(main.box), main); }

  // Selects the spectrum item (a click on its trace), copies it and pastes the copy; answers
  // whether the page changed.
  bool CopyAndPaste(const XWindow& main) {
    const Shot before = x().GrabSettled(main.box);
    const Box page = ContentArea(before, main);
    const auto [tx, ty] = DarkCentre(before, page);
    x().Click(tx, ty);
    x().Key("ctrl+c");
    x().Key("ctrl+v");
    return x().WaitForChange(before, page, 20000) && WaitForIdle();
  }

  std::string sample_;
};

TEST_P(KeysTest, CopyAndPasteWorkInTheFirstDocumentWindow) {
  ASSERT_TRUE(StartProgram({sample_}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  const Shot before = Step("opened");
  ASSERT_TRUE(CopyAndPaste(*main)) << "Ctrl+C, Ctrl+V changed nothing";
  const Shot& after = Step("copied and pasted");
  EXPECT_GT(after.CountDifferent(before, PageArea(*main)), 20000) << "Ctrl+C, Ctrl+V gave no second item";
}

TEST_P(KeysTest, SavingAChangedDocumentAsksForANameAndWritesAWorkspaceThatOpensAgain) {
  ASSERT_TRUE(StartProgram({sample_}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(CopyAndPaste(*main)) << "Ctrl+C, Ctrl+V changed nothing";
  const Shot changed = Step("changed");
  // Its type is the workspace's.
  const auto again = SaveAsWorkspaceAndReopen("workspace1");
  ASSERT_TRUE(again);
  EXPECT_NE(again->title.find("workspace1"), std::string::npos) << again->title;
  const Shot& reopened = Step("reopened");
  // Both items come back where they were.
  const Box page = PageArea(*again);
  EXPECT_LT(reopened.CountDifferent(changed, page), page.w * page.h / 20) << "the reopened page differs";
  EXPECT_GT(reopened.CountDark(page), changed.CountDark(page) / 2);
}

E2E_ON_BOTH_DESKTOPS(KeysTest);

}  // namespace
}  // namespace e2e
