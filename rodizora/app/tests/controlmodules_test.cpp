// The control modules beside the program serve it without a set-up step; a spectrum control
// that still cannot be made is named, with its cause, instead of the file being blamed.
#include <gtest/gtest.h>

#include "common/guids.h"
#include "platform/base/path.h"
#include "platform/com/library.h"
#include "platform/com/regkeys.h"
#include "platform/com/selfreg.h"
#include "platform/registry/registry.h"
#include "platform/ui/responder.h"
#include "rodizora/app/controlmodules.h"
#include "rodizora/app/tests/app_fixture.h"
#include "rodizora/doc/sadoc.h"

namespace apptest {
namespace {

namespace rk = plat::ole::regkeys;

std::u16string ServerKey(const plat::ole::Guid& clsid) {
  return u"CLSID\\" + plat::ole::guidToString(clsid) + u"\\InprocServer32";
}

void Forget(const plat::ole::Guid& clsid) {
  rk::deleteTree(plat::reg::kClassesRoot, u"CLSID\\" + plat::ole::guidToString(clsid));
}

// Where the build puts the modules, beside the programs.
std::string ModuleFolder() { return std::string(plat::pathDirectory(plat::ole::resolveModulePath("libnelvar.so"))); }

class ShippedControlsTest : public AppTest {};

TEST_F(ShippedControlsTest, TheControlsBesideTheProgramAreRegisteredWhereTheRegistryLacksThem) {
  Forget(CLSID_Spc);
  Forget(CLSID_TableControl);
  RegisterShippedControls(ModuleFolder());
  EXPECT_EQ(plat::ole::classRegistration(CLSID_Spc, ModuleFolder() + "/libnelvar.so"),
            plat::ole::ClassRegistration::ThisModule);
  EXPECT_EQ(plat::ole::classRegistration(CLSID_TableControl, ModuleFolder() + "/libkarvel.so"),
            plat::ole::ClassRegistration::ThisModule);
  ASSERT_TRUE(Start({SAMPLE_FID}));
  EXPECT_EQ(Documents().size(), 1u);
  UnregisterKarvel();
}

TEST_F(ShippedControlsTest, ASpectrumControlThatCannotBeMadeIsNamedWithItsCause) {
  const auto opened = [&](const std::string& path) {
    ui::ClearModalLog();
    EXPECT_FALSE(Start({path}));
    if (ui::Wnd* main = app->GetMainWnd(); main && main->IsWindow()) main->DestroyWindow();
    app.reset();
    return ui::ModalLog().size() == 1 ? ui::ModalLog()[0].text : std::string("<no single message>");
  };
  const std::string head = "\"" + std::string(SAMPLE_FID) + "\" cannot be opened.\nThe spectrum control "
                           "(NELVAR(Lite).SpcControl.1) cannot be created: ";
  Forget(CLSID_Spc);
  EXPECT_EQ(opened(SAMPLE_FID), head + "its module libnelvar.so is not registered.");
  // A build that was moved away: the registration names its module, which is gone.
  const plat::String16 gone = u"/nonexistent/build/bin/libnelvar.so";
  ASSERT_EQ(rk::writeKey(plat::reg::kClassesRoot, ServerKey(CLSID_Spc), &gone), plat::reg::Status::Success);
  EXPECT_EQ(opened(SAMPLE_FID), head + "its module /nonexistent/build/bin/libnelvar.so does not exist.");
  Forget(CLSID_Spc);
}

TEST_F(ShippedControlsTest, ATableControlThatCannotBeMadeNamesItsModuleAndThePageStillOpens) {
  RegisterShippedControls(ModuleFolder());
  const auto opened = [&] {
    ui::ClearModalLog();
    EXPECT_TRUE(Start({SAMPLE_FID}));
    EXPECT_EQ(Documents().size(), 1u);
    if (ui::Wnd* main = app->GetMainWnd(); main && main->IsWindow()) main->DestroyWindow();
    app.reset();
    return ui::ModalLog().size() == 1 ? ui::ModalLog()[0].text : std::string("<no single message>");
  };
  // Its class unknown to the registry: the module it ships in.
  Forget(CLSID_TableControl);
  EXPECT_EQ(opened(), "The table control cannot be created: its module libkarvel.so is not registered.");
  // Registered from a build that was moved away: the module the registry names.
  const plat::String16 gone = u"/nonexistent/build/bin/libkarvel.so";
  ASSERT_EQ(rk::writeKey(plat::reg::kClassesRoot, ServerKey(CLSID_TableControl), &gone), plat::reg::Status::Success);
  EXPECT_EQ(opened(),
            "The table control cannot be created: its module /nonexistent/build/bin/libkarvel.so does not exist.");
  Forget(CLSID_TableControl);
  UnregisterKarvel();
}

}  // namespace
}  // namespace apptest
