// Bad input as a person meets it: a FIFO where a spectrum folder keeps its spectrum is refused at
// once (opening it would wait for a writer for ever and freeze the program), the user is told
// which file was not read, and the program goes on answering its menus.
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_waits.h"

namespace e2e {
namespace {

// A spectrum folder of our own format: an FID of n complex points (a decaying cosine) and, in
// place of its spectrum file, a FIFO.
std::string FolderWithFifoSpectrum(const std::string& dir) {
  const std::string folder = dir + "/fifo-folder";
  std::filesystem::create_directories(folder);
  constexpr int n = 4096;
  std::ofstream(folder + "/parameters") << "[CONTROL_NMR_0]\r\nSFO1=400.13\r\nSW=4800\r\nOFFSET=12\r\nAQ_mod=1\r\n"
                                        << "SI=" << n << "\r\nTD=" << 2 * n << "\r\nTITLE=fifo test\r\n";
  std::ofstream fid(folder + "/fid.0", std::ios::binary);
  for (int i = 0; i < n; ++i) {
    const float value[2] = {static_cast<float>(1000.0 * std::exp(-i / 600.0) * std::cos(i * 0.3)),
                            static_cast<float>(1000.0 * std::exp(-i / 600.0) * std::sin(i * 0.3))};
    fid.write(reinterpret_cast<const char*>(value), sizeof value);
  }
  ::mkfifo((folder + "/spectrum.0").c_str(), 0644);
  return folder;
}

class BadInputTest : public E2eTest {};

TEST_F(BadInputTest, AFifoInASpectrumFolderIsRefusedAtOnceAndTheMenusStillAnswer) {
  const std::string folder = FolderWithFifoSpectrum(ScratchDir());
  ASSERT_TRUE(StartProgram({folder}, false));
  // The fid is loaded; the message names the file that was not read.
  const auto message = x().WaitForWindow("KEDRUS Rodizora", 30000);
  ASSERT_TRUE(message) << "nothing came: the program hangs on the FIFO";
  const Shot said = Step("not read whole");
  EXPECT_LT(message->box.w, 900) << "a message box, not the main window";
  EXPECT_GT(said.CountDark(message->box), 300) << "the message shows no text";
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*message));

  // The page is there and the program answers: Alt+F opens the File menu.
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(WaitForStartLogoGone(x()));
  ASSERT_TRUE(x().Ping(*main)) << "the program does not answer";
  const Shot page = Step("page");
  EXPECT_GT(page.CountDark(main->box), 20000) << "the fid is not drawn";
  const std::vector<XWindow> before = x().Stack();
  x().Key("alt+f");
  const auto menu = WaitForPopup(x(), before);
  ASSERT_TRUE(menu) << "the File menu did not open";
  ASSERT_TRUE(WaitForInk(x(), menu->box));
  Step("file menu");
  x().Key("Escape");
  EXPECT_TRUE(x().WaitForGone(*menu));
}

}  // namespace
}  // namespace e2e
