#include "rodizora/server/serverconnection.h"

#include <algorithm>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/text.h"
#include "rodizora/server/receivedfile.h"

using plat::net::NetResult;
using plat::net::Wait;

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

CServerConnection::CServerConnection(IServerConnectionUi& ui, plat::net::UiPoster& openReceivedFile,
                                     plat::net::UiPoster& showNotice, ServerConnectionLimits limits)
    : m_ui(ui), m_limits(limits), m_receivedPaths(openReceivedFile), m_notices(showNotice) {}

CServerConnection::~CServerConnection() { Disconnect(); }

plat::String16 CServerConnection::DefaultServerDirectory() {
  return plat::toUtf16(plat::joinPath(plat::homeDirectory(), "Received Spectra"));
}

void CServerConnection::OnServerConnect() {
  if (IsConnected()) {
    Disconnect();
    return;
  }
  // A thread still connecting gives way to the new attempt: one worker at a time.
  Disconnect();
  m_host = kDefaultHost;
  m_port = kDefaultServerPort;
  if (!m_ui.RunConnectDialog(&m_host, &m_port, &m_serverDirectory)) return;
  Target target{plat::toUtf8(m_host), m_port, plat::toPosixPath(plat::toUtf8(m_serverDirectory))};
  // A folder that cannot be made shows when the first file is written there, and is said then.
  if (m_serverDirectory == DefaultServerDirectory()) (void)plat::makeDirectories(target.folder);
  m_worker.start([this, target = std::move(target)](std::stop_token stop) { ReceiveThreadProc(stop, target); },
                 plat::net::ThreadPriority::BelowNormal);
}

const char16_t* CServerConnection::ServerConnectText() const {
  return IsConnected() ? u"&Disconnect" : u"&Connect to Server";
}

void CServerConnection::Disconnect() {
  m_worker.stopAndJoin();
  m_connected = false;
}

void CServerConnection::RemoveLeftovers() const {
  CReceivedFile::RemoveStale(plat::toPosixPath(plat::toUtf8(m_serverDirectory)));
}

void CServerConnection::ReceiveThreadProc(std::stop_token stop, const Target& target) {
  CReceivedFile::RemoveStale(target.folder);
  plat::net::TcpSocket socket;
  if (socket.connect(target.host, target.port, Wait{stop, m_limits.connectTimeout}) != NetResult::Ok) return;
  m_connected = true;
  m_log.Write(target.folder, "connected to " + target.host + ":" + std::to_string(target.port));
  const Ending ending = ReceiveFiles(socket, stop, target.folder);
  socket.close();
  m_connected = false;
  if (ending.end == End::Stopped) {
    m_log.Write(target.folder, "disconnected");
    return;
  }
  const plat::String16 notice = NoticeText(ending, target.folder);
  m_log.Write(target.folder, plat::toUtf8(notice));
  m_notices.push(notice);
}

std::optional<plat::String16> CServerConnection::TakeReceivedPath() {
  std::optional<Stored> stored = m_receivedPaths.take();
  if (!stored) return std::nullopt;
  if (!stored->sentAs.empty())
    m_summary.Renamed(stored->sentAs, std::string(plat::pathFileName(plat::toUtf8(stored->path))));
  return std::move(stored->path);
}

bool CServerConnection::RefuseOpen(const plat::String16& path, std::size_t openDocuments, std::uint64_t openBytes) {
  const std::uint64_t size = plat::fileInfo(plat::toUtf8(path)).size;
  if (openDocuments >= m_limits.maxOpenDocuments)
    NotOpened(path, std::to_string(openDocuments) + " documents from the data server are open, the most the program keeps open");
  else if (openBytes + size > m_limits.maxOpenBytes)
    NotOpened(path, "the documents from the data server would hold " + std::to_string(openBytes + size) +
                        " bytes of files, more than the " + std::to_string(m_limits.maxOpenBytes) + " the program keeps open");
  else
    return false;
  return true;
}

void CServerConnection::NotOpened(const plat::String16& path, const std::string& why) {
  const std::string file = plat::toUtf8(path);
  const std::string name(plat::pathFileName(file));
  m_log.Write(std::string(plat::pathDirectory(file)), "not opened: " + name + ": " + why);
  m_summary.NotOpened(name, why);
}

std::optional<plat::String16> CServerConnection::TakeSummary() {
  const std::optional<std::string> text = m_summary.Take();
  if (!text) return std::nullopt;
  return plat::toUtf16(*text);
}

CServerConnection::Ending CServerConnection::ReceiveFiles(plat::net::TcpSocket& socket, const std::stop_token& stop,
                                                           const std::string& folder) {
  const Wait idle{stop};
  const Wait inFile{stop, m_limits.silenceInFile};
  // A receive that ends a message early: stopped, cut off by the server, silent or failed.
  auto broken = [](NetResult result) {
    return Ending{result == NetResult::Stopped ? End::Stopped
                  : result == NetResult::Closed ? End::CutOff
                  : result == NetResult::TimedOut ? End::Silent : End::Failed};
  };
  std::vector<unsigned char> chunk(kChunk);
  CReceivedRecord record(folder);
  std::uint32_t files = 0;
  std::uint64_t bytes = 0;
  for (;;) {
    if (const NetResult ready = socket.waitReadable(idle); ready != NetResult::Ok) return broken(ready);
    unsigned char lengthBytes[4];
    std::size_t got = 0;
    if (const NetResult r = socket.receiveAll(lengthBytes, sizeof lengthBytes, inFile, &got); r != NetResult::Ok)
      return r == NetResult::Closed && got == 0 ? Ending{End::ServerClosed} : broken(r);
    const std::uint32_t length = std::uint32_t(lengthBytes[0]) | std::uint32_t(lengthBytes[1]) << 8 |
                                 std::uint32_t(lengthBytes[2]) << 16 | std::uint32_t(lengthBytes[3]) << 24;
    if (length < kServerFileHeaderSize || length > m_limits.maxFileSize) return Ending{End::BadLength, length};
    if (const auto beyond = BeyondBounds(length, files, bytes, folder)) return *beyond;

    unsigned char header[kServerFileHeaderSize];
    if (const NetResult r = socket.receiveAll(header, sizeof header, inFile); r != NetResult::Ok) return broken(r);
    const std::optional<ServerFileName> name = ReadServerFileName(header);
    if (!name) return Ending{End::BadName};

    CReceivedFile file;
    if (!file.Create(folder) || !file.Write(header, sizeof header)) return Ending{End::CannotWrite};
    for (std::uint32_t left = length - kServerFileHeaderSize; left > 0;) {
      const NetResult r = socket.receiveSome(chunk.data(), std::min<std::size_t>(left, chunk.size()), &got, inFile);
      if (r != NetResult::Ok) return broken(r);
      if (!file.Write(chunk.data(), got)) return Ending{End::CannotWrite};
      left -= static_cast<std::uint32_t>(got);
    }
    const std::string stored = file.Store(folder, *name, record);
    if (stored.empty()) return Ending{End::CannotWrite};
    const std::string sent = name->File();
    std::string line = "received " + sent + " (" + std::to_string(length) + " bytes)";
    if (stored != sent) line += ", stored as " + stored + ": the " + sent + " there did not come from the data server";
    m_log.Write(folder, line);
    ++files;
    bytes += length;
    m_receivedPaths.push(Stored{plat::toUtf16(plat::joinPath(folder, stored)), stored == sent ? std::string() : sent});
  }
}

std::optional<CServerConnection::Ending> CServerConnection::BeyondBounds(std::uint32_t length, std::uint32_t files,
                                                                        std::uint64_t bytes,
                                                                        const std::string& folder) const {
  if (files >= m_limits.maxFilesPerConnection) return Ending{End::TooManyFiles};
  if (bytes + length > m_limits.maxBytesPerConnection) return Ending{End::TooManyBytes};
  const std::optional<std::uint64_t> free = plat::freeDiskBytes(folder);
  if (free && *free < std::uint64_t(length) + m_limits.minFreeDiskBytes) return Ending{End::DiskFull, length};
  return std::nullopt;
}

plat::String16 CServerConnection::NoticeText(const Ending& ending, const std::string& folder) const {
  std::string text;
  switch (ending.end) {
    case End::Stopped:
    case End::ServerClosed:
      text = "The data server closed the connection.";
      break;
    case End::CutOff:
      text = "The data server closed the connection in the middle of a file; the incomplete file was discarded.";
      break;
    case End::Silent:
      text = "The data server stopped sending in the middle of a file; the incomplete file was discarded and "
             "the connection closed.";
      break;
    case End::Failed:
      text = "The connection to the data server failed.";
      break;
    case End::BadLength:
      text = "The data server sent a file of " + std::to_string(ending.length) +
             " bytes; files of 12 to " + std::to_string(m_limits.maxFileSize) +
             " bytes are accepted. The connection was closed.";
      break;
    case End::BadName:
      text = "The data server sent a file whose name cannot be stored in the server directory. "
             "The connection was closed.";
      break;
    case End::CannotWrite:
      text = "A received file could not be written to the server directory \"" + folder +
             "\". The connection was closed.";
      break;
    case End::TooManyFiles:
      text = "The data server sent more than " + std::to_string(m_limits.maxFilesPerConnection) +
             " files, the most the program stores from one connection. The connection was closed; connect again to "
             "receive more.";
      break;
    case End::TooManyBytes:
      text = "The data server sent more than " + std::to_string(m_limits.maxBytesPerConnection) +
             " bytes of files, the most the program stores from one connection. The connection was closed; connect "
             "again to receive more.";
      break;
    case End::DiskFull:
      text = "A file of " + std::to_string(ending.length) + " bytes from the data server would leave less than " +
             std::to_string(m_limits.minFreeDiskBytes) + " bytes free on the disk of the server directory \"" + folder +
             "\". The connection was closed; make room on the disk and connect again.";
      break;
  }
  return plat::toUtf16(text);
}
