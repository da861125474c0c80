#pragma once
// Shared pieces of the component tests: the sample server registered in the test's sandbox
// registry and owning VARIANTs.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/base/module.h"
#include "platform/base/path.h"
#include "platform/base/text.h"
#include "platform/com/creation.h"
#include "platform/com/library.h"
#include "platform/com/ref.h"
#include "platform/com/regkeys.h"
#include "platform/com/tests/sample/sample.h"

namespace comtest {

using namespace plat::ole;
namespace reg = plat::reg;
using plat::DWord;
using plat::Word;

inline std::string samplePath() { return COM_SAMPLE_MODULE; }

// An owning VARIANT.
struct Var {
  Variant v;
  Var() { variantInit(&v); }
  ~Var() { variantRelease(&v); }
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
  Variant* operator&() { return &v; }
};

inline void setI4(Var& x, std::int32_t n) {
  EXPECT_EQ(variantClear(&x.v), S_OK);
  x.v.vt = VT_I4;
  x.v.i32 = n;
}
inline void setBstr(Var& x, std::u16string_view text) {
  EXPECT_EQ(variantClear(&x.v), S_OK);
  x.v.vt = VT_BSTR;
  x.v.bstr = allocString(text);
}

// The text of a default (or named) value below HKEY_CLASSES_ROOT; "<none>" when missing.
inline std::string classesText(const std::u16string& path, std::u16string_view name = u"") {
  plat::String16 text;
  return regkeys::readString(reg::kClassesRoot, path, name, &text) ? plat::toUtf8(text) : "<none>";
}

// The sample module, loaded and started.
struct SampleModule {
  static void* handle() {
    void* module = nullptr;
    EXPECT_EQ(loadModule(samplePath(), true, &module), S_OK);
    return module;
  }
  static HResult call(const char* entry) {
    auto* f = reinterpret_cast<HResult (*)()>(moduleSymbol(handle(), entry));
    return f ? f() : E_FAIL;
  }
  template <class T>
  static Ref<T> create(const Guid& iid) {
    Ref<T> ref;
    EXPECT_EQ(createInstance(sample::CLSID_Sample, nullptr, CLSCTX_INPROC_SERVER, iid, ref.putVoid()), S_OK);
    return ref;
  }
};

// The sample registered for each test and unregistered after it.
class SampleServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(call("DllRegisterServer"), S_OK); }
  void TearDown() override { EXPECT_EQ(call("DllUnregisterServer"), S_OK); }

  static HResult call(const char* entry) { return SampleModule::call(entry); }
  // The module's own answer, which counts its objects and locks.
  static HResult canUnloadNow() { return call("DllCanUnloadNow"); }
  template <class T>
  static Ref<T> createSample(const Guid& iid) {
    return SampleModule::create<T>(iid);
  }
};

// The sample registered once for a whole suite of tests that only use it.
class SampleSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SampleModule::call("DllRegisterServer"), S_OK); }
  static void TearDownTestSuite() { EXPECT_EQ(SampleModule::call("DllUnregisterServer"), S_OK); }
  template <class T>
  static Ref<T> createSample(const Guid& iid) {
    return SampleModule::create<T>(iid);
  }
};

}  // namespace comtest
