#include "rodizora/server/receivedfile.h"

#include <string_view>

#include "platform/base/path.h"

namespace {

// Lower-case letters never come out of the six-bit names the server sends, so a temporary name
// cannot meet a received one.
constexpr std::string_view kTemporaryPrefix = ".receiving-";
// How many numbered names a file tries before it gives up.
constexpr unsigned kMaxNumberedNames = 999;

}  // namespace

bool CReceivedFile::Create(const std::string& folder) {
  return !folder.empty() && m_file.create(folder, kTemporaryPrefix);
}

bool CReceivedFile::Write(const void* bytes, std::size_t size) {
  return m_file.write(std::string_view(static_cast<const char*>(bytes), size));
}

std::string CReceivedFile::Store(const std::string& folder, const ServerFileName& name, CReceivedRecord& record) {
  for (unsigned n = 0; n <= kMaxNumberedNames; ++n) {
    const std::string file = name.File(n);
    const std::string path = plat::joinPath(folder, file);
    bool taken = false;
    const bool stored = record.IsOurs(file) ? m_file.commit(path) : m_file.commitNew(path, &taken);
    if (stored) {
      record.Add(file);
      return file;
    }
    if (!taken) return {};
  }
  m_file.discard();
  return {};
}

std::size_t CReceivedFile::RemoveStale(const std::string& folder) {
  if (folder.empty()) return 0;
  return plat::removeStaleFiles(folder, std::string(kTemporaryPrefix) + "*",
                                [](std::string_view name) -> std::optional<std::string> {
                                  if (!name.starts_with(kTemporaryPrefix)) return std::nullopt;
                                  const std::string_view token = name.substr(kTemporaryPrefix.size());
                                  if (!plat::isUniqueToken(token)) return std::nullopt;
                                  return std::string(token);
                                });
}
