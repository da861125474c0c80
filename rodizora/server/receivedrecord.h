#pragma once
// The files of the server directory that the program stored there itself and that are still as
// it stored them (the same file, size and time of last change). Only such a file may be replaced
// by a received file of the same name; any other (the user's own, or one changed since) never is.
// The record is the file "rodizora-received.list" of the server directory, one line per file, so
// that it holds across runs (its name has lower-case letters, which the server's six-bit names
// never hold); lines of files gone or changed are dropped when it is read.
#include <map>
#include <string>

#include "platform/base/file.h"

class CReceivedRecord {
 public:
  static constexpr const char* kFileName = "rodizora-received.list";

  // Reads the record of folder and writes it back without what no longer holds.
  explicit CReceivedRecord(std::string folder);

  // Whether the file of that name in the folder is one the program stored, unchanged since.
  bool IsOurs(const std::string& name) const;
  // Notes the file now at name as one the program stored.
  void Add(const std::string& name);

 private:
  static std::string Line(const std::string& name, const plat::FileStamp& stamp);

  std::string m_folder;
  std::map<std::string, plat::FileStamp> m_files;
};
