#include "rodizora/app/controlmodules.h"

#include "common/guids.h"
#include "platform/base/path.h"
#include "platform/com/selfreg.h"

namespace {

using plat::ole::Guid;

// The classes the program, and the controls in their bars, create by class id.
const Guid* const kSpectrumClasses[] = {&CLSID_Spc};
const Guid* const kAuxiliaryClasses[] = {&CLSID_TableControl, &CLSID_StructureControl, &CLSID_KnobControl,
                                         &CLSID_ScrollControl, &CLSID_SoftButton};

}  // namespace

void RegisterShippedControls(const std::string& folder) {
  // A module that is not there, or does not register, leaves its classes as they are: creating
  // one then says why.
  (void)plat::ole::registerWhereMissing(plat::joinPath(folder, "libnelvar.so"), kSpectrumClasses);
  (void)plat::ole::registerWhereMissing(plat::joinPath(folder, "libkarvel.so"), kAuxiliaryClasses);
}
