#pragma once
// What the cases of a person's screen find on the main window beyond e2e_screen.h: the document
// window's caption, the page's table lines and axis, scroll bars, the menu bar's item count, the
// sunken boxes and white fields of the spectrum's bars (its knobs, its console); and ScreenCase,
// what such a case does as a person does it (a spectrum made active, a menu row chosen).
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rodizora/main/tests/e2e.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"
#include "rodizora/main/tests/xsession.h"

namespace e2e {

constexpr int kMenuBand = 32;         // the owner-drawn menu bar's height at the top of the window
constexpr Rgb kShadow = 0x808080;     // the dark edge of a sunken frame
constexpr Rgb kHighlight = 0xFFFFFF;  // its light edge
constexpr Rgb kActiveCaption = 0x0A246A;  // the active document window's caption
constexpr int kBarInset = 12;             // a column inside the area's vertical scroll bar, from the right

inline bool Light(Rgb c) { return Red(c) >= 200 && Green(c) >= 200 && Blue(c) >= 200; }
// The plot's axes and scale numbers (navy, smoothed; not the caption's blue).
inline bool Navy(Rgb c) { return std::abs(Red(c) - Green(c)) <= 8 && Blue(c) >= Red(c) + 50; }

// The area of the document windows (below the bars, above the status line) and its top row.
inline Box Area(const Shot& shot, const XWindow& main) { return ContentArea(shot, main); }
inline int BarsEnd(const Shot& shot, const XWindow& main) { return ContentArea(shot, main).y; }

// The top row of the active document window's caption inside area; none when it is not there.
inline std::optional<int> CaptionRow(const Shot& shot, const Box& area) {
  for (int y = area.y; y < area.Bottom(); ++y)
    if (shot.CountColour({area.x, y, area.w, 1}, kActiveCaption) > 200) return y;
  return std::nullopt;
}

// Lines dark across most of area (the page's frame, the lines of its parameter table): the top
// row of each.
inline std::vector<int> LongDarkRows(const Shot& shot, const Box& area) {
  std::vector<int> rows;
  bool previous = false;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const bool dark = shot.CountDark({area.x, y, area.w, 1}) > area.w / 2;
    if (dark && !previous) rows.push_back(y);
    previous = dark;
  }
  return rows;
}

// The parameter table's lines among rows: the lowest three each 15 to 40 pixels below the one
// before (a frame's edge is a line close below another); none when there are none.
inline std::optional<std::array<int, 3>> TableLines(const std::vector<int>& rows) {
  for (std::size_t i = rows.size(); i >= 3; --i) {
    const int a = rows[i - 3], b = rows[i - 2], c = rows[i - 1];
    if (b - a >= 15 && b - a <= 40 && c - b >= 15 && c - b <= 40) return std::array<int, 3>{a, b, c};
  }
  return std::nullopt;
}

// The plot's x axis: the lowest row inside area whose navy line runs across a quarter of it; none
// when no axis is in view.
inline std::optional<int> AxisRow(const Shot& shot, const Box& area) {
  for (int y = area.Bottom() - 1; y >= area.y; --y)
    if (shot.Count({area.x, y, area.w, 1}, Navy) > area.w / 4) return y;
  return std::nullopt;
}

// A vertical scroll bar whose column (kBarInset left of right) is light from top to bottom.
inline bool ScrollBarAt(const Shot& shot, int right, int top, int bottom) {
  const Box column{right - kBarInset, top + 4, 1, bottom - top - 8};
  return column.h > 0 && shot.Count(column, Light) > column.h * 9 / 10;
}
// The one at the area's right end.
inline bool ScrollBarShown(const Shot& shot, const Box& area) { return ScrollBarAt(shot, area.Right(), area.y, area.Bottom()); }

// The menu bar's items: runs of text along its band, apart by more than a blank (the buttons of
// a maximised document window at the end left out).
inline int MenuItems(const Shot& shot, const XWindow& main) {
  int items = 0;
  bool inItem = false;
  int gap = 0;
  for (int px = main.box.x + 8; px < main.box.Right() - 70; ++px) {
    bool ink = false;
    for (int y = main.box.y + 4; y < main.box.y + kMenuBand - 4 && !ink; ++y) ink = Dark(shot.At(px, y));
    if (ink) {
      if (!inItem) ++items;
      inItem = true;
      gap = 0;
    } else if (++gap > 7) {
      inItem = false;
    }
  }
  return items;
}

// Waits until the menu bar's item count satisfies pred (the control's menus merged in, or gone).
inline bool WaitForMenuBar(const XSession& x, const XWindow& main, const std::function<bool(int)>& pred) {
  return XSession::WaitUntil([&] { return pred(MenuItems(x.Grab({main.box.x, main.box.y, main.box.w, kMenuBand}), main)); },
                             10000);
}

// The sunken boxes inside band (knobs, the scroll strip, edit fields and combo boxes on bars):
// a shadow top edge 60 to 300 pixels long over a highlight bottom edge, top to bottom and left to
// right.
inline std::vector<Box> SunkenBoxes(const Shot& shot, const Box& band) {
  std::vector<Box> boxes;
  for (int y = band.y; y < band.Bottom(); ++y) {
    int start = -1;
    for (int x = band.x; x <= band.Right(); ++x) {
      const bool edge = x < band.Right() && shot.At(x, y) == kShadow && shot.At(x, y - 1) != kShadow;
      if (edge && start < 0) start = x;
      if (edge || start < 0) continue;
      const int length = x - start;
      const int middle = start + length / 2;
      int bottom = y + 4;
      while (bottom < std::min(band.Bottom(), y + 40) && shot.At(middle, bottom) != kHighlight) ++bottom;
      if (length >= 60 && length <= 300 && bottom < std::min(band.Bottom(), y + 40))
        boxes.push_back({start, y, length, bottom - y + 1});
      start = -1;
    }
  }
  return boxes;
}

// The white fields inside band (the edit part of a combo box, an edit field): runs of white at
// least 60 pixels long, each as the box of the rows it runs through, top to bottom and left to
// right.
inline std::vector<Box> WhiteFields(const Shot& shot, const Box& band) {
  std::vector<Box> fields;
  for (int y = band.y; y < band.Bottom(); ++y) {
    int start = -1;
    for (int x = band.x; x <= band.Right(); ++x) {
      const bool white = x < band.Right() && shot.At(x, y) == kHighlight;
      if (white && start < 0) start = x;
      if (white || start < 0) continue;
      const int length = x - start;
      start = -1;
      if (length < 60) continue;
      const int from = x - length;
      bool continued = false;
      for (Box& f : fields)
        if (f.Bottom() == y && std::abs(f.x - from) <= 1 && std::abs(f.w - length) <= 1) {
          ++f.h;
          continued = true;
        }
      if (!continued) fields.push_back({from, y, length, 1});
    }
  }
  return fields;
}

// The console bar's edit among the spectrum's bars (an empty white field, wide and a line high);
// none when it is not on the screen.
inline std::optional<Box> ConsoleEdit(const Shot& shot, const XWindow& main) {
  const Box bars{main.box.x, main.box.y + kMenuBand, main.box.w, BarsEnd(shot, main) - main.box.y - kMenuBand};
  for (const Box& f : WhiteFields(shot, bars))
    if (f.w >= 100 && f.h >= 12) return f;
  return std::nullopt;
}

// The boxes of the first line among boxes (those level with the first one), left to right.
inline std::vector<Box> FirstLine(const std::vector<Box>& boxes) {
  std::vector<Box> line;
  for (const Box& b : boxes)
    if (!boxes.empty() && std::abs(b.y - boxes.front().y) <= 2) line.push_back(b);
  std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
  return line;
}

// What the screen cases do as a person does it, on top of a fixture (E2eTest or E2eDesktopTest).
template <class Fixture>
class ScreenCase : public Fixture {
 protected:
  using Fixture::x;

  // Starts on args and double-clicks the middle of the page's trace; answers the main window
  // once the spectrum is active (its menus joined the menu bar), none when a step failed.
  std::optional<XWindow> StartActive(const std::vector<std::string>& args) {
    if (!this->StartProgram(args)) return std::nullopt;
    const std::optional<XWindow> main = this->MainWindow();
    if (!main) return std::nullopt;
    const Shot page = this->Step("page");
    const int items = MenuItems(page, *main);
    const auto [cx, cy] = DarkCentre(page, Area(page, *main));
    x().DoubleClick(cx, cy);
    if (!WaitForMenuBar(x(), *main, [&](int n) { return n > items; })) return std::nullopt;
    this->Step("active");
    return main;
  }

  // Opens the menu bar's item by Alt + letter (the pointer on the status line: without a window
  // manager the keys go where the pointer is) and clicks its item on text row `row`.
  bool ChooseFromMenu(const XWindow& main, const std::string& letter, int row) {
    x().Move(main.box.Right() - 30, main.box.Bottom() - 6);
    const std::vector<XWindow> before = x().Stack();
    x().Key("alt+" + letter);
    const std::optional<XWindow> popup = WaitForPopup(x(), before);
    if (!popup) return false;
    const std::vector<Box> rows = PopupRows(this->Step("menu " + letter), popup->box);
    if (row >= static_cast<int>(rows.size())) return false;
    const Box& item = rows[static_cast<std::size_t>(row)];
    x().Click(item.x + 40, item.CenterY());
    return x().WaitForGone(*popup);
  }
};

}  // namespace e2e
