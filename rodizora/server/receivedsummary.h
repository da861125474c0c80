#pragma once
// What the user must hear of the files the data server sent: those stored under another name
// (a file of their name that did not come from the server was in the way) and those stored but
// not opened. Collected on the user-interface thread and told in one notice for a whole burst of
// files, however many there were; the notice names the first few of each kind and counts the rest.
#include <cstddef>
#include <optional>
#include <string>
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
    std::vector<std::string> named;  // the first kNamed, as the notice names them
    std::size_t count = 0;
    void Add(std::string entry);
  };
  Kind m_renamed, m_unopened;
};
