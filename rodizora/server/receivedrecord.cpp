#include "rodizora/server/receivedrecord.h"

#include <charconv>
#include <string_view>

#include "platform/base/path.h"
#include "rodizora/server/serverfile.h"

namespace {

// "<name>\t<device>\t<inode>\t<size>\t<nanoseconds>": false for a line that is not one.
bool ParseLine(std::string_view line, std::string* name, plat::FileStamp* stamp) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return false;
  *name = std::string(line.substr(0, tab));
  const char* at = line.data() + tab;
  const char* end = line.data() + line.size();
  for (auto* field : {&stamp->device, &stamp->inode, &stamp->size}) {
    if (at == end || *at != '\t') return false;
    const auto [next, error] = std::from_chars(at + 1, end, *field);
    if (error != std::errc()) return false;
    at = next;
  }
  if (at == end || *at != '\t') return false;
  const auto [next, error] = std::from_chars(at + 1, end, stamp->mtimeNs);
  stamp->exists = true;
  return error == std::errc() && next == end && IsPlainFileName(*name);
}

}  // namespace

CReceivedRecord::CReceivedRecord(std::string folder) : m_folder(std::move(folder)) {
  const std::string path = plat::joinPath(m_folder, kFileName);
  std::string text;
  if (plat::readFile(path, &text, std::size_t(64) << 20) != plat::FileStatus::Ok) return;
  std::size_t lines = 0;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    ++lines;
    std::string name;
    plat::FileStamp stamp;
    // A later line of a name is the newer one.
    if (ParseLine(std::string_view(text).substr(from, to - from), &name, &stamp)) m_files[name] = stamp;
    from = to + 1;
  }
  std::erase_if(m_files, [&](const auto& file) { return plat::fileStamp(plat::joinPath(m_folder, file.first)) != file.second; });
  if (m_files.size() == lines) return;
  std::string kept;
  for (const auto& [name, stamp] : m_files) kept += Line(name, stamp);
  // Pruning only keeps the record short: when it cannot be rewritten, the old one (a superset
  // whose stale lines fail their stamp check) still holds.
  (void)plat::writeFileAtomic(path, kept);
}

bool CReceivedRecord::IsOurs(const std::string& name) const {
  const auto file = m_files.find(name);
  return file != m_files.end() && plat::fileStamp(plat::joinPath(m_folder, name)) == file->second;
}

void CReceivedRecord::Add(const std::string& name) {
  const plat::FileStamp stamp = plat::fileStamp(plat::joinPath(m_folder, name));
  if (!stamp.exists) return;
  m_files[name] = stamp;
  // Unrecorded, the file counts as a stranger's after a restart (kept, not removed): the safe side.
  (void)plat::appendToFile(plat::joinPath(m_folder, kFileName), Line(name, stamp));
}

std::string CReceivedRecord::Line(const std::string& name, const plat::FileStamp& stamp) {
  return name + "\t" + std::to_string(stamp.device) + "\t" + std::to_string(stamp.inode) + "\t" +
         std::to_string(stamp.size) + "\t" + std::to_string(stamp.mtimeNs) + "\n";
}
