#include "rodizora/doc/workspace.h"

#include <algorithm>
#include <memory>
#include <set>

#include "common/guids.h"
#include "common/itablecontrol.h"
#include "common/shared_ids.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/text.h"
#include "platform/com/ref.h"
#include "profile/profdesc.h"
#include "profile/profile.h"
#include "rodizora/doc/replacepath.h"
#include "rodizora/doc/sadoc.h"
#include "rodizora/doc/spectrumcontrol.h"

namespace saworkspace {

namespace {

using plat::ArchiveError;

// Far more items than a page holds; each record takes at least its 16-byte header.
constexpr std::uint64_t kMaxRecords = 100000;
constexpr std::uint64_t kHeaderBytes = 16;

// A CSaItem as an archive object (class "CSaItem", schema 0): storing writes the item's own
// serialisation; loading makes a new item of the document and reads it (an item that fails is
// deleted again before the error goes on).
class ItemObject : public plat::ArchiveObject {
 public:
  ItemObject(CSaDoc* doc, CSaItem* item) : m_doc(doc), m_item(item) {}
  const char* archiveClassName() const override { return "CSaItem"; }
  std::uint16_t archiveSchema() const override { return 0; }
  void serialize(plat::Archive& ar) override {
    if (ar.isStoring()) {
      m_item->Serialize(ar);
      return;
    }
    m_item = new CSaItem(m_doc);
    try {
      m_item->Serialize(ar);
    } catch (...) {
      m_doc->DeleteItem(m_item);
      m_item = nullptr;
      throw;
    }
  }
  CSaItem* Item() const { return m_item; }

 private:
  CSaDoc* m_doc;
  CSaItem* m_item;
};

plat::ole::Ref<ITableControl> TableOf(const CSaItem* item) { return item->QueryRef<ITableControl>(IID_ITableControl); }

void WriteBody(plat::Archive& ar, const SaItemRecord& r) {
  for (std::int32_t v : {r.left, r.top, r.right, r.bottom, r.subtype}) ar.writeI32(v);
}

struct Body {
  gdi::Rect rect;
  std::int32_t subtype = 0;
};

Body ReadBody(plat::Archive& ar) {
  // Within the reach of page arithmetic, as an item's own record is.
  const auto coordinate = [&ar] {
    return std::clamp(ar.readI32(), -CSaItem::kMaxPageCoordinate, CSaItem::kMaxPageCoordinate);
  };
  Body body;
  body.rect.left = coordinate();
  body.rect.top = coordinate();
  body.rect.right = coordinate();
  body.rect.bottom = coordinate();
  body.subtype = ar.readI32();
  return body;
}

// Whether the settings part of the workspace (an INI file a control keeps its items' sections
// in) holds an item's section whole enough to read: a part that is not there was never
// written; one that is there must be a regular file that can be read and holds the section.
bool PartHolds(const std::string& dir, const char* part, const std::string& section) {
  const std::string file = plat::joinPath(dir, part);
  if (!plat::pathExists(file)) return true;
  // Never opened when it is no regular file: a FIFO would wait for ever.
  if (!plat::isRegularFile(file) || !plat::canReadFile(file)) return false;
  COrvProfDesc desc(plat::toUtf16(file).c_str(), plat::toUtf16(section).c_str());
  desc.SetIni(true);
  return desc.Open(PROF_MODE_OPEN) == PROF_OK;
}

void NoteDamaged(LoadGaps* gaps, const std::string& part) {
  if (std::find(gaps->damaged.begin(), gaps->damaged.end(), part) == gaps->damaged.end()) gaps->damaged.push_back(part);
}

}  // namespace

bool StoreCore(const CSaDoc& doc, const std::string& dir, plat::Archive& ar) {
  const plat::String16 folder = plat::toUtf16(dir);
  const std::vector<CSaItem*> items = doc.Items();
  ar.writeI32(static_cast<std::int32_t>(items.size()));
  // Alive until the end, so that no two items share an address in the archive's object table.
  std::vector<std::unique_ptr<ItemObject>> objects;
  std::int32_t spectra = 0, tables = 0;
  bool written = true;
  for (CSaItem* item : items) {
    const SaItemRecord& r = item->Record();
    ar.writeU32(kMagic1);
    ar.writeU32(kMagic2);
    ar.writeI32(r.type);
    ar.writeI32(r.subtype);
    if (r.type == ItemTypeSpectrum) {
      if (const CSpcControlRef control = CSpcControlRef::Query(item->GetOleObject()))
        written &= !plat::ole::failed(control->SaveSpectrum(BstrArg(folder), 0, 0, spectra));
      ++spectra;
      WriteBody(ar, r);
    } else if (r.type == ItemTypeTable) {
      if (const auto table = TableOf(item))
        written &= !plat::ole::failed(table->SaveTable(1, BstrArg(folder), static_cast<std::uint32_t>(tables)));
      ++tables;
      WriteBody(ar, r);
    } else {
      objects.push_back(std::make_unique<ItemObject>(nullptr, item));
      ar.writeObject(objects.back().get());
    }
  }
  return written;
}

void LoadCore(CSaDoc& doc, const std::string& dir, plat::Archive& ar, std::vector<CSaItem*>* made, LoadGaps* gaps) {
  LoadGaps found;
  std::size_t& missed = found.lost;
  const plat::String16 folder = plat::toUtf16(dir);
  plat::ArchiveClassRegistry classes;
  classes.add("CSaItem", 0, [&doc] { return std::make_unique<ItemObject>(&doc, nullptr); });
  const std::uint32_t count = ar.readCount(kMaxRecords, kHeaderBytes);
  // The table step shrinks the spectra placed before it: every stored rectangle is put back at
  // the end.
  std::vector<std::pair<CSaItem*, gdi::Rect>> stored;
  std::set<CSaItem*> objects;
  // A page's table follows the spectra of its file and shows the first of them, as when the file
  // was opened: its section in the "table" part is named after that spectrum's kind.
  CSaItem* tableSpectrum = nullptr;
  bool fileStarts = true;
  std::int32_t spectra = 0, tables = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t magic1 = ar.readU32();
    const std::uint32_t magic2 = ar.readU32();
    const std::int32_t type = ar.readI32();
    const std::int32_t subtype = ar.readI32();
    if (magic1 != kMagic1 || magic2 != kMagic2) continue;
    if (type == ItemTypeSpectrum) {
      const Body body = ReadBody(ar);
      // Looked at before the control reads them (and writes a section it misses back).
      const std::string number = std::to_string(spectra);
      if (!PartHolds(dir, "analysis", "\\CONTROL_NMR_" + number)) NoteDamaged(&found, "analysis");
      if (!PartHolds(dir, "properties", "\\CONTROL_" + number + "\\0")) NoteDamaged(&found, "properties");
      if (CSaItem* item = doc.CreateSpectrumItem(folder, spectra)) {
        made->push_back(item);
        item->Record().subtype = subtype;
        stored.emplace_back(item, body.rect);
        if (fileStarts) tableSpectrum = item;
        fileStarts = false;
      } else {
        ++missed;
      }
      ++spectra;
    } else if (type == ItemTypeTable) {
      const Body body = ReadBody(ar);
      fileStarts = true;
      if (CSaItem* table = doc.AddTableItem(tableSpectrum, true)) {
        made->push_back(table);
        if (const auto control = TableOf(table)) {
          // For a damaged section, the table its kind starts with.
          if (plat::ole::failed(control->LoadTable(1, BstrArg(folder), static_cast<std::uint32_t>(tables)))) {
            NoteDamaged(&found, "table");
            // The kind's own starting table; when even that fails the table stays empty,
            // and the damage is already on the list the person is shown.
            (void)control->LoadTable(0, nullptr, 0);
          }
        }
        table->Record().subtype = subtype;
        stored.emplace_back(table, body.rect);
      } else {
        ++missed;
      }
      ++tables;
    } else {
      auto* object = dynamic_cast<ItemObject*>(ar.readObject(classes));
      CSaItem* item = object ? object->Item() : nullptr;
      // A record naming an item read before would load one item twice.
      if (!item || !objects.insert(item).second) plat::Archive::fail(ArchiveError::Kind::BadFormat, "no item");
      made->push_back(item);
      if (item->IsEmpty()) continue;  // its object could not be made: left out below
      const gdi::Rect rect = item->GetRect();
      item->Record().type = type;
      item->SizeFromCachedExtent();
      stored.emplace_back(item, rect);
    }
  }
  for (CSaItem* item : std::vector<CSaItem*>(*made))
    if (item->IsEmpty()) {
      ++missed;
      std::erase(*made, item);
      std::erase_if(stored, [item](const auto& entry) { return entry.first == item; });
      doc.DeleteItem(item);
    }
  for (const auto& [item, rect] : stored) item->SetRect(rect);
  if (gaps) *gaps = std::move(found);
}

bool Save(const CSaDoc& doc, const std::string& dir) {
  const std::string fresh = sasave::MakeTemporaryDirectory(dir);
  if (fresh.empty()) return false;
  bool written = false;
  try {
    plat::Archive ar;
    written = StoreCore(doc, fresh, ar) && ar.saveFile(fresh + "/" + kCoreName);
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    sasave::RemovePath(fresh);
    return false;
  }
  return sasave::ReplaceWith(fresh, dir);
}

bool IsWorkspace(const std::string& dir) {
  std::unique_ptr<plat::Archive> ar;
  return plat::Archive::loadFile(dir + "/" + kCoreName, &ar);
}

bool Load(CSaDoc& doc, const std::string& dir, LoadGaps* gaps) {
  std::unique_ptr<plat::Archive> ar;
  if (!plat::Archive::loadFile(dir + "/" + kCoreName, &ar)) return false;
  std::vector<CSaItem*> made;
  try {
    LoadCore(doc, dir, *ar, &made, gaps);
    return true;
  } catch (const std::exception&) {
    // Nothing of a damaged workspace stays: a misread page is worse than none.
    for (CSaItem* item : made) doc.DeleteItem(item);
    return false;
  }
}

}  // namespace saworkspace
