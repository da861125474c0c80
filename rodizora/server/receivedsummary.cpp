#include "rodizora/server/receivedsummary.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "rodizora/server/serverlog.h"

namespace {

// The first files of a kind, one a line, and how many more there were. Grouped, files of one
// detail share a line ("A.DX, B.DX: why").
std::string Listed(const std::vector<std::pair<std::string, std::string>>& named, std::size_t count,
                   std::string_view separator, bool grouped) {
  std::vector<std::pair<std::string, std::string>> lines;  // files, detail
  for (const auto& [file, detail] : named) {
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.second == detail; });
    if (grouped && same != lines.end()) same->first += ", " + file;
    else lines.emplace_back(file, detail);
  }
  std::string text;
  for (const auto& [files, detail] : lines) text += "\n" + files + std::string(separator) + detail;
  if (count > named.size()) text += "\nand " + std::to_string(count - named.size()) + " more.";
  return text;
}

}  // namespace

void CReceivedSummary::Kind::Add(std::string file, std::string detail) {
  if (named.size() < kNamed) named.emplace_back(std::move(file), std::move(detail));
  ++count;
}

void CReceivedSummary::Renamed(const std::string& sent, const std::string& stored) { m_renamed.Add(sent, stored); }

void CReceivedSummary::NotOpened(const std::string& file, const std::string& why) { m_unopened.Add(file, why); }

std::optional<std::string> CReceivedSummary::Take() {
  if (Empty()) return std::nullopt;
  std::string text;
  if (m_renamed.count > 0) {
    text += m_renamed.count == 1 ? std::string("A file from the data server was stored under another name, because a file of "
                                               "its name that did not come from the data server is in the server directory "
                                               "(it was left as it is):")
                                 : std::to_string(m_renamed.count) +
                                       " files from the data server were stored under other names, because files of "
                                       "their names that did not come from the data server are in the server directory "
                                       "(they were left as they are):";
    text += Listed(m_renamed.named, m_renamed.count, " as ", false);
  }
  if (m_unopened.count > 0) {
    if (!text.empty()) text += "\n\n";
    text += m_unopened.count == 1
                ? std::string("A file from the data server was stored in the server directory but not opened:")
                : std::to_string(m_unopened.count) + " files from the data server were stored in the server directory but not opened:";
    text += Listed(m_unopened.named, m_unopened.count, ": ", true);
  }
  text += "\n\nThe log " + std::string(CServerLog::kFileName) + " in the server directory lists each one.";
  *this = CReceivedSummary();
  return text;
}
