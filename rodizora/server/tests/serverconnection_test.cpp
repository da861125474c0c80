// The data-server connection against a test server on the loopback address: what arrives in the
// server directory, what is refused, and how the receive thread ends.
#include "rodizora/server/serverconnection.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/directory.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/tempname_testing.h"
#include "platform/base/text.h"
#include "platform/net/loopback.h"
#include "rodizora/server/receivedrecord.h"
#include "rodizora/server/tests/servermessage.h"

namespace {

using namespace std::chrono_literals;
using namespace servertest;
using plat::net::NetResult;
using Clock = std::chrono::steady_clock;

// The files of a folder but the server's log and record of received files.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (const std::string name = e->d_name;
          name != "." && name != ".." && name != CServerLog::kFileName && name != CReceivedRecord::kFileName)
        names.push_back(name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Contents(const std::string& path) {
  std::string bytes;
  EXPECT_EQ(plat::readFile(path, &bytes), plat::FileStatus::Ok) << path;
  return bytes;
}

// Counts posts and lets the test wait for them, as the user-interface thread's queue would.
class WaitingPoster : public plat::net::UiPoster {
 public:
  void post() override {
    std::lock_guard lock(m_mutex);
    ++m_posts;
    m_posted.notify_all();
  }
  bool WaitFor(int posts) {
    std::unique_lock lock(m_mutex);
    return m_posted.wait_for(lock, 5s, [&] { return m_posts >= posts; });
  }
  int Posts() {
    std::lock_guard lock(m_mutex);
    return m_posts;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_posted;
  int m_posts = 0;
};

// The connect dialog, answered as a user would: the test server's address and the folder.
struct ScriptedDialog : IServerConnectionUi {
  std::uint16_t serverPort = 0;
  plat::String16 folder;
  bool answer = true;
  std::vector<std::pair<plat::String16, std::uint16_t>> offered;
  bool RunConnectDialog(plat::String16* host, std::uint16_t* port, plat::String16* serverDirectory) override {
    offered.emplace_back(*host, *port);
    *host = u"127.0.0.1";
    *port = serverPort;
    *serverDirectory = folder;
    return answer;
  }
};

class DataServer : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kCap = 4 << 20;

  DataServer() {
    const char* root = std::getenv("KEDRUS_TEST_SCRATCH");
    m_scratch = plat::joinPath(root ? root : "/tmp", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_folder = plat::joinPath(m_scratch, "in");
    EXPECT_TRUE(plat::makeDirectories(m_folder));
    // The dialog hands back a folder ending in "\", as folders written on the original platform do.
    m_dialog.folder = plat::toUtf16(m_folder + "\\");
    m_dialog.serverPort = m_server.port();
  }

  // Command 40114 while disconnected, then the test server takes the connection.
  void ConnectPeer() {
    m_connection.OnServerConnect();
    ASSERT_EQ(m_server.accept(&m_peer, plat::net::Wait{{}, 2000ms}), NetResult::Ok);
    const auto end = Clock::now() + 2s;
    while (!m_connection.IsConnected() && Clock::now() < end) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(m_connection.IsConnected());
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(m_peer.sendAll(bytes.data(), bytes.size(), plat::net::Wait{{}, 2000ms}), NetResult::Ok);
  }
  // The connection ended with a notice: the thread has let the socket go and cleared the flag.
  void ExpectEndedWithNotice(int notices, const std::string& containing) {
    ASSERT_TRUE(m_notices.WaitFor(notices));
    const auto notice = m_connection.TakeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(plat::toUtf8(*notice).find(containing), std::string::npos) << plat::toUtf8(*notice);
    EXPECT_FALSE(m_connection.IsConnected());
    EXPECT_EQ(plat::toUtf8(m_connection.ServerConnectText()), "&Connect to Server");
    if (m_peer.isOpen()) {  // a server still there sees the socket closed (reset, when data was left unread)
      char byte;
      std::size_t got;
      const NetResult end = m_peer.receiveSome(&byte, 1, &got, plat::net::Wait{{}, 2000ms});
      EXPECT_TRUE(end == NetResult::Closed || end == NetResult::Failed) << static_cast<int>(end);
    }
  }
  std::string InFolder(const std::string& name) const { return plat::joinPath(m_folder, name); }

  std::string m_scratch, m_folder;
  plat::net::LoopbackServer m_server;
  ScriptedDialog m_dialog;
  WaitingPoster m_received, m_notices;
  CServerConnection m_connection{m_dialog, m_received, m_notices,
                                 ServerConnectionLimits{kCap, std::chrono::milliseconds(2000), std::chrono::milliseconds(300)}};
  plat::net::TcpSocket m_peer;
};

TEST_F(DataServer, FilesArriveWholeUnderTheirNamesOnePathPerPost) {
  ConnectPeer();
  EXPECT_EQ(m_dialog.offered.at(0), std::make_pair(plat::String16(u"localhost"), std::uint16_t(2309)));
  EXPECT_EQ(plat::toUtf8(m_connection.ServerConnectText()), "&Disconnect");

  // A symbolic link named like a received file is neither written through nor replaced.
  const std::string outside = plat::joinPath(m_scratch, "outside");
  ASSERT_TRUE(plat::writeFileAtomic(outside, "keep"));
  ASSERT_EQ(::symlink("../outside", InFolder("LINK").c_str()), 0);

  struct Sent {
    std::string name, extension, stored, file;
  };
  const std::vector<Sent> files = {
      {"ABC", "", "ABC", ServerFile("ABC", "", 0)},            // header only, blank extension: no "."
      {"A.B", "DX", "A.B.DX", ServerFile("A.B", "DX", 1000)},  // inner dots are ordinary
      {"BIG", "FID", "BIG.FID", ServerFile("BIG", "FID", 3 << 20)},
      {"ABC", "", "ABC", ServerFile("ABC", "", 77)},           // a same-name file is replaced
      {"LINK", "", "LINK-1", ServerFile("LINK", "", 5)},
  };
  for (const Sent& f : files) Send(Message(f.file));
  ASSERT_TRUE(m_received.WaitFor(static_cast<int>(files.size())));
  for (const Sent& f : files) {
    const auto path = m_connection.TakeReceivedPath();
    ASSERT_TRUE(path);
    EXPECT_EQ(plat::toUtf8(*path), m_folder + "/" + f.stored);
  }
  EXPECT_FALSE(m_connection.TakeReceivedPath());
  EXPECT_EQ(Contents(InFolder("ABC")), files[3].file);
  EXPECT_EQ(Contents(InFolder("A.B.DX")), files[1].file);
  EXPECT_EQ(Contents(InFolder("BIG.FID")), files[2].file);
  struct stat st {};
  ASSERT_EQ(::lstat(InFolder("LINK").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Contents(InFolder("LINK-1")), files[4].file);
  EXPECT_EQ(Contents(outside), "keep");
  // No temporary file is left behind.
  EXPECT_EQ(Listing(m_folder), (std::vector<std::string>{"A.B.DX", "ABC", "BIG.FID", "LINK", "LINK-1"}));
  EXPECT_TRUE(m_connection.IsConnected());
  EXPECT_EQ(m_notices.Posts(), 0);
}

TEST_F(DataServer, MalformedMessagesEndTheConnectionAndWriteNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* notice;
    bool serverCloses = true;
  };
  const std::string body = ServerFile("GOOD", "DX", 1000);
  const std::vector<Case> cases = {
      {"zero-length file", Length(0), "files of 12 to"},
      {"shorter than the name", Length(11) + std::string(11, 'x'), "sent a file of 11 bytes"},
      {"beyond the cap", Length(kCap + 1), "sent a file of 4194305 bytes"},
      {"parent path", Message(ServerFile("../X", "")), "name cannot be stored"},
      {"absolute path", Message(ServerFile("/ETC/X", "")), "name cannot be stored"},
      {"backslash", Message(ServerFile("A\\B", "")), "name cannot be stored"},
      {"slash in the extension", Message(ServerFile("A", "/X")), "name cannot be stored"},
      {"dot dot", Message(ServerFile("..", "")), "name cannot be stored"},
      {"blank name", Message(ServerFile("", "DX")), "name cannot be stored"},
      {"control character", Message(ServerFile("A\x1F", "")), "name cannot be stored"},
      {"cut off in the length", Length(body.size()).substr(0, 2), "middle of a file"},
      {"cut off in the name", Message(body).substr(0, 9), "middle of a file"},
      {"cut off in the body", Message(body).substr(0, 600), "middle of a file"},
      {"silent in the body", Message(body).substr(0, 600), "stopped sending", false},
  };
  int notices = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConnectPeer();  // the program keeps running and connects again after each
    Send(c.bytes);
    if (c.serverCloses) m_peer.close();
    ExpectEndedWithNotice(++notices, c.notice);
    EXPECT_EQ(m_received.Posts(), 0);
    EXPECT_TRUE(Listing(m_folder).empty());
    EXPECT_EQ(Listing(m_scratch), std::vector<std::string>{"in"});
  }
}

TEST_F(DataServer, DisconnectStopsTheThreadAtOnceAndDropsTheIncompleteFile) {
  ConnectPeer();
  // Idle: waiting for the next message.
  // "At once" is far below the receive thread's own waits (10 s to connect, 30 s of silence in a
  // file): a disconnect that waited on one of them would take seconds; a loaded machine may take
  // a few hundred milliseconds to switch threads.
  auto start = Clock::now();
  m_connection.OnServerConnect();
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_EQ(plat::toUtf8(m_connection.ServerConnectText()), "&Connect to Server");

  // Inside a file: half of it has come.
  ConnectPeer();
  const std::string file = ServerFile("HALF", "", 100000);
  Send(Message(file).substr(0, 50000));
  std::this_thread::sleep_for(30ms);
  start = Clock::now();
  m_connection.OnServerConnect();
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_FALSE(m_connection.IsConnected());
  EXPECT_TRUE(Listing(m_folder).empty());
  // The user asked for it: no notice.
  EXPECT_EQ(m_notices.Posts(), 0);

  // A server that has gone away at a message boundary is told once, and a new connection works.
  ConnectPeer();
  Send(Message(ServerFile("ONE", "")));
  m_peer.close();
  ExpectEndedWithNotice(1, "closed the connection.");
  ConnectPeer();
  Send(Message(ServerFile("TWO", "")));
  ASSERT_TRUE(m_received.WaitFor(2));
  EXPECT_EQ(Listing(m_folder), (std::vector<std::string>{"ONE", "TWO"}));
}

TEST_F(DataServer, IncompleteFilesOfStoppedProgramsGoWhenAConnectionStarts) {
  const std::string stopped = ".receiving-" + plat::tokensOfAnEndedProcess(1).at(0);
  const std::string receiving = ".receiving-" + plat::uniqueToken();  // another connection's, at work
  for (const std::string& name : {stopped, receiving, std::string(".receiving-notes"), std::string("SAMPLE.DX")})
    ASSERT_TRUE(plat::writeNewFile(InFolder(name), "x"));
  m_connection.SetServerDirectory(plat::toUtf16(m_folder));
  m_connection.RemoveLeftovers();
  std::vector<std::string> kept = {".receiving-notes", receiving, "SAMPLE.DX"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Listing(m_folder), kept);
  ASSERT_TRUE(plat::writeNewFile(InFolder(stopped), "x"));
  ConnectPeer();
  EXPECT_EQ(Listing(m_folder), kept);
}

TEST_F(DataServer, TheLogTellsOfConnectionsFilesAndFaults) {
  ConnectPeer();
  Send(Message(ServerFile("ONE", "DX", 100)));
  ASSERT_TRUE(m_received.WaitFor(1));
  Send(Length(kCap + 1));
  ExpectEndedWithNotice(1, "files of 12 to");
  ConnectPeer();
  m_connection.Disconnect();
  const std::string log = Contents(InFolder(CServerLog::kFileName));
  const std::vector<std::string> expected = {"connected to 127.0.0.1:", "received ONE.DX (112 bytes)",
                                             "sent a file of 4194305 bytes", "connected to", "disconnected"};
  std::size_t at = 0;
  for (const std::string& line : expected) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in\n" << log;
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5);
}

TEST_F(DataServer, AFileTheProgramDidNotStoreIsNeverReplaced) {
  ASSERT_TRUE(plat::writeNewFile(InFolder("SAMPLE.DX"), "the user's own"));
  ConnectPeer();
  const auto receive = [&](const std::string& file, int posts) {
    Send(Message(file));
    EXPECT_TRUE(m_received.WaitFor(posts));
    const auto path = m_connection.TakeReceivedPath();
    return path ? std::string(plat::pathFileName(plat::toUtf8(*path))) : std::string();
  };
  // The user's file stays; the new one takes the first free number, and its next copy that
  // numbered name again, which the program stored itself.
  EXPECT_EQ(receive(ServerFile("SAMPLE", "DX", 10), 1), "SAMPLE-1.DX");
  EXPECT_EQ(receive(ServerFile("SAMPLE", "DX", 20), 2), "SAMPLE-1.DX");
  EXPECT_EQ(Contents(InFolder("SAMPLE.DX")), "the user's own");
  EXPECT_EQ(Contents(InFolder("SAMPLE-1.DX")), ServerFile("SAMPLE", "DX", 20));
  // A received file the user saved over is the user's now.
  EXPECT_EQ(receive(ServerFile("ONE", "", 5), 3), "ONE");
  ASSERT_TRUE(plat::writeFileAtomic(InFolder("ONE"), "edited"));
  EXPECT_EQ(receive(ServerFile("ONE", "", 6), 4), "ONE-1");
  EXPECT_EQ(Contents(InFolder("ONE")), "edited");
  // The record holds across connections (and runs); what it says of files gone or changed, and
  // lines that mean nothing, are dropped.
  m_connection.Disconnect();
  ASSERT_TRUE(plat::appendToFile(InFolder(CReceivedRecord::kFileName), "garbage\nTWO\t1\t2\t3\t4\n\t\t\n"));
  ConnectPeer();
  EXPECT_EQ(receive(ServerFile("SAMPLE", "DX", 30), 5), "SAMPLE-1.DX");
  EXPECT_EQ(receive(ServerFile("ONE", "", 7), 6), "ONE-1");
  EXPECT_EQ(Contents(InFolder("ONE")), "edited");
  const std::string record = Contents(InFolder(CReceivedRecord::kFileName));
  EXPECT_EQ(record.find("garbage"), std::string::npos) << record;
  EXPECT_EQ(record.find("TWO"), std::string::npos) << record;
  EXPECT_EQ(Listing(m_folder), (std::vector<std::string>{"ONE", "ONE-1", "SAMPLE-1.DX", "SAMPLE.DX"}));

  // The user hears of the renamed files once, and the log names each.
  const auto summary = m_connection.TakeSummary();
  ASSERT_TRUE(summary);
  const std::string text = plat::toUtf8(*summary);
  EXPECT_NE(text.find("5 files from the data server were stored under other names"), std::string::npos) << text;
  EXPECT_NE(text.find("\nSAMPLE.DX as SAMPLE-1.DX\nSAMPLE.DX as SAMPLE-1.DX\nONE as ONE-1\nSAMPLE.DX as SAMPLE-1.DX\nONE as ONE-1\n\n"), std::string::npos) << text;
  EXPECT_FALSE(m_connection.TakeSummary());
  const std::string log = Contents(InFolder(CServerLog::kFileName));
  EXPECT_NE(log.find("received ONE (18 bytes), stored as ONE-1: the ONE there did not come from the data server"),
            std::string::npos) << log;
  EXPECT_EQ(m_notices.Posts(), 0);
}

TEST_F(DataServer, FilesBeyondWhatThePeerMayKeepOpenStayUnopenedToldOnceAndLogged) {
  ServerConnectionLimits limits = m_connection.Limits();
  limits.maxOpenDocuments = 3;
  limits.maxOpenBytes = 10000;
  m_connection.SetLimits(limits);
  const std::string small = InFolder("SMALL.DX"), big = InFolder("BIG.DX");
  ASSERT_TRUE(plat::writeNewFile(small, std::string(100, 'x')));
  ASSERT_TRUE(plat::writeNewFile(big, std::string(20000, 'x')));
  EXPECT_FALSE(m_connection.RefuseOpen(plat::toUtf16(small), 2, 9000));
  EXPECT_FALSE(m_connection.TakeSummary());
  // One document too many, then too many bytes: refused, logged, and told in one notice.
  EXPECT_TRUE(m_connection.RefuseOpen(plat::toUtf16(small), 3, 0));
  EXPECT_TRUE(m_connection.RefuseOpen(plat::toUtf16(big), 0, 0));
  EXPECT_FALSE(m_connection.RefuseOpen(plat::toUtf16(small), 0, 0));
  const auto notice = m_connection.TakeSummary();
  ASSERT_TRUE(notice);
  const std::string text = plat::toUtf8(*notice);
  EXPECT_NE(text.find("2 files from the data server were stored in the server directory but not opened:\n"
                      "SMALL.DX: 3 documents from the data server are open, the most the program keeps open\n"
                      "BIG.DX: the documents from the data server would hold 20000 bytes"),
            std::string::npos) << text;
  EXPECT_FALSE(m_connection.TakeSummary());
  const std::string log = Contents(InFolder(CServerLog::kFileName));
  EXPECT_NE(log.find("not opened: SMALL.DX: 3 documents from the data server are open"), std::string::npos) << log;
  EXPECT_NE(log.find("not opened: BIG.DX: the documents from the data server would hold 20000 bytes"), std::string::npos) << log;
}

TEST(ReceivedSummary, ABurstOfAnySizeIsOneNoticeThatNamesTheFirstFew) {
  CReceivedSummary summary;
  EXPECT_FALSE(summary.Take());
  summary.NotOpened("ONE.DX", "it is damaged");
  EXPECT_EQ(summary.Take(), "A file from the data server was stored in the server directory but not opened:\n"
                            "ONE.DX: it is damaged\n\n"
                            "The log rodizora-server.log in the server directory lists each one.");
  for (int i = 0; i < 300; ++i) summary.NotOpened("F" + std::to_string(i) + ".DX", i == 1 ? "empty" : "bad");
  summary.Renamed("A.DX", "A-1.DX");
  const auto text = summary.Take();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rfind("A file from the data server was stored under another name", 0), 0u) << *text;
  // Those of one reason share a line.
  EXPECT_NE(text->find("\nA.DX as A-1.DX\n\n300 files from the data server were stored in the server directory but "
                       "not opened:\nF0.DX, F2.DX, F3.DX, F4.DX: bad\nF1.DX: empty\nand 295 more.\n\n"),
            std::string::npos) << *text;
  EXPECT_FALSE(summary.Take());
}

TEST_F(DataServer, WhatOneConnectionMayStoreIsBoundedToldOnceAndLogged) {
  struct Case {
    const char* what;
    void (*bound)(ServerConnectionLimits&);
    std::size_t stored;  // of five files of 40 bytes
    const char* notice;
  };
  const Case cases[] = {
      {"files", [](ServerConnectionLimits& l) { l.maxFilesPerConnection = 3; }, 3,
       "The data server sent more than 3 files, the most the program stores from one connection."},
      {"bytes", [](ServerConnectionLimits& l) { l.maxBytesPerConnection = 100; }, 2,
       "The data server sent more than 100 bytes of files, the most the program stores from one connection."},
      {"free disk", [](ServerConnectionLimits& l) { l.minFreeDiskBytes = std::uint64_t(1) << 62; }, 0,
       "A file of 40 bytes from the data server would leave less than 4611686018427387904 bytes free on the disk"},
  };
  int notices = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerConnectionLimits limits{kCap, std::chrono::milliseconds(2000), std::chrono::milliseconds(300)};
    c.bound(limits);
    m_connection.SetLimits(limits);
    ASSERT_TRUE(plat::removeTree(m_folder) && plat::makeDirectories(m_folder));
    ConnectPeer();
    std::string burst;
    for (char n = 'A'; n < 'F'; ++n) burst += Message(ServerFile(std::string("F") + n, "", 28));
    Send(burst);
    ExpectEndedWithNotice(++notices, c.notice);
    EXPECT_EQ(Listing(m_folder).size(), c.stored);
    const std::string log = Contents(InFolder(CServerLog::kFileName));
    EXPECT_NE(log.find(c.notice), std::string::npos) << log;
    while (m_connection.TakeReceivedPath()) {
    }
  }
  // The bound is one connection's: the next one stores again.
  ServerConnectionLimits files{kCap, std::chrono::milliseconds(2000), std::chrono::milliseconds(300)};
  files.maxFilesPerConnection = 3;
  m_connection.SetLimits(files);
  ConnectPeer();
  Send(Message(ServerFile("NEXT", "")));
  ASSERT_TRUE(m_received.WaitFor(6));
  EXPECT_TRUE(plat::isRegularFile(InFolder("NEXT")));
}

TEST_F(DataServer, AFailedConnectOrACancelledDialogStaysDisconnectedQuietly) {
  m_dialog.answer = false;
  m_connection.OnServerConnect();
  m_dialog.answer = true;
  m_server.close();
  m_connection.OnServerConnect();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(m_connection.IsConnected());
  m_connection.Disconnect();
  EXPECT_EQ(m_notices.Posts(), 0);
  // Each attempt offered the defaults again.
  EXPECT_EQ(m_dialog.offered.size(), 2u);
  EXPECT_EQ(m_dialog.offered.at(1), std::make_pair(plat::String16(u"localhost"), std::uint16_t(2309)));
}

TEST_F(DataServer, AFolderThatCannotTakeTheFileEndsTheConnection) {
  m_dialog.folder = plat::toUtf16(plat::joinPath(m_scratch, "missing"));
  ConnectPeer();
  Send(Message(ServerFile("LOST", "")));
  ExpectEndedWithNotice(1, "could not be written");
  EXPECT_EQ(Listing(m_scratch), std::vector<std::string>{"in"});
}

TEST(ServerFile, SixBitNamesAndPortTexts) {
  const unsigned char abc[] = {0x04, 0x20, 0xC0};  // the values 1, 2, 3, 0
  EXPECT_EQ(DecodeSixBitText(abc, 1), "ABC ");
  const unsigned char high[] = {0x7D, 0xFF, 0xFF};  // 31, 31, 63, 63: the characters themselves
  EXPECT_EQ(DecodeSixBitText(high, 1), "\x1F\x1F??");

  struct Port {
    const char16_t* text;
    bool number;
    std::int32_t value;
  };
  for (const Port& p : {Port{u"abc", false, 0}, Port{u"", false, 0}, Port{u" +80x", true, 80}, Port{u"65535", true, 65535},
                        Port{u"-1", true, -1}, Port{u"99999999999999999999", true, 1000000}}) {
    std::int32_t value = 0;
    EXPECT_EQ(ReadPortNumber(p.text, &value), p.number) << plat::toUtf8(p.text);
    if (p.number) {
      EXPECT_EQ(value, p.value) << plat::toUtf8(p.text);
    }
  }
  EXPECT_TRUE(IsServerPort(1) && IsServerPort(65535));
  EXPECT_FALSE(IsServerPort(0) || IsServerPort(65536) || IsServerPort(-1));
}

}  // namespace
