#pragma once
// The control modules the program ships beside it (libnelvar.so, libkarvel.so): registered at
// start-up where their classes are missing from the user's registry or name files that are gone,
// as a setup program would; a registration that names existing files elsewhere stays.
#include <string>

// folder: where the modules lie (the program's own folder).
void RegisterShippedControls(const std::string& folder);
