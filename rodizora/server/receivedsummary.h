#pragma once
// What the user must hear of the files the data server sent: those stored under another name
// (a file of their name that did not come from the server was in the way) and those stored but
// not opened. Collected on the user-interface thread and told in one notice for a whole burst of
// files, however many there were; the notice names the first few of each kind (those that did
// not open for the same reason on one line) and counts the rest.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CReceivedSummary {
 public:
  // How many files of each kind a notice names.
  static constexpr std::size_t kNamed = 5;

  void Renamed(const std::string& sent, const std::string& stored);
  void NotOpened(const std::string& file, const std::string& why);
  bool Empty() const { return m_renamed.count == 0 && m_unopened.count == 0; }
  // The notice for everything since the last one (then forgotten); none when there is nothing.
  std::optional<std::string> Take();

 private:
  struct Kind {
    std::vector<std::pair<std::string, std::string>> named;  // the first kNamed: file, detail
    std::size_t count = 0;
    void Add(std::string file, std::string detail);
  };
  Kind m_renamed, m_unopened;
};
