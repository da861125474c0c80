// Advise holders: each connection keeps its sink alive, a sink may end connections (its own or
// another's) while it is told, and every reference a holder took goes back exactly once.
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/object.h"
#include "platform/com/ref.h"
#include "platform/ole/dataobject.h"

namespace plat::ole {
namespace {

// A sink that counts what it hears and runs an action when told; it reports its end.
class Sink : public ComObject {
 public:
  explicit Sink(bool* gone) : gone_(gone) {}
  ~Sink() override { *gone_ = true; }
  IAdviseSink* Interface() { return &xSink_; }
  std::uint32_t Count() {
    AddRef();
    return Release();
  }
  int heard = 0;
  std::function<void()> onTold;

 private:
  void told() {
    ++heard;
    if (onTold) onTold();
  }
  struct XSink : Nested<IAdviseSink> {
    using Nested::Nested;
    void OnDataChange(const FormatEtc*, StgMedium*) override { outer<Sink>().told(); }
    void OnViewChange(DWord, std::int32_t) override {}
    void OnRename(IUnknown*) override {}
    void OnSave() override { outer<Sink>().told(); }
    void OnClose() override { outer<Sink>().told(); }
  } xSink_{*this};
  bool* gone_;
  static const InterfaceEntry kEntries[];
  static const InterfaceMap kMap;
  const InterfaceMap& GetInterfaceMap() const override { return kMap; }
};
const ComObject::InterfaceEntry Sink::kEntries[] = {interfaceEntry<IAdviseSink, &Sink::xSink_>(IID_IAdviseSink)};
const ComObject::InterfaceMap Sink::kMap{&ComObject::kInterfaceMap, kEntries};

TEST(OleAdviseHolder, HoldsEachSinkUntilItsConnectionEnds) {
  bool goneA = false, goneB = false;
  auto a = Ref<Sink>::adopt(new Sink(&goneA));
  auto b = Ref<Sink>::adopt(new Sink(&goneB));
  DWord ca = 0, cb = 0;
  {
    OleAdviseHolder holder;
    ASSERT_EQ(holder.Advise(a->Interface(), &ca), S_OK);
    ASSERT_EQ(holder.Advise(b->Interface(), &cb), S_OK);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(a->Count(), 2u);
    EXPECT_EQ(holder.Unadvise(ca), S_OK);
    EXPECT_EQ(a->Count(), 1u);
    EXPECT_EQ(holder.Unadvise(ca), OLE_E_NOCONNECTION);
    EXPECT_EQ(holder.Advise(nullptr, &ca), E_INVALIDARG);
    EXPECT_EQ(b->Count(), 2u);
  }
  EXPECT_EQ(b->Count(), 1u) << "the holder's end gives the rest back";
  EXPECT_FALSE(goneA || goneB);
}

TEST(OleAdviseHolder, ASinkMayEndAnotherWhoseOnlyOwnerIsTheHolder) {
  bool goneFirst = false, goneSecond = false;
  auto first = Ref<Sink>::adopt(new Sink(&goneFirst));
  auto* second = new Sink(&goneSecond);
  OleAdviseHolder holder;
  DWord c1 = 0, c2 = 0;
  ASSERT_EQ(holder.Advise(first->Interface(), &c1), S_OK);
  ASSERT_EQ(holder.Advise(second->Interface(), &c2), S_OK);
  second->Release();  // the holder's connection is its only owner now
  first->onTold = [&] { EXPECT_EQ(holder.Unadvise(c2), S_OK); };

  holder.SendOnSave();
  // The second sink was in the list when the save was sent: it hears it, and goes afterwards.
  EXPECT_EQ(first->heard, 1);
  EXPECT_TRUE(goneSecond);
  first->onTold = nullptr;
  holder.SendOnClose();
  EXPECT_EQ(first->heard, 2);
}

TEST(DataAdviseHolder, SkipsEndedConnectionsAndEndsOneShotOnes) {
  bool goneA = false, goneB = false, goneC = false;
  auto a = Ref<Sink>::adopt(new Sink(&goneA));
  auto* b = new Sink(&goneB);
  auto c = Ref<Sink>::adopt(new Sink(&goneC));
  DataAdviseHolder holder;
  FormatEtc format;
  DWord ca = 0, cb = 0, cc = 0;
  ASSERT_EQ(holder.Advise(nullptr, &format, ADVF_NODATA, a->Interface(), &ca), S_OK);
  ASSERT_EQ(holder.Advise(nullptr, &format, ADVF_NODATA, b->Interface(), &cb), S_OK);
  ASSERT_EQ(holder.Advise(nullptr, &format, ADVF_NODATA | ADVF_ONLYONCE, c->Interface(), &cc), S_OK);
  b->Release();
  a->onTold = [&] { EXPECT_EQ(holder.Unadvise(cb), S_OK); };

  holder.SendOnDataChange(nullptr);
  EXPECT_EQ(a->heard, 1);
  EXPECT_TRUE(goneB) << "ended before its turn: not told, and let go";
  EXPECT_EQ(c->heard, 1);
  EXPECT_EQ(c->Count(), 1u) << "a one-shot connection ends after its report";

  a->onTold = [&] { EXPECT_EQ(holder.Unadvise(ca), S_OK); };  // a sink may end its own connection
  holder.SendOnDataChange(nullptr);
  EXPECT_EQ(a->heard, 2);
  EXPECT_EQ(c->heard, 1);
  EXPECT_TRUE(holder.empty());
  EXPECT_EQ(a->Count(), 1u);
}

TEST(DataAdviseHolder, ClearGivesEveryReferenceBackOnce) {
  bool gone = false;
  auto sink = Ref<Sink>::adopt(new Sink(&gone));
  DataAdviseHolder holder;
  FormatEtc format;
  DWord first = 0, second = 0;
  ASSERT_EQ(holder.Advise(nullptr, &format, 0, sink->Interface(), &first), S_OK);
  ASSERT_EQ(holder.Advise(nullptr, &format, 0, sink->Interface(), &second), S_OK);
  EXPECT_EQ(sink->Count(), 3u);
  holder.clear();
  EXPECT_TRUE(holder.empty());
  EXPECT_EQ(sink->Count(), 1u);
  EXPECT_EQ(holder.Unadvise(first), OLE_E_NOCONNECTION);
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace plat::ole
