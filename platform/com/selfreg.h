#pragma once
// What a program does for the in-process servers it ships, as a setup program does: registers a
// module whose classes are missing from the registry or name a file that is gone (a moved build
// or install), and never takes over a class that another existing file serves. And, when a class
// still cannot be created, says why in words.
#include <span>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/com/guid.h"

namespace plat::ole {

// How a class's registration stands against one module file.
enum class ClassRegistration {
  Missing,    // no InprocServer32 names a file for it
  Stale,      // it names a file that is not there
  ThisModule, // it names the module itself
  Elsewhere,  // it names another file that is there
};
ClassRegistration classRegistration(const Guid& clsid, const String8& modulePath);

// Registers the module at modulePath (its DllRegisterServer) when one of its classes is Missing
// or Stale and none is Elsewhere. S_FALSE when it was left as it was; S_OK when registered;
// CO_E_DLLNOTFOUND, CO_E_ERRORINDLL (no entry point) or the entry point's failure otherwise.
HResult registerWhereMissing(const String8& modulePath, std::span<const Guid* const> classes);

// Why creating clsid failed with hr, for a person: "it is not registered", "its module
// /x/libnelvar.so does not exist", ... module, when given, is the file the class ships in: it is
// named where the registry names none ("its module libkarvel.so is not registered").
std::string creationFailureText(const Guid& clsid, HResult hr, std::string_view module = {});

}  // namespace plat::ole
