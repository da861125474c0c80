// A program registers the servers it ships where their classes are missing or name a file that
// is gone, never over another existing install's, and says in words why a class was not created.
#include <filesystem>

#include "platform/com/selfreg.h"
#include "platform/com/tests/com_fixture.h"

namespace comtest {
namespace {

using sample::CLSID_Sample;
using sample::CLSID_SamplePage;

std::u16string serverKey(const Guid& clsid) { return u"CLSID\\" + guidToString(clsid) + u"\\InprocServer32"; }

void pointAt(const Guid& clsid, const std::string& file) {
  const plat::String16 path = plat::toUtf16(file);
  ASSERT_EQ(regkeys::writeKey(reg::kClassesRoot, serverKey(clsid), &path), reg::Status::Success);
}

const Guid* const kSampleClasses[] = {&CLSID_Sample, &CLSID_SamplePage};

class ShippedServer : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = std::filesystem::canonical(samplePath()).string();
    ASSERT_EQ(SampleModule::call("DllUnregisterServer"), S_OK);  // no earlier run's keys
  }
  // The test leaves classes pointing at other files; what unregistering leaves of them is no finding.
  void TearDown() override { (void)SampleModule::call("DllUnregisterServer"); }
  std::string module_;
};

TEST_F(ShippedServer, RegistersWhereClassesAreMissingOrStaleAndNeverOverAnotherInstall) {
  // Never registered: the classes come to this module, once.
  EXPECT_EQ(classRegistration(CLSID_Sample, module_), ClassRegistration::Missing);
  EXPECT_EQ(registerWhereMissing(module_, kSampleClasses), S_OK);
  EXPECT_EQ(classesText(serverKey(CLSID_Sample)), module_);
  EXPECT_EQ(classRegistration(CLSID_SamplePage, module_), ClassRegistration::ThisModule);
  EXPECT_EQ(registerWhereMissing(module_, kSampleClasses), S_FALSE);

  // A moved build: the class names a file that is gone, and comes back here.
  pointAt(CLSID_Sample, "/nonexistent/build/libsample.so");
  EXPECT_EQ(classRegistration(CLSID_Sample, module_), ClassRegistration::Stale);
  EXPECT_EQ(registerWhereMissing(module_, kSampleClasses), S_OK);
  EXPECT_EQ(classesText(serverKey(CLSID_Sample)), module_);

  // Another install that is there keeps its class, also when another class of ours is missing.
  const std::string other = COM_REGSERVER_TOOL;
  pointAt(CLSID_Sample, other);
  ASSERT_EQ(regkeys::deleteTree(reg::kClassesRoot, u"CLSID\\" + guidToString(CLSID_SamplePage)), reg::Status::Success);
  EXPECT_EQ(classRegistration(CLSID_Sample, module_), ClassRegistration::Elsewhere);
  EXPECT_EQ(registerWhereMissing(module_, kSampleClasses), S_FALSE);
  EXPECT_EQ(classesText(serverKey(CLSID_Sample)), other);
  EXPECT_EQ(classesText(serverKey(CLSID_SamplePage)), "<none>");

  // The same file by another path (a link to it) is this module.
  const std::string link = ::testing::TempDir() + "/selfreg-link.so";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(module_, link);
  pointAt(CLSID_Sample, link);
  EXPECT_EQ(classRegistration(CLSID_Sample, module_), ClassRegistration::ThisModule);
  std::filesystem::remove(link);

  // A module that is not there registers nothing.
  EXPECT_EQ(registerWhereMissing("/nonexistent/libsample.so", kSampleClasses), CO_E_DLLNOTFOUND);
}

TEST_F(ShippedServer, ACreationFailureIsToldByItsCause) {
  EXPECT_EQ(creationFailureText(CLSID_Sample, REGDB_E_CLASSNOTREG), "it is not registered");
  // The file a class ships in is named where the registry names none.
  EXPECT_EQ(creationFailureText(CLSID_Sample, REGDB_E_CLASSNOTREG, "libsample.so"),
            "its module libsample.so is not registered");
  EXPECT_EQ(creationFailureText(CLSID_Sample, CO_E_DLLNOTFOUND, "libsample.so"),
            "its module libsample.so cannot be loaded");
  pointAt(CLSID_Sample, "/nonexistent/build/libsample.so");
  EXPECT_EQ(creationFailureText(CLSID_Sample, CO_E_DLLNOTFOUND), "its module /nonexistent/build/libsample.so does not exist");
  pointAt(CLSID_Sample, COM_REGSERVER_TOOL);
  EXPECT_EQ(creationFailureText(CLSID_Sample, CO_E_DLLNOTFOUND),
            std::string("its module ") + COM_REGSERVER_TOOL + " cannot be loaded");
  EXPECT_EQ(creationFailureText(CLSID_Sample, E_OUTOFMEMORY), "error 0x8007000E");
}

}  // namespace
}  // namespace comtest
