#pragma once
// Waits the end-to-end cases share.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/xsession.h"

namespace e2e {

// The start logo: a window centred on the screen without a title of its own (the toolkit may
// give it the program's name); none when it is not up.
inline std::optional<XWindow> StartLogo(const XSession& x) {
  for (const XWindow& w : x.Stack()) {
    const bool untitled = w.title.empty() || w.title == "rodizora";
    const bool centred = std::abs(w.box.CenterX() - x.Width() / 2) <= 1 && std::abs(w.box.CenterY() - x.Height() / 2) <= 1;
    if (untitled && centred && w.box.w > 50 && w.box.w < x.Width()) return w;
  }
  return std::nullopt;
}

// The start logo goes after its two seconds; input sent while it is up waits until then.
inline bool WaitForStartLogoGone(const XSession& x, int timeoutMs = 10000) {
  return XSession::WaitUntil([&] { return !StartLogo(x); }, timeoutMs);
}

// Waits until something is drawn dark inside box (a menu's item, a label).
inline bool WaitForInk(const XSession& x, const Box& box, int pixels = 20, int timeoutMs = 5000) {
  return XSession::WaitUntil([&] { return x.Grab(box).CountDark(box) > pixels; }, timeoutMs);
}

// Waits until the number of items the main window's menu bar shows satisfies pred (a spectrum's
// menus joined it, or left it).
inline bool WaitForMenuBar(const XSession& x, const XWindow& main, const std::function<bool(std::size_t)>& pred,
                           int timeoutMs = 10000) {
  return XSession::WaitUntil([&] { return pred(MenuBarItems(x.Grab(main.box), main)); }, timeoutMs);
}
// Waits until it shows that many items (see MenuBarItemsWith).
inline bool WaitForMenuBar(const XSession& x, const XWindow& main, std::size_t items, int timeoutMs = 10000) {
  return WaitForMenuBar(x, main, [&](std::size_t shown) { return shown == items; }, timeoutMs);
}

// Waits for the message box the program asks with: a window whose caption is the program's name
// alone; none when none came.
inline std::optional<XWindow> WaitForQuestion(const XSession& x, int timeoutMs = 10000) {
  std::optional<XWindow> found;
  XSession::WaitUntil(
      [&] {
        for (const XWindow& w : x.Windows())
          if (w.viewable && w.title == "KEDRUS Rodizora") found = w;
        return found.has_value();
      },
      timeoutMs);
  return found;
}

// Waits for a top-level window that was not in before and is no main window (a popup menu);
// none when it did not come.
inline std::optional<XWindow> WaitForPopup(const XSession& x, const std::vector<XWindow>& before, int timeoutMs = 5000) {
  std::set<unsigned long> old;
  for (const XWindow& w : before) old.insert(w.id);
  std::optional<XWindow> found;
  XSession::WaitUntil(
      [&] {
        for (const XWindow& w : x.Stack())
          if (!old.count(w.id) && w.title.find("KEDRUS") == std::string::npos && w.box.w > 20 && w.box.h > 20) found = w;
        return found.has_value();
      },
      timeoutMs);
  return found;
}

}  // namespace e2e
