// Reading a format a data object hands over as a stream: the whole stream, from its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/ref.h"
#include "platform/ole/dataobject.h"
#include "platform/ole/stream.h"

namespace plat::ole {
namespace {

constexpr std::uint16_t kFormat = 0xC0DE;

// A data object whose one format is a stream of four bytes, left standing past its start, as a
// source that wrote it may leave it. It may refuse to seek.
class StreamSource : public ComObject {
 public:
  explicit StreamSource(bool seekable) : seekable_(seekable) {}
  IDataObject* Data() { return &xData_; }

 private:
  struct XData : Nested<IDataObject> {
    using Nested::Nested;
    HResult GetData(const FormatEtc* format, StgMedium* medium) override {
      if (format->cfFormat != kFormat || !(format->tymed & TYMED_ISTREAM)) return DV_E_FORMATETC;
      StreamSource& self = outer<StreamSource>();
      self.position_ = 2;
      self.xStream_.AddRef();  // the medium's reference
      medium->tymed = TYMED_ISTREAM;
      medium->pstm = &self.xStream_;
      medium->pUnkForRelease = nullptr;
      return S_OK;
    }
    HResult GetDataHere(const FormatEtc*, StgMedium*) override { return E_NOTIMPL; }
    HResult QueryGetData(const FormatEtc*) override { return E_NOTIMPL; }
    HResult GetCanonicalFormatEtc(const FormatEtc*, FormatEtc*) override { return E_NOTIMPL; }
    HResult SetData(const FormatEtc*, StgMedium*, Bool32) override { return E_NOTIMPL; }
    HResult EnumFormatEtc(DWord, IEnumFormatEtc**) override { return E_NOTIMPL; }
    HResult DAdvise(const FormatEtc*, DWord, IAdviseSink*, DWord*) override { return E_NOTIMPL; }
    HResult DUnadvise(DWord) override { return E_NOTIMPL; }
    HResult EnumDAdvise(IUnknown**) override { return E_NOTIMPL; }
  } xData_{*this};

  struct XStream : Nested<IStream> {
    using Nested::Nested;
    HResult Read(void* data, std::uint32_t size, std::uint32_t* read) override {
      StreamSource& self = outer<StreamSource>();
      const std::size_t n = std::min<std::size_t>(size, sizeof kBytes - self.position_);
      if (n) std::memcpy(data, kBytes + self.position_, n);
      self.position_ += n;
      if (read) *read = static_cast<std::uint32_t>(n);
      return n == size ? S_OK : S_FALSE;
    }
    HResult Write(const void*, std::uint32_t, std::uint32_t*) override { return E_NOTIMPL; }
    HResult Seek(std::int64_t move, DWord origin, std::uint64_t* position) override {
      StreamSource& self = outer<StreamSource>();
      if (!self.seekable_ || origin != STREAM_SEEK_SET || move != 0) return E_FAIL;
      self.position_ = 0;
      if (position) *position = 0;
      return S_OK;
    }
    HResult SetSize(std::uint64_t) override { return E_NOTIMPL; }
    HResult CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override { return E_NOTIMPL; }
    HResult Commit(DWord) override { return E_NOTIMPL; }
    HResult Revert() override { return E_NOTIMPL; }
    HResult LockRegion(std::uint64_t, std::uint64_t, DWord) override { return E_NOTIMPL; }
    HResult UnlockRegion(std::uint64_t, std::uint64_t, DWord) override { return E_NOTIMPL; }
    HResult Stat(StatStg*, DWord) override { return E_NOTIMPL; }
    HResult Clone(IStream**) override { return E_NOTIMPL; }
  } xStream_{*this};

  static constexpr std::uint8_t kBytes[] = {1, 2, 3, 4};
  std::size_t position_ = 0;
  bool seekable_;
  static const InterfaceEntry kEntries[];
  static const InterfaceMap kMap;
  const InterfaceMap& GetInterfaceMap() const override { return kMap; }
};
const ComObject::InterfaceEntry StreamSource::kEntries[] = {
    interfaceEntry<IDataObject, &StreamSource::xData_>(IID_IDataObject),
    interfaceEntry<IStream, &StreamSource::xStream_>(IID_IStream),
};
const ComObject::InterfaceMap StreamSource::kMap{&ComObject::kInterfaceMap, kEntries};

TEST(DataReader, ReadsAStreamFromItsStartAndNeverATailForTheWhole) {
  const auto seekable = Ref<StreamSource>::adopt(new StreamSource(true));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(DataReader::GetBytes(seekable->Data(), kFormat, &bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));

  // A stream that cannot go back would give only what lies after where it stood.
  const auto stuck = Ref<StreamSource>::adopt(new StreamSource(false));
  EXPECT_FALSE(DataReader::GetBytes(stuck->Data(), kFormat, &bytes));
}

}  // namespace
}  // namespace plat::ole
