#include "rodizora/doc/sasettings.h"

#include "platform/base/path.h"
#include "platform/base/text.h"
#include "profile/profdesc.h"
#include "profile/profile.h"
#include "rodizora/server/serverconnection.h"

namespace {

plat::String16 ReadString(const char16_t* name, const plat::String16& fallback) {
  COrvProfDesc desc;
  plat::String16 value;
  OrvGetProfCString(name, &value, fallback.c_str(), &desc);
  return value;
}

}  // namespace

void CSaSettings::Read() {
  const plat::String16 home = plat::toUtf16(plat::homeDirectory());
  serverDirectory = ReadString(u"Server Directory", CServerConnection::DefaultServerDirectory());
  loadDirectory = ReadString(u"Load Directory", home);
  saveDirectory = ReadString(u"Save Directory", home);
  baseDirectory = ReadString(u"Base Directory", home);
  documentZoom = SaProfileInt(u"Document Zoom", 100);
  app.Read();
  asRead_ = Stored{serverDirectory, loadDirectory, saveDirectory, baseDirectory, documentZoom, app};
}

bool CSaSettings::Write() const {
  COrvProfDesc desc;
  bool ok = true;
  auto text = [&](const char16_t* name, const plat::String16& value, const plat::String16 Stored::*read) {
    if (!asRead_ || (*asRead_).*read != value) ok &= OrvSetProfString(name, value.c_str(), &desc) == PROF_OK;
  };
  text(u"Load Directory", loadDirectory, &Stored::loadDirectory);
  text(u"Save Directory", saveDirectory, &Stored::saveDirectory);
  text(u"Base Directory", baseDirectory, &Stored::baseDirectory);
  text(u"Server Directory", serverDirectory, &Stored::serverDirectory);
  if (!asRead_ || asRead_->documentZoom != documentZoom)
    ok &= OrvSetProfInt(u"Document Zoom", documentZoom, &desc) == PROF_OK;
  ok &= app.Write(asRead_ ? &asRead_->app : nullptr);
  return ok;
}

CSaSettings& SaSettings() {
  static CSaSettings settings;
  return settings;
}

int SaProfileInt(const char16_t* name, int defaultValue) {
  COrvProfDesc desc;
  int value = defaultValue;
  OrvGetProfInt(name, &value, defaultValue, &desc);
  return value;
}
