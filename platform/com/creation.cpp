#include "platform/com/creation.h"

#include <mutex>
#include <vector>

#include "platform/base/text.h"
#include "platform/com/library.h"
#include "platform/com/ref.h"
#include "platform/com/regkeys.h"

namespace plat::ole {

namespace {

struct RegisteredClass {
  Guid clsid;
  IUnknown* factory = nullptr;  // the table's reference, taken back by revokeClassObject
  DWord cookie = 0;
};

struct ClassTable {
  std::mutex mutex;
  std::vector<RegisteredClass> classes;
  DWord nextCookie = 1;
};

ClassTable& classTable() {
  static ClassTable t;
  return t;
}

// The in-process class's factory, held for the caller; empty when none is registered.
Ref<IUnknown> registeredFactory(const Guid& clsid) {
  ClassTable& t = classTable();
  std::lock_guard lock(t.mutex);
  for (const RegisteredClass& c : t.classes)
    if (c.clsid == clsid) return Ref<IUnknown>::retain(c.factory);
  return nullptr;
}

HResult getRegisteredServerObject(const Guid& clsid, const Guid& iid, void** object) {
  String16 server;
  if (!regkeys::readString(reg::kClassesRoot, u"CLSID\\" + guidToString(clsid) + u"\\InprocServer32", u"", &server) ||
      trim(std::u16string_view(server)).empty())
    return REGDB_E_CLASSNOTREG;
  void* module = nullptr;
  const HResult hr = loadModule(toUtf8(trim(std::u16string_view(server))), true, &module);
  if (failed(hr)) return hr;
  using GetClassObjectFn = HResult (*)(const Guid&, const Guid&, void**);
  auto* get = reinterpret_cast<GetClassObjectFn>(moduleSymbol(module, "DllGetClassObject"));
  if (!get) return CO_E_ERRORINDLL;
  return get(clsid, iid, object);
}

}  // namespace

HResult getClassObject(const Guid& clsid, DWord context, const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  if (const Ref<IUnknown> factory = registeredFactory(clsid)) return factory->QueryInterface(iid, object);
  return getRegisteredServerObject(clsid, iid, object);
}

HResult createInstance(const Guid& clsid, IUnknown* outer, DWord context, const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  Ref<IClassFactory> factory;
  const HResult hr = getClassObject(clsid, context, IID_IClassFactory, factory.putVoid());
  if (failed(hr)) return hr;
  return factory->CreateInstance(outer, iid, object);
}

HResult registerClassObject(const Guid& clsid, IUnknown* factory, DWord* cookie) {
  if (!factory || !cookie) return E_INVALIDARG;
  ClassTable& t = classTable();
  std::lock_guard lock(t.mutex);
  factory->AddRef();
  *cookie = t.nextCookie++;
  t.classes.push_back({clsid, factory, *cookie});
  return S_OK;
}

HResult revokeClassObject(DWord cookie) {
  Ref<IUnknown> factory;  // let go outside the lock: the factory's end may reach the table again
  {
    ClassTable& t = classTable();
    std::lock_guard lock(t.mutex);
    for (auto it = t.classes.begin(); it != t.classes.end(); ++it)
      if (it->cookie == cookie) {
        factory = Ref<IUnknown>::adopt(it->factory);
        t.classes.erase(it);
        break;
      }
  }
  return factory ? S_OK : E_INVALIDARG;
}

HResult clsidFromProgId(std::u16string_view progId, Guid* clsid) {
  if (!clsid) return E_INVALIDARG;
  *clsid = IID_NULL;
  String16 text;
  if (progId.empty() || progId.find(u'\\') != std::u16string_view::npos ||
      !regkeys::readString(reg::kClassesRoot, String16(progId) + u"\\CLSID", u"", &text) ||
      !guidFromString(std::u16string_view(text), clsid))
    return CO_E_CLASSSTRING;
  return S_OK;
}

HResult progIdFromClsid(const Guid& clsid, String16* progId) {
  if (!progId) return E_INVALIDARG;
  progId->clear();
  if (!regkeys::readString(reg::kClassesRoot, u"CLSID\\" + guidToString(clsid) + u"\\ProgID", u"", progId) ||
      progId->empty())
    return REGDB_E_CLASSNOTREG;
  return S_OK;
}

}  // namespace plat::ole
