// The owning interface pointer: every reference it takes it gives back once, whichever way the
// scope ends, and the references it hands out are the caller's.
#include "platform/com/ref.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/object.h"

namespace plat::ole {
namespace {

constexpr Guid IID_ICounted{0x7d1f0a10, 0x2b1c, 0x4e5a, {0x9a, 0x11, 0x3c, 0x5e, 0x10, 0x02, 0x44, 0x01}};

class ICounted : public IUnknown {
 public:
  virtual int Value() = 0;
};

// An object that reports its count and its end.
class Counted : public ComObject {
 public:
  explicit Counted(bool* gone) : gone_(gone) {}
  ~Counted() override { *gone_ = true; }
  std::uint32_t Count() {
    AddRef();
    return Release();
  }
  ICounted* Interface() { return &xCounted_; }

 private:
  struct XCounted : Nested<ICounted> {
    using Nested::Nested;
    int Value() override { return 7; }
  } xCounted_{*this};
  static const InterfaceEntry kEntries[];
  static const InterfaceMap kMap;
  const InterfaceMap& GetInterfaceMap() const override { return kMap; }
  bool* gone_;
};
const ComObject::InterfaceEntry Counted::kEntries[] = {interfaceEntry<ICounted, &Counted::xCounted_>(IID_ICounted)};
const ComObject::InterfaceMap Counted::kMap{&ComObject::kInterfaceMap, kEntries};

TEST(Ref, AdoptsOrRetainsAndGivesEachReferenceBackOnce) {
  bool gone = false;
  auto* object = new Counted(&gone);  // one reference: the creator's
  {
    Ref<IUnknown> retained = Ref<IUnknown>::retain(object->GetUnknown());
    EXPECT_EQ(object->Count(), 2u);
    Ref<IUnknown> copy = retained;
    EXPECT_EQ(object->Count(), 3u);
    Ref<IUnknown> moved = std::move(copy);
    EXPECT_EQ(object->Count(), 3u) << "a move takes no reference";
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(moved == retained);
  }
  EXPECT_EQ(object->Count(), 1u);
  {
    Ref<IUnknown> adopted = Ref<IUnknown>::adopt(object->GetUnknown());  // the creator's reference
  }
  EXPECT_TRUE(gone);
}

TEST(Ref, OutSlotsAndQueriesHoldWhatTheCallsHandOut) {
  bool gone = false;
  auto* object = new Counted(&gone);
  Ref<IUnknown> unknown = Ref<IUnknown>::adopt(object->GetUnknown());

  Ref<ICounted> counted;
  ASSERT_EQ(unknown->QueryInterface(IID_ICounted, counted.putVoid()), S_OK);
  EXPECT_EQ(counted->Value(), 7);
  EXPECT_EQ(object->Count(), 2u);
  // Writing into a full slot gives its old reference back first.
  ASSERT_EQ(unknown->QueryInterface(IID_ICounted, counted.putVoid()), S_OK);
  EXPECT_EQ(object->Count(), 2u);

  Ref<ICounted> asked = unknown.query<ICounted>(IID_ICounted);
  EXPECT_EQ(asked.get(), counted.get());
  EXPECT_FALSE(unknown.query<IDispatch>(IID_IDispatch)) << "an interface the object lacks";
  EXPECT_FALSE(Ref<IUnknown>().query<ICounted>(IID_ICounted));
  EXPECT_EQ(object->Count(), 3u);
  // The same asked of a borrowed pointer: held while it lives, nothing for a null one.
  {
    const Ref<ICounted> borrowed = queryRef<ICounted>(object->GetUnknown(), IID_ICounted);
    EXPECT_EQ(borrowed.get(), counted.get());
    EXPECT_EQ(object->Count(), 4u);
    EXPECT_FALSE(queryRef<IDispatch>(object->GetUnknown(), IID_IDispatch));
    EXPECT_FALSE(queryRef<ICounted>(static_cast<IUnknown*>(nullptr), IID_ICounted));
  }
  EXPECT_EQ(object->Count(), 3u);

  // A reference handed out leaves the Ref; the receiver releases it.
  ICounted* handed = asked.detach();
  EXPECT_FALSE(asked);
  EXPECT_EQ(object->Count(), 3u);
  handed->Release();
  counted = nullptr;
  EXPECT_EQ(object->Count(), 1u);
  unknown.reset();
  EXPECT_TRUE(gone);
}

TEST(Ref, AnExceptionLeavingTheScopeGivesTheReferenceBack) {
  bool gone = false;
  auto* object = new Counted(&gone);
  try {
    Ref<ICounted> held = Ref<ICounted>::adopt(object->Interface());
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace plat::ole
