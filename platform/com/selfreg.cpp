#include "platform/com/selfreg.h"

#include <cstdio>
#include <filesystem>

#include "platform/base/file.h"
#include "platform/base/text.h"
#include "platform/com/library.h"
#include "platform/com/regkeys.h"

namespace plat::ole {

namespace {

// The file the class's InprocServer32 names (a bare name lies in the install directory); empty
// when it names none.
String8 registeredServer(const Guid& clsid) {
  String16 server;
  if (!regkeys::readString(reg::kClassesRoot, u"CLSID\\" + guidToString(clsid) + u"\\InprocServer32", u"", &server))
    return {};
  const String8 name = toUtf8(trim(std::u16string_view(server)));
  return name.empty() ? String8() : resolveModulePath(name);
}

bool sameFile(const String8& a, const String8& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

}  // namespace

ClassRegistration classRegistration(const Guid& clsid, const String8& modulePath) {
  const String8 server = registeredServer(clsid);
  if (server.empty()) return ClassRegistration::Missing;
  if (!fileInfo(server).isRegular) return ClassRegistration::Stale;
  return sameFile(server, modulePath) ? ClassRegistration::ThisModule : ClassRegistration::Elsewhere;
}

HResult registerWhereMissing(const String8& modulePath, std::span<const Guid* const> classes) {
  bool wanted = false;
  for (const Guid* clsid : classes) {
    const ClassRegistration state = classRegistration(*clsid, modulePath);
    // Another install's module that is there stays the one its classes are served by.
    if (state == ClassRegistration::Elsewhere) return S_FALSE;
    wanted = wanted || state == ClassRegistration::Missing || state == ClassRegistration::Stale;
  }
  if (!wanted) return S_FALSE;
  void* module = nullptr;
  if (const HResult hr = loadModule(modulePath, true, &module); failed(hr)) return hr;
  auto* registerServer = reinterpret_cast<HResult (*)()>(moduleSymbol(module, "DllRegisterServer"));
  return registerServer ? registerServer() : CO_E_ERRORINDLL;
}

std::string creationFailureText(const Guid& clsid, HResult hr, std::string_view module) {
  const String8 server = registeredServer(clsid);
  const std::string shipped = module.empty() ? std::string("its module") : "its module " + std::string(module);
  switch (hr) {
    case REGDB_E_CLASSNOTREG:
      return module.empty() ? "it is not registered" : shipped + " is not registered";
    case CO_E_DLLNOTFOUND:
      if (server.empty()) return shipped + " cannot be loaded";
      return "its module " + server + (fileInfo(server).isRegular ? " cannot be loaded" : " does not exist");
    case CO_E_ERRORINDLL: return "its module " + server + " does not start or serves no classes";
    default: break;
  }
  char text[48];
  std::snprintf(text, sizeof text, "error 0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace plat::ole
