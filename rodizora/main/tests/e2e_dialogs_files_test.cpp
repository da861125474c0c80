// The explorer-style file dialogs as a person uses them: the Open dialog lists the folder as it is
// now, with whole names under a folder pane of several rows; Save As starts beside the file the
// page came from, in that file's format, and takes a typed path; Insert Spectrum(s) starts where
// files were last taken from, also after a new start.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_fields.h"
#include "rodizora/main/tests/e2e_screen.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A file dialog as it shows: its folder pane and the rows of its file list (the two large white
// fields, the upper one the folders), and the lines of text in each.
struct FileDialog {
  XWindow window;
  Box folders, files;
  std::vector<Box> folderLines, fileLines;
};

class FilesTest : public E2eTest {
 protected:
  std::string Home() const { return SandboxDir() + "/home"; }

  // The dialog titled title once its listing has drawn `rows` file rows at least.
  std::optional<FileDialog> WaitForDialog(const char* title, std::size_t rows) {
    const auto window = x().WaitForWindow(title, 10000);
    if (!window || window->title != title) return std::nullopt;
    std::optional<FileDialog> found;
    XSession::WaitUntil([&] {
      found = Look(*window);
      return found && found->fileLines.size() >= rows;
    }, 10000);
    return found;
  }

  FileDialog Look(const XWindow& window) const {
    const Shot shot = x().GrabSettled(window.box, 2000, 200);
    FileDialog d{window, {}, {}, {}, {}};
    const std::vector<Box> fields = LightFields(shot, window.box.Inset(2), 200, 40);
    if (fields.size() < 2) return d;
    d.folders = fields[0];
    d.files = fields[1];
    d.folderLines = TextLines(shot, d.folders.Inset(2));
    d.fileLines = TextLines(shot, d.files.Inset(2));
    return d;
  }

  // A click on the grey ground beside the page: the main window has the keys.
  void ClickBeside(const XWindow& main) {
    const Shot shot = x().GrabSettled(x().Screen());
    const auto ground = PointOfColour(shot, ContentArea(shot, main), kPageGround);
    ASSERT_TRUE(ground) << "no grey ground beside the page";
    x().Click(ground->first, ground->second);
  }

  void CopySample(const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(Sample(), to, fs::copy_options::overwrite_existing);
  }

  // Edit > Insert Spectrum(s) on the page of main: its dialog, with rows file rows listed.
  std::optional<FileDialog> InsertSpectra(const XWindow& main, std::size_t rows) {
    const std::string failed = ChooseFromMenu(main, "Edit", "Insert Spectrum(s)");
    EXPECT_EQ(failed, "");
    if (!failed.empty()) return std::nullopt;
    return WaitForDialog("Open", rows);
  }
};

TEST_F(FilesTest, TheOpenDialogListsTheFolderAsItIsNowWithWholeNamesUnderARoomyFolderPane) {
  const std::string longName = "aspirin-1h-processed-at-300-MHz.dx";
  CopySample(Home() + "/" + longName);
  for (const char* folder : {"day1", "day2", "day3", "day4", "day5"}) fs::create_directories(Home() + "/" + folder);
  ASSERT_TRUE(StartProgram());
  x().Key("ctrl+o");
  auto dialog = WaitForDialog("Open", 1);
  ASSERT_TRUE(dialog) << "Ctrl+O lists nothing";
  const Shot& shown = Step("open dialog");
  ASSERT_EQ(dialog->fileLines.size(), 1u);
  // The five folders, one a row, all in sight.
  std::string rows;
  for (const Box& b : dialog->folderLines) rows += " " + std::to_string(b.y) + "+" + std::to_string(b.h);
  EXPECT_EQ(dialog->folderLines.size(), 5u) << "the folder pane shows these rows:" << rows;
  // The long name shows whole: its letters run on far past the Name column's first width, and
  // the type, format, date and size follow it.
  const std::vector<Box> cells = Words(shown, dialog->fileLines[0], 7);
  ASSERT_GE(cells.size(), 5u);
  EXPECT_GT(cells[0].w, 170) << "the name is cut at " << cells[0].w << " pixels";

  // A file saved while the dialog is away is there when it comes back.
  x().Key("Escape");
  ASSERT_TRUE(x().WaitForNoWindow("Open"));
  CopySample(Home() + "/saved-later.dx");
  x().Key("ctrl+o");
  dialog = WaitForDialog("Open", 2);
  Step("open dialog again");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->fileLines.size(), 2u) << "the file saved since is not listed";
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow("Open"));
}

TEST_F(FilesTest, SaveAsStartsBesideThePagesFileInItsFormatAndTakesATypedPath) {
  const std::string file = Home() + "/data/sample.dx";
  CopySample(file);
  ASSERT_TRUE(StartProgram({file}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ClickBeside(*main);
  x().Key("ctrl+s");
  // The folder the page came from: its file is listed (the home folder lists none).
  const auto save = WaitForDialog("Save", 1);
  ASSERT_TRUE(save) << "Ctrl+S shows no Save dialog listing the page's folder";
  Step("save dialog");
  EXPECT_EQ(save->fileLines.size(), 1u);
  EXPECT_TRUE(save->folderLines.empty()) << "the dialog does not show the page's folder";
  // The name field, the white field below the file list: a typed path replaces its text.
  const Box below{save->window.box.x, save->files.Bottom() + 2, save->window.box.w, save->window.box.Bottom() - save->files.Bottom() - 2};
  const Box field = WidestField(x().Grab(below), below);
  ASSERT_GT(field.w, 0) << "no name field";
  x().Click(field.CenterX(), field.CenterY());
  const std::string target = ScratchDir() + "/copy.dx";
  x().Key("ctrl+a");
  x().Type(target);
  x().Key("Return");
  ASSERT_TRUE(x().WaitForNoWindow("Save")) << "Return leaves the Save dialog up";
  ASSERT_TRUE(XSession::WaitUntil([&] { return fs::exists(target); }, 10000)) << "nothing written at " << target;
  Step("saved");
  // The file's own format: a JCAMP-DX file, not a workspace folder.
  ASSERT_TRUE(fs::is_regular_file(target)) << "saved as a workspace, not in the page's format";
  std::ifstream in(target);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("##TITLE=", 0), 0u) << first;
}

TEST_F(FilesTest, InsertSpectraStartsWhereFilesWereLastTakenFromAfterANewStart) {
  const std::string page = Home() + "/page.dx";
  CopySample(page);
  CopySample(Home() + "/data/more.dx");
  ASSERT_TRUE(StartProgram({page}));
  auto main = MainWindow();
  ASSERT_TRUE(main);
  // The home folder: the folder "data" and the page's file. Into "data", its file chosen.
  auto dialog = InsertSpectra(*main, 1);
  ASSERT_TRUE(dialog) << "Insert Spectrum(s) lists nothing";
  ASSERT_EQ(dialog->folderLines.size(), 1u);
  const Box data = dialog->folderLines[0];
  x().DoubleClick(data.x + 12, data.CenterY());
  ASSERT_TRUE(XSession::WaitUntil([&] {
    const FileDialog now = Look(dialog->window);
    return now.folderLines.empty() && now.fileLines.size() == 1;
  }, 10000)) << "a double click on the folder does not open it";
  dialog = Look(dialog->window);
  x().Click(dialog->fileLines[0].x + 40, dialog->fileLines[0].CenterY());
  Step("file chosen");
  x().Key("Return");
  ASSERT_TRUE(x().WaitForNoWindow("Open"));
  Step("inserted");

  // The program ends (the changed page is not saved) and starts again.
  x().RequestClose(*main);
  std::optional<XWindow> question;
  XSession::WaitUntil([&] {
    for (const XWindow& w : x().Windows())
      if (w.viewable && w.title == "KEDRUS Rodizora") question = w;
    return question.has_value();
  }, 10000);
  ASSERT_TRUE(question) << "closing the changed page asks nothing";
  x().GrabSettled(question->box);
  x().Key("alt+n");
  ASSERT_EQ(WaitForProgramEnd(20000), 0) << "No does not end the program";
  ASSERT_TRUE(StartProgram({page}));
  main = MainWindow();
  ASSERT_TRUE(main);
  dialog = InsertSpectra(*main, 1);
  Step("insert spectrum again");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->folderLines.empty()) << "Insert Spectrum(s) starts elsewhere than in \"data\"";
  EXPECT_EQ(dialog->fileLines.size(), 1u);
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForNoWindow("Open"));
}

}  // namespace
}  // namespace e2e
