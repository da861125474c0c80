#pragma once
// Ref<T>: one owned reference to a reference-counted interface.
//
// A Ref holds at most one reference and gives it back in its destructor, so no path out of a
// scope (an early return, an exception) forgets a Release. It is made in one of two ways that say
// where its reference comes from:
//
//   Ref<IStream> stream = Ref<IStream>::adopt(createStream());  // takes over the callee's reference
//   Ref<IUnknown> keep = Ref<IUnknown>::retain(borrowed);       // adds a reference of its own
//
// Calls that hand a new reference out through a parameter write straight into an empty Ref:
//
//   Ref<IDataObject> data;
//   if (failed(object->QueryInterface(IID_IDataObject, data.putVoid()))) return;
//   Ref<IViewObject> view = data.query<IViewObject>(IID_IViewObject);
//
// Moving keeps the count as it is; copying adds a reference. An interface handed across a call
// keeps the component rules: the callee that keeps a pointer it was given retains it, and a
// reference handed out to a caller leaves the Ref through detach().
#include <cstddef>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace plat::ole {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a null Ref reads like a null pointer
  ~Ref() { reset(); }

  // Takes over a reference the caller already holds (a create or query result); null stays empty.
  [[nodiscard]] static Ref adopt(T* pointer) {
    Ref ref;
    ref.pointer_ = pointer;
    return ref;
  }
  // Adds a reference of its own to a borrowed pointer; null stays empty.
  [[nodiscard]] static Ref retain(T* pointer) {
    if (pointer) pointer->AddRef();
    return adopt(pointer);
  }

  Ref(const Ref& other) : pointer_(other.pointer_) {
    if (pointer_) pointer_->AddRef();
  }
  Ref(Ref&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Gives the reference back now; the Ref is empty afterwards.
  void reset() {
    if (T* pointer = std::exchange(pointer_, nullptr)) pointer->Release();
  }
  // Hands the reference to the caller, who now owns it (an out-parameter of an interface method).
  [[nodiscard]] T* detach() { return std::exchange(pointer_, nullptr); }

  // The slot for a call that writes a new reference into it; what the Ref held is given back first.
  T** put() {
    reset();
    return &pointer_;
  }
  // The same slot as QueryInterface and the creation calls take it.
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  // The object asked for another of its interfaces; empty when it has none or this Ref is empty.
  template <class U>
  Ref<U> query(const Guid& iid) const;

  friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.pointer_ == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.pointer_ == b.pointer_; }

 private:
  T* pointer_ = nullptr;
};

// What from answers for iid, held; empty when it has none or from is null (a borrowed pointer
// asked for another interface, the Ref beside it for one already held).
template <class I, class From>
Ref<I> queryRef(From* from, const Guid& iid) {
  Ref<I> out;
  if (from && from->QueryInterface(iid, out.putVoid()) < 0) out.reset();
  return out;
}

template <class T>
template <class U>
Ref<U> Ref<T>::query(const Guid& iid) const {
  return queryRef<U>(pointer_, iid);
}

}  // namespace plat::ole
