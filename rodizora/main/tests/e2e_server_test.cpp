// The data server as a person meets it, over the loopback address: the program connects through
// File > Connect to Server; a page the user changed is not replaced without a question when the
// server sends its file again; a user's file of a received file's name survives; a flood of bad
// files gives one notice and the program answers its menus afterwards.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_waits.h"
#include "rodizora/server/tests/servermessage.h"

namespace e2e {
namespace {

constexpr char kAppName[] = "KEDRUS Rodizora";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The data server's side of the connection: listens on a free port of the loopback address.
class TestDataServer {
 public:
  TestDataServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~TestDataServer() {
    if (peer_ >= 0) ::close(peer_);
    if (listener_ >= 0) ::close(listener_);
  }
  TestDataServer(const TestDataServer&) = delete;
  TestDataServer& operator=(const TestDataServer&) = delete;

  int Port() const { return port_; }
  // Waits for the program's connection.
  bool Accept(int timeoutMs) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) != 1) return false;
    peer_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return peer_ >= 0;
  }
  bool Send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(peer_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // A file as the server sends it: the message of name.extension holding contents.
  bool SendFile(const std::string& name, const std::string& extension, const std::string& contents) {
    return Send(servertest::Message(servertest::ServerFile(name, extension) + contents));
  }

 private:
  int listener_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

class ServerTest : public E2eTest {
 protected:
  // Where received files go when no folder was chosen.
  std::string ServerFolder() const { return SandboxDir() + "/home/Received Spectra"; }
  // The page below the bars.
  static Box PageArea(const XWindow& main) {
    return {main.box.x + 8, main.box.y + 120, main.box.w - 16, main.box.h - 160};
  }
  // The message boxes up now: the program's windows of its plain name but its main window.
  std::vector<XWindow> MessageBoxes(const XWindow& main) const {
    std::vector<XWindow> boxes;
    for (const XWindow& w : x().Windows())
      if (w.title == kAppName && w.id != main.id && w.viewable) boxes.push_back(w);
    return boxes;
  }
  std::optional<XWindow> WaitForMessageBox(const XWindow& main, int timeoutMs = 20000) const {
    std::optional<XWindow> box;
    XSession::WaitUntil(
        [&] {
          const std::vector<XWindow> boxes = MessageBoxes(main);
          if (!boxes.empty()) box = boxes.back();
          return box.has_value();
        },
        timeoutMs);
    return box;
  }

  // File > Connect to Server by its mnemonic; the dialog takes the test server's address and
  // port from the keyboard and keeps the folder it offers. Starts the program first.
  XWindow StartAndConnect() {
    EXPECT_TRUE(StartProgram());
    const auto main = MainWindow();
    EXPECT_TRUE(main);
    if (!main) return {};
    WaitForStartLogoGone(x());
    const std::vector<XWindow> before = x().Stack();
    x().Key("alt+f");
    EXPECT_TRUE(WaitForPopup(x(), before)) << "Alt+F opened no File menu";
    x().Key("c");
    const auto dialog = x().WaitForWindow("Open Connection");
    EXPECT_TRUE(dialog) << "File > Connect to Server showed no dialog";
    if (!dialog) return *main;
    EXPECT_TRUE(x().WaitForFocus("Open Connection"));
    Step("connect dialog");
    x().Type("127.0.0.1");
    x().Key("Tab");
    x().Type(std::to_string(server_.Port()));
    x().Key("Return");
    EXPECT_TRUE(x().WaitForGone(*dialog)) << "Return left the connect dialog up";
    EXPECT_TRUE(server_.Accept(10000)) << "the program did not connect";
    return *main;
  }

  TestDataServer server_;
};

// The sample received, its page changed (its spectrum deleted), then received again: the
// program asks before the changed page goes. Cancel keeps the page and the new file opens beside
// it; the window menu's Next shows the changed one behind it, still without its spectrum.
TEST_F(ServerTest, AChangedPageIsNotReplacedWithoutAQuestion) {
  const XWindow main = StartAndConnect();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(server_.SendFile("ETHYL", "DX", Bytes(Sample())));
  ASSERT_TRUE(x().WaitForWindow("ETHYL.DX")) << "the received file opened no page";
  const Box page = PageArea(main);
  const Shot& opened = Step("received");
  const std::int64_t spectrum = opened.CountDark(page);
  ASSERT_GT(spectrum, 500) << "the page shows no spectrum";

  x().Click(page.CenterX(), page.CenterY());
  x().Key("ctrl+Delete");
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab(page).CountDark(page) < spectrum / 4; }, 10000))
      << "Delete left the spectrum on the page";
  const Shot& changed = Step("spectrum deleted");

  ASSERT_TRUE(server_.SendFile("ETHYL", "DX", Bytes(Sample())));
  const auto question = WaitForMessageBox(main);
  ASSERT_TRUE(question) << "the changed page was replaced without a question";
  const Shot& asked = Step("save changes question");
  EXPECT_GT(asked.CountDark(question->box), 300) << "the question shows no text";
  x().Key("Escape");
  ASSERT_TRUE(x().WaitForGone(*question));
  // The new file on a page of its own in front.
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab(page).CountDark(page) > spectrum / 2; }, 10000))
      << "the file sent again did not open beside the changed page";
  Step("opened beside");
  // Window > Next shows the changed page behind it as it was left.
  const std::vector<XWindow> before = x().Stack();
  x().Key("alt+w");
  ASSERT_TRUE(WaitForPopup(x(), before)) << "Alt+W opened no Window menu";
  x().Key("n");
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().Grab(page).CountDark(page) < spectrum / 4; }, 10000))
      << "the changed page is gone";
  ASSERT_TRUE(WaitForIdle());
  const Shot& kept = Step("changed page kept");
  EXPECT_LT(kept.CountDifferent(changed, page), page.w * page.h / 50) << "the changed page is not as it was left";
  EXPECT_TRUE(MessageBoxes(main).empty());
}

// A file of the user's in the server folder with the name of a received file stays as it was;
// the received one takes a free name, opens, and the user is told.
TEST_F(ServerTest, AUsersFileOfTheSameNameSurvives) {
  std::filesystem::create_directories(ServerFolder());
  const std::string users = ServerFolder() + "/ETHYL.DX";
  std::ofstream(users) << "the user's own notes on ethyl acetate\n";
  const XWindow main = StartAndConnect();
  ASSERT_FALSE(HasFailure());
  const std::string sent = servertest::ServerFile("ETHYL", "DX") + Bytes(Sample());
  ASSERT_TRUE(server_.Send(servertest::Message(sent)));
  ASSERT_TRUE(x().WaitForWindow("ETHYL-1.DX")) << "the received file opened no page under a free name";
  const auto notice = WaitForMessageBox(main);
  ASSERT_TRUE(notice) << "the user was not told";
  const Shot& told = Step("told of the other name");
  EXPECT_GT(told.CountDark(notice->box), 300) << "the notice shows no text";
  EXPECT_GT(told.CountDark(PageArea(main)), 500) << "the received page shows no spectrum";
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*notice));
  EXPECT_EQ(Bytes(users), "the user's own notes on ethyl acetate\n");
  EXPECT_EQ(Bytes(ServerFolder() + "/ETHYL-1.DX"), sent);
  const std::string log = Bytes(ServerFolder() + "/rodizora-server.log");
  EXPECT_NE(log.find("stored as ETHYL-1.DX"), std::string::npos) << log;
}

// 300 damaged files in a burst: one notice for them all, no box over another; once it is
// closed the program is idle and its menus answer.
TEST_F(ServerTest, AFloodOfBadFilesGivesOneNoticeAndTheMenusAnswerAfterwards) {
  const XWindow main = StartAndConnect();
  ASSERT_FALSE(HasFailure());
  std::string burst;
  for (int i = 0; i < 300; ++i) {
    const std::string name = {'B', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
    burst += servertest::Message(servertest::ServerFile(name, "DX") + "##TITLE= damaged\n##JCAMP-DX= 4.24\n##END=\n");
  }
  ASSERT_TRUE(server_.Send(burst));
  const auto notice = WaitForMessageBox(main, 60000);
  ASSERT_TRUE(notice) << "nothing was said of the files that did not open";
  ASSERT_TRUE(WaitForIdle(60000)) << "the program stayed busy";
  const Shot& told = Step("one notice");
  EXPECT_EQ(MessageBoxes(main).size(), 1u) << "more than one box is up";
  EXPECT_GT(told.CountDark(notice->box), 300) << "the notice shows no text";
  x().Key("Return");
  ASSERT_TRUE(x().WaitForGone(*notice));
  ASSERT_TRUE(WaitForIdle());
  EXPECT_TRUE(MessageBoxes(main).empty()) << "another box came after the notice";
  const std::vector<XWindow> before = x().Stack();
  x().Key("alt+f");
  const auto menu = WaitForPopup(x(), before);
  EXPECT_TRUE(menu) << "the File menu does not open";
  Step("file menu");
  x().Key("Escape");
  const std::string log = Bytes(ServerFolder() + "/rodizora-server.log");
  std::size_t unopened = 0;
  for (std::size_t at = log.find("not opened: "); at != std::string::npos; at = log.find("not opened: ", at + 1)) ++unopened;
  EXPECT_EQ(unopened, 300u);
}

}  // namespace
}  // namespace e2e
