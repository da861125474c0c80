#pragma once
// A file arriving from the data server. Its bytes go to a temporary file in the target folder
// (created exclusively, so nothing existing is touched) and it takes its own name by a rename
// only when complete; an object destroyed before that removes what it wrote. It replaces a file
// of its name only when the program stored that one itself (CReceivedRecord); else it takes a
// free name and what is there stays as it is.
#include <cstddef>
#include <string>

#include "platform/base/file.h"
#include "rodizora/server/receivedrecord.h"
#include "rodizora/server/serverfile.h"

class CReceivedFile {
 public:
  // Creates the temporary file in folder (which must exist); false when it cannot be created.
  bool Create(const std::string& folder);
  bool Write(const void* bytes, std::size_t size);
  // Flushes the bytes to disk and gives the file its name in folder (the one it was created
  // in): the server's own when nothing has it or the file there is one the program stored,
  // else the first of "<stem>-1.<ext>", "<stem>-2.<ext>" ... that is free or the program's own.
  // Notes it in record and answers the name; empty when it could not be stored.
  std::string Store(const std::string& folder, const ServerFileName& name, CReceivedRecord& record);

  // Removes the temporary files of folder that receives of stopped programs left behind (never
  // those of a program still receiving); returns how many.
  static std::size_t RemoveStale(const std::string& folder);

 private:
  plat::PendingFile m_file;
};
