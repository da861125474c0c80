// Persistence: the property exchange (the version stamp and the class library's stock
// properties) and the control's archive, and copying another control's state.
#include <cmath>
#include <limits>

#include "platform/archive/archive.h"
#include "spectrum/control/control/spccontrol.h"
#include "spectrum/data/spcdata.h"

void CSpcControl::DoPropExchange(plat::ole::PropExchange* px) {
  ExchangeVersion(px, kPersistVersion);
  COleControlEx::DoPropExchange(px);
}

// The control's archive is a second archive of its own that starts where the given one stands
// and hands it back where it ended: storing, it is written on at the end; loading, it reads the
// bytes that are left and the given archive moves past what it read, never further.
void CSpcControl::Serialize(plat::Archive& ar) {
  plat::Archive own(plat::Archive::Nested{}, ar);
  if (ar.isStoring()) {
    COleControlEx::Serialize(own);
    SerializeOwnState(own);
    return;
  }
  try {
    COleControlEx::Serialize(own);
    SerializeOwnState(own);
  } catch (...) {
    // What was read before the fault goes: the control is left empty, never half loaded.
    ClearData();
    m_zoomHistory.clear();
    m_barStates.clear();
    ResetView();
    throw;
  }
}

void CSpcControl::SerializeOwnState(plat::Archive& ar) {
  if (ar.isStoring()) {
    m_process.Serialize(ar);
    ar.writeU32(static_cast<std::uint32_t>(m_zoomHistory.size()));
    for (const CZoomBounds& z : m_zoomHistory) {
      ar.writeF32(z.left);
      ar.writeF32(z.right);
    }
    ar.writeU32(m_propertySet);
    ar.writeU32(m_runStartup);
    ar.writeU32(m_spectrumNumber);
    ar.writeString(m_propertyFolder);
    ar.writeU32(m_linkUnit);
    ar.writeU32(static_cast<std::uint32_t>(m_barStates.size()));
    for (const auto& [id, flags] : m_barStates) {  // ascending bar ids
      ar.writeU32(id);
      ar.writeU32(flags);
    }
    m_drawList.SerializeObjects(ar, nullptr);
    m_dockState.Serialize(ar);
    SerializeViewTail(ar);
    return;
  }
  ClearData();
  m_process.Serialize(ar);
  const std::uint32_t zooms = ar.readCount(CSpcData::kMaxElements, 8);
  m_zoomHistory.clear();
  for (std::uint32_t i = 0; i < zooms; ++i) {
    CZoomBounds z;
    z.left = ar.readF32();
    z.right = ar.readF32();
    m_zoomHistory.push_back(z);
  }
  m_propertySet = ar.readU32();
  m_runStartup = ar.readU32();
  m_spectrumNumber = ar.readU32();
  m_propertyFolder = ar.readString();
  m_linkUnit = ar.readU32();
  const std::uint32_t bars = ar.readCount(CSpcData::kMaxElements, 8);
  for (std::uint32_t i = 0; i < bars; ++i) {
    const std::uint32_t id = ar.readU32();
    m_barStates[id] = ar.readU32();
  }
  m_drawList.SerializeObjects(ar, &m_process);
  m_dockState.Serialize(ar);
  SerializeViewTail(ar);
  RebuildPicture();
  ReloadMenus();
}

namespace {
// "VIEW": the block of what the plot shows beyond the archive of the first version.
constexpr std::uint32_t kViewTailTag = 0x57454956;
constexpr std::uint32_t kViewTailBytes = 5 * 4;
}  // namespace

// What the plot shows beyond the first version of the archive (the integrals' scale and slope,
// the vertical offset, the dots, the integral correction handles), as a tagged block of its
// own after it: an archive without one (stored before) loads with the load's defaults, and
// older readers stop before it. A longer block (a later version) is read as far as known.
// Mass scans add their times (an ion plot's time axis) at the block's end: readers that know
// only the fields before skip them, and scans stored without them keep time 0.
void CSpcControl::SerializeViewTail(plat::Archive& ar) {
  if (ar.isStoring()) {
    const std::vector<CMassScan>& scans = m_data.scans;
    ar.writeU32(kViewTailTag);
    ar.writeU32(static_cast<std::uint32_t>(kViewTailBytes + (scans.empty() ? 0 : 4 + 4 * scans.size())));
    ar.writeF32(m_drawList.m_fIntegralScale);
    ar.writeF32(m_process.m_fSlope);
    ar.writeF32(m_drawList.m_fVerticalOffset);
    ar.writeU32(m_drawList.m_bDots ? 1 : 0);
    ar.writeU32(m_drawList.m_bIntegralCorrection ? 1 : 0);
    if (!scans.empty()) {
      ar.writeU32(static_cast<std::uint32_t>(scans.size()));
      for (const CMassScan& scan : scans) ar.writeF32(scan.fTime);
    }
    return;
  }
  m_drawList.m_fIntegralScale = 1.0f;
  m_process.m_fSlope = 0.0f;
  m_drawList.m_fVerticalOffset = 0.0f;
  m_drawList.m_bDots = false;
  m_drawList.m_bIntegralCorrection = false;
  // Looked at before it is read: after an archive of the first version the bytes belong to
  // whatever stored it.
  const std::span<const std::uint8_t> rest = ar.input().subspan(ar.position());
  if (rest.size() < 8 || (rest[0] | rest[1] << 8 | rest[2] << 16 | std::uint32_t(rest[3]) << 24) != kViewTailTag) return;
  ar.readU32();
  const std::uint32_t size = ar.readCount(std::numeric_limits<std::uint32_t>::max(), 1);
  if (size < kViewTailBytes) {
    ar.skip(size);
    return;
  }
  const float scale = ar.readF32(), slope = ar.readF32(), offset = ar.readF32();
  if (std::isfinite(scale) && scale > 0.0f) m_drawList.m_fIntegralScale = scale;
  if (std::isfinite(slope)) m_process.m_fSlope = slope;
  if (std::isfinite(offset)) m_drawList.m_fVerticalOffset = offset;
  m_drawList.m_bDots = ar.readU32() != 0;
  m_drawList.m_bIntegralCorrection = ar.readU32() != 0;
  std::uint32_t left = size - kViewTailBytes;
  if (left >= 4) {
    const std::uint32_t times = ar.readU32();
    left -= 4;
    // Times for other scans than these (a block some other writer made) are left alone.
    if (times == m_data.scans.size() && times <= left / 4) {
      for (CMassScan& scan : m_data.scans) {
        const float time = ar.readF32();
        scan.fTime = std::isfinite(time) ? time : 0.0f;
      }
      left -= 4 * times;
    }
  }
  ar.skip(left);
}

bool CSpcControl::SaveToGlobal(CSpcControl* source) {
  if (!source || source == this) return false;
  // The source's state goes through one block of memory into this control.
  plat::Archive out;
  source->Serialize(out);
  plat::Archive in(plat::Archive::Borrow{}, out.bytes());
  try {
    Serialize(in);
  } catch (const plat::ArchiveError&) {
    return false;
  }
  return true;
}
