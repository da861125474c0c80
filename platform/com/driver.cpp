#include "platform/com/driver.h"

#include <utility>
#include <vector>

namespace plat::ole {

namespace {

String16 takeString(Bstr& text) {
  String16 out(stringView(text));
  freeString(text);
  text = nullptr;
  return out;
}

}  // namespace

DispatchDriver::~DispatchDriver() { detach(); }

void DispatchDriver::attach(IDispatch* dispatch, bool owned) {
  detach();
  dispatch_ = dispatch;
  if (owned) owned_ = Ref<IDispatch>::adopt(dispatch);
}

IDispatch* DispatchDriver::detach() {
  IDispatch* d = std::exchange(dispatch_, nullptr);
  if (owned_) {
    owned_.reset();
    return nullptr;
  }
  return d;
}

HResult DispatchDriver::idOfName(std::u16string_view name, DispId* id) const {
  if (!dispatch_) return E_POINTER;
  const String16 text(name);
  const char16_t* names[] = {text.c_str()};
  return dispatch_->GetIDsOfNames(IID_NULL, names, 1, 0, id);
}

HResult DispatchDriver::invoke(DispId id, Word flags, std::span<const Variant> args, Variant* result) {
  if (result) {
    // The call would overwrite what a refused clear leaves: a locked array its locker still reads.
    const HResult cleared = variantClear(result);
    if (failed(cleared)) return cleared;
  }
  if (!dispatch_) return E_POINTER;
  // Invoke takes the arguments last first; the copies are shallow, the caller keeps ownership.
  std::vector<Variant> reversed(args.rbegin(), args.rend());
  DispId named = DISPID_PROPERTYPUT;
  DispParams params;
  params.rgvarg = reversed.empty() ? nullptr : reversed.data();
  params.cArgs = static_cast<std::uint32_t>(reversed.size());
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  ExcepInfo info;
  argErr_ = 0;
  exception_ = DispatchException{};
  const HResult hr = dispatch_->Invoke(id, IID_NULL, 0, flags, &params, result, &info, &argErr_);
  // A fill-in that fails leaves the fields as they came; those are what is reported.
  if (hr == DISP_E_EXCEPTION && info.pfnDeferredFillIn) (void)info.pfnDeferredFillIn(&info);
  DispatchException reported{info.scode, takeString(info.bstrDescription), takeString(info.bstrSource),
                             takeString(info.bstrHelpFile), info.dwHelpContext};
  if (hr == DISP_E_EXCEPTION) exception_ = std::move(reported);
  return hr;
}

HResult DispatchDriver::setProperty(DispId id, const Variant& value) {
  const bool reference = value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN;
  return invoke(id, reference ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, {&value, 1}, nullptr);
}

}  // namespace plat::ole
