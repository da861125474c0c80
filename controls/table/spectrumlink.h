#pragma once
// The table's view of the spectrum control it is attached to: the kind name through
// ISpectrumControl::GetCurMethod and parameter values through GetParam. It holds one reference
// to the control for as long as it lives.
#include <utility>

#include "common/ispectrumcontrol.h"
#include "controls/table/tablespectrum.h"
#include "platform/com/ref.h"

namespace karvel {

class CSpectrumLink : public ITableSpectrum {
 public:
  explicit CSpectrumLink(plat::ole::Ref<ISpectrumControl> control) : m_control(std::move(control)) {}
  CSpectrumLink(const CSpectrumLink&) = delete;
  CSpectrumLink& operator=(const CSpectrumLink&) = delete;

  ISpectrumControl* Control() const { return m_control.get(); }

  bool GetCurMethod(plat::String16* kindName) override;
  bool GetParam(const plat::String16& name, plat::String16* value) override;

 private:
  plat::ole::Ref<ISpectrumControl> m_control;
};

}  // namespace karvel
