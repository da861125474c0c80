// The control's client site: the container's own interface IOrvClientSite, taken when the site
// is set and let go when the container closes the control.
#include "common/guids.h"
#include "spectrum/control/control/spccontrol.h"

void CSpcControl::OnSetClientSite() {
  COleControlEx::OnSetClientSite();
  m_pOrvSite.reset();
  m_pOrvSite = plat::ole::queryRef<IOrvClientSite>(GetClientSite(), IID_IOrvClientSite);
}

void CSpcControl::OnClose(plat::DWord saveOption) {
  m_pOrvSite.reset();
  COleControlEx::OnClose(saveOption);
}

std::int32_t CSpcControl::GetZoom() { return m_pOrvSite ? m_pOrvSite->GetZoom() : 100; }
