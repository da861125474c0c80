#include "rodizora/main/tests/e2e_screen.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

constexpr Rgb kWhite = 0xFFFFFF, kShadow = 0x808080;

// Darker than other by a step a person sees as a line, in every channel.
bool DarkerThan(Rgb c, Rgb other) {
  return Red(c) + 0x20 <= Red(other) && Green(c) + 0x20 <= Green(other) && Blue(c) + 0x20 <= Blue(other);
}

}  // namespace

std::vector<std::pair<int, int>> Runs(int from, int to, int gap, const std::function<bool(int)>& pred) {
  std::vector<std::pair<int, int>> runs;
  for (int i = from; i < to; ++i) {
    if (!pred(i)) continue;
    if (!runs.empty() && i - runs.back().second <= gap) runs.back().second = i + 1;
    else runs.push_back({i, i + 1});
  }
  return runs;
}

Box BoxWhere(const Shot& shot, const Box& area, const std::function<bool(Rgb)>& pred) {
  int left = area.Right(), top = area.Bottom(), right = area.x, bottom = area.y;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x) {
      if (!pred(shot.At(x, y))) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  return right > left ? Box{left, top, right - left, bottom - top} : Box{};
}

Box DarkBox(const Shot& shot, const Box& area) { return BoxWhere(shot, area, [](Rgb c) { return Dark(c); }); }

Box WhiteArea(const Shot& shot, const Box& area) {
  const auto white = [&](int x, int y) { return shot.At(x, y) == kWhite; };
  int left = area.Right(), top = area.Bottom(), right = area.x, bottom = area.y;
  for (int y = area.y + 2; y < area.Bottom() - 2; ++y)
    for (int x = area.x + 2; x < area.Right() - 2; ++x) {
      bool inside = true;
      for (int d = -2; d <= 2 && inside; ++d) inside = white(x + d, y) && white(x, y + d);
      if (!inside) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  if (right <= left || bottom <= top) return {};
  return {left - 2, top - 2, right - left + 4, bottom - top + 4};
}

std::pair<int, int> DarkCentre(const Shot& shot, const Box& area) {
  long long sx = 0, sy = 0, n = 0;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x)
      if (Dark(shot.At(x, y))) sx += x, sy += y, ++n;
  if (n == 0) return {area.CenterX(), area.CenterY()};
  return {static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

Box ChangedBox(const Shot& a, const Shot& b, const Box& area) {
  int left = area.Right(), top = area.Bottom(), right = area.x, bottom = area.y;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
  return right > left ? Box{left, top, right - left, bottom - top} : Box{};
}

std::optional<std::pair<int, int>> PointOfColour(const Shot& shot, const Box& area, Rgb colour) {
  for (int y = area.y + 2; y < area.Bottom() - 2; ++y)
    for (int x = area.x + 2; x < area.Right() - 2; ++x)
      if (shot.CountColour({x - 2, y - 2, 5, 5}, colour) == 25) return std::make_pair(x, y);
  return std::nullopt;
}

Box WidestField(const Shot& shot, const Box& area) {
  Box best;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right();) {
      int end = x;
      while (end < area.Right() && shot.At(end, y) == kWhite) ++end;
      // As high as its first column stays white (the text starts a few pixels in).
      int bottom = y;
      while (end - x >= 40 && bottom < area.Bottom() && shot.At(x + 1, bottom) == kWhite) ++bottom;
      if (bottom - y >= 12 && bottom - y <= 40 && end - x > best.w) best = {x, y, end - x, bottom - y};
      x = end + 1;
    }
  return best;
}

Box ChosenRow(const Shot& shot, const Box& box) {
  // The chosen row may start the list, above its first white row: the list's columns, all of
  // the box's rows.
  const Box list = WhiteArea(shot, box);
  if (list.w <= 0) return {};
  return BoxWhere(shot, {list.x, box.y, list.w, box.h}, Chosen);
}

std::vector<Box> FileRows(const Shot& shot, const Box& box) {
  const Box list = WhiteArea(shot, box);
  std::vector<Box> rows;
  if (list.w <= 0) return rows;
  // A row stands on the list's white or on the selection's colour; the column titles on a light
  // grey, and the rows of the folder pane above them are none of the file list's.
  for (const Box& line : TextLines(shot, list)) {
    const Rgb ground = shot.Dominant(line);
    if (ground == kWhite || !Light(ground)) rows.push_back(line);
    else rows.clear();
  }
  return rows;
}

std::vector<Box> TextLines(const Shot& shot, const Box& area) {
  std::vector<Box> lines;
  for (const auto& [y0, y1] : Runs(area.y, area.Bottom(), 1, [&](int y) { return shot.CountDark({area.x, y, area.w, 1}) > 0; }))
    lines.push_back({area.x, y0, area.w, y1 - y0});
  return lines;
}

std::vector<Box> Words(const Shot& shot, const Box& line, int gap, int level) {
  std::vector<Box> words;
  for (const auto& [x0, x1] :
       Runs(line.x, line.Right(), gap, [&](int x) { return shot.CountDark({x, line.y, 1, line.h}, level) > 0; }))
    words.push_back({x0, line.y, x1 - x0, line.h});
  return words;
}

std::vector<Box> Grippers(const Shot& shot, const Box& area) {
  // An etched line: white beside the shadow's grey, two pixels on (across a bar docked on a side).
  const auto etched = [&](int x, int y, bool across) {
    return shot.At(x, y) == kWhite && (across ? shot.At(x, y + 2) : shot.At(x + 2, y)) == kShadow;
  };
  std::vector<Box> grippers;
  for (const bool across : {false, true}) {
    std::vector<Box> lines;
    // Down each column for a bar at the top, along each row for one on a side.
    const int outerFrom = across ? area.y : area.x, outerTo = across ? area.Bottom() - 2 : area.Right() - 2;
    const int innerFrom = across ? area.x : area.y, innerTo = across ? area.Right() : area.Bottom();
    for (int o = outerFrom; o < outerTo; ++o)
      for (int i = innerFrom; i < innerTo; ++i) {
        const auto at = [&](int k) { return across ? etched(k, o, true) : etched(o, k, false); };
        if (!at(i)) continue;
        int end = i;
        while (end < innerTo && at(end)) ++end;
        if (end - i >= 16) lines.push_back(across ? Box{i, o, end - i, 3} : Box{o, i, 3, end - i});
        i = end;
      }
    // A gripper is two of them side by side, as long as each other.
    for (const Box& a : lines)
      for (const Box& b : lines) {
        const bool pair = across ? (b.y > a.y && b.y - a.y <= 10 && b.x == a.x && b.w == a.w)
                                 : (b.x > a.x && b.x - a.x <= 10 && b.y == a.y && b.h == a.h);
        if (!pair) continue;
        const Box g = across ? Box{a.x, a.y, a.w, b.Bottom() - a.y} : Box{a.x, a.y, b.Right() - a.x, a.h};
        // A line paired with its neighbour on either side is one gripper, not two.
        if (std::none_of(grippers.begin(), grippers.end(), [&](const Box& k) { return k.Intersects(g); }))
          grippers.push_back(g);
        break;
      }
  }
  std::sort(grippers.begin(), grippers.end(), [](const Box& a, const Box& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return grippers;
}

Box Caption(const Shot& shot, const Box& area, Rgb colour) {
  int top = -1, bottom = -1, left = area.Right(), right = area.x;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const auto runs = Runs(area.x, area.Right(), 0, [&](int x) { return shot.At(x, y) == colour; });
    const bool row = !runs.empty() && runs.back().second - runs.front().first > area.w / 4;
    if (row && top < 0) top = y;
    if (!row && top >= 0) break;
    if (!row) continue;
    bottom = y + 1;
    left = std::min(left, runs.front().first);
    right = std::max(right, runs.back().second);
  }
  return top < 0 ? Box{} : Box{left, top, right - left, bottom - top};
}

std::vector<Box> CaptionButtons(const Shot& shot, const Box& caption) {
  // The glyphs are black, apart by more than a pixel or two (the buttons' shadows are grey).
  std::vector<Box> glyphs;
  for (const auto& [x0, x1] : Runs(caption.CenterX(), caption.Right(), 2, [&](int x) {
         return shot.Count({x, caption.y, 1, caption.h}, [](Rgb c) { return Dark(c, 20); }) > 0;
       }))
    glyphs.push_back({x0, caption.y, x1 - x0, caption.h});
  return glyphs;
}

std::optional<int> CaptionRow(const Shot& shot, const Box& area) {
  const Box caption = Caption(shot, area, kActiveCaption);
  return caption.w > 0 ? std::optional<int>(caption.y) : std::nullopt;
}

std::optional<MenuBarView> MenuBarOf(const Shot& shot, const XWindow& main) {
  // The menu bar is the topmost of the bars docked at the top.
  const std::vector<Box> grippers = Grippers(shot, main.box);
  if (grippers.empty()) return std::nullopt;
  const Box& gripper = grippers.front();
  MenuBarView bar;
  bar.band = {gripper.Right(), gripper.y, main.box.Right() - gripper.Right(), gripper.h};
  // Text left to right; items are apart by more than a blank. The buttons of a maximised
  // document window stand at the bar's far end, past a gap no menu leaves between its items.
  const auto runs = Runs(bar.band.x + 2, bar.band.Right(), 7, [&](int x) {
    return shot.CountDark({x, bar.band.y, 1, bar.band.h}) > 0;
  });
  bool past = false;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    past = past || (i > 0 && runs[i].first - runs[i - 1].second > bar.band.w / 4);
    const Box run{runs[i].first, bar.band.y, runs[i].second - runs[i].first, bar.band.h};
    (past ? bar.buttons : bar.items).push_back(run);
  }
  return bar;
}

std::size_t MenuBarItems(const Shot& shot, const XWindow& main) {
  const std::optional<MenuBarView> bar = MenuBarOf(shot, main);
  return bar ? bar->items.size() : 0;
}

Box ContentArea(const Shot& shot, const XWindow& main) {
  const Box& w = main.box;
  const std::optional<MenuBarView> bar = MenuBarOf(shot, main);
  const int below = bar ? bar->band.Bottom() + 4 : w.y + 4;
  // Down the window's right end, the bars' ground ends where the document windows start (a bar's
  // one-pixel bottom edge between two lines of bars does not end it).
  const int right = w.Right() - 12;
  const Rgb ground = shot.At(right, below);
  int top = below;
  while (top < w.Bottom() && (shot.At(right, top) == ground || shot.At(right, top + 1) == ground)) ++top;
  // Up the middle from the bottom: the status line's ground, its white top edge, the frame's
  // ground line; the document windows end there.
  const int middle = w.CenterX();
  int bottom = w.Bottom() - 1;
  while (bottom > top && shot.At(middle, bottom) == ground) --bottom;
  for (int edge = 0; edge < 2 && bottom > top && shot.At(middle, bottom) == kWhite; ++edge) --bottom;
  for (int line = 0; line < 2 && bottom > top && shot.At(middle, bottom) == ground; ++line) --bottom;
  return {w.x, top, w.w, bottom + 1 - top};
}

Box StatusLine(const Shot& shot, const XWindow& main) {
  const Box content = ContentArea(shot, main);
  return {main.box.x, content.Bottom(), main.box.w, main.box.Bottom() - content.Bottom()};
}

Box DockedBars(const Shot& shot, const XWindow& main) {
  const std::optional<MenuBarView> bar = MenuBarOf(shot, main);
  const int top = bar ? bar->band.Bottom() : main.box.y;
  return {main.box.x, top, main.box.w, std::max(0, ContentArea(shot, main).y - top)};
}

std::vector<Box> SunkenBoxes(const Shot& shot, const Box& band) {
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
      while (bottom < std::min(band.Bottom(), y + 40) && shot.At(middle, bottom) != kWhite) ++bottom;
      if (length >= 60 && length <= 300 && bottom < std::min(band.Bottom(), y + 40))
        boxes.push_back({start, y, length, bottom - y + 1});
      start = -1;
    }
  }
  return boxes;
}

std::vector<Box> FirstLine(const std::vector<Box>& boxes) {
  std::vector<Box> line;
  for (const Box& b : boxes)
    if (std::abs(b.y - boxes.front().y) <= 2) line.push_back(b);
  std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
  return line;
}

std::vector<int> LongDarkRows(const Shot& shot, const Box& area) {
  std::vector<int> rows;
  bool previous = false;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const bool dark = shot.CountDark({area.x, y, area.w, 1}) > area.w / 2;
    if (dark && !previous) rows.push_back(y);
    previous = dark;
  }
  return rows;
}

std::optional<std::array<int, 3>> TableLines(const std::vector<int>& rows) {
  for (std::size_t i = rows.size(); i >= 3; --i) {
    const int a = rows[i - 3], b = rows[i - 2], c = rows[i - 1];
    if (b - a >= 15 && b - a <= 40 && c - b >= 15 && c - b <= 40) return std::array<int, 3>{a, b, c};
  }
  return std::nullopt;
}

std::optional<int> AxisRow(const Shot& shot, const Box& area) {
  for (int y = area.Bottom() - 1; y >= area.y; --y)
    if (shot.Count({area.x, y, area.w, 1}, Navy) > area.w / 4) return y;
  return std::nullopt;
}

bool ScrollBarShown(const Shot& shot, const Box& area) {
  // A column inside the bar: light from its top to its bottom but for the arrows' glyphs.
  const Box column{area.Right() - 12, area.y + 4, 1, area.h - 8};
  return column.h > 0 && shot.Count(column, [](Rgb c) { return Light(c); }) > column.h * 9 / 10;
}

std::optional<ScrollBarView> VerticalScrollBar(const Shot& shot, const Box& area) {
  if (!ScrollBarShown(shot, area)) return std::nullopt;
  const int x = area.Right() - 12;
  // The arrows: the first and last rows with a glyph's dark grey across the bar's middle.
  const auto glyphs = Runs(area.y, area.Bottom(), 1, [&](int y) {
    return shot.Count({x - 3, y, 7, 1}, [](Rgb c) { return Dark(c, 0x60); }) > 0;
  });
  if (glyphs.size() < 2) return std::nullopt;
  ScrollBarView bar;
  bar.x = x;
  bar.up = {x - 3, glyphs.front().first, 7, glyphs.front().second - glyphs.front().first};
  bar.down = {x - 3, glyphs.back().first, 7, glyphs.back().second - glyphs.back().first};
  // Between them the thumb's face is lighter than the trough, and longer than the arrows' faces.
  int lightest = -1;
  for (int y = bar.up.Bottom(); y < bar.down.y;) {
    const Rgb face = shot.At(x, y);
    int end = y;
    while (end < bar.down.y && shot.At(x, end) == face) ++end;
    const int light = Red(face) + Green(face) + Blue(face);
    if (end - y >= 8 && (light > lightest || (light == lightest && end - y > bar.thumb.h))) {
      lightest = light;
      bar.thumb = {x - 3, y, 7, end - y};
    }
    y = end;
  }
  if (lightest < 0) return std::nullopt;
  return bar;
}

std::vector<Box> PopupRows(const Shot& shot, const Box& popup) {
  const Rgb ground = shot.Dominant(popup.Inset(2));
  std::vector<Box> rows;
  // The column of check marks left out: a row is its text.
  const int textFrom = popup.x + 28, textTo = popup.Right() - 8;
  for (const auto& [y0, y1] : Runs(popup.y + 2, popup.Bottom() - 2, 1, [&](int y) {
         int ink = 0;
         for (int x = textFrom; x < textTo; ++x) ink += shot.At(x, y) != ground;
         // A separator spans the menu's width; text leaves gaps between its letters.
         return ink > 0 && ink < (textTo - textFrom) * 3 / 4;
       }))
    if (y1 - y0 >= 5) rows.push_back({popup.x, y0, popup.w, y1 - y0});
  return rows;
}

std::vector<Box> PushButtons(const Shot& shot, const Box& area) {
  std::vector<Box> buttons;
  const auto inside = [&](int x, int y) {
    for (const Box& b : buttons)
      if (x >= b.x && x < b.Right() && y >= b.y && y < b.Bottom()) return true;
    return false;
  };
  for (int y = area.y; y + 1 < area.Bottom(); ++y) {
    // The top outline: a run of pixels darker than the light face right below them.
    const auto tops = Runs(area.x, area.Right(), 0, [&](int x) {
      const Rgb below = shot.At(x, y + 1);
      return Light(below) && DarkerThan(shot.At(x, y), below);
    });
    for (const auto& [x0, x1] : tops) {
      if (x1 - x0 < 16 || inside(x0 + 2, y + 2)) continue;
      // Down the face's left column to the bottom outline; a text field's white is no face.
      const int column = x0 + 1;
      int bottom = y + 1;
      bool white = false;
      while (bottom < area.Bottom() && Light(shot.At(column, bottom))) white |= shot.At(column, bottom++) == kWhite;
      const int h = bottom - y + 1;
      if (white || h < 10 || h > 60 || bottom >= area.Bottom()) continue;
      if (!DarkerThan(shot.At(column, bottom), shot.At(column, bottom - 1))) continue;
      buttons.push_back({x0 - 1, y, x1 - x0 + 2, h});
    }
  }
  // Reading order: rows by their middles, then left to right.
  std::sort(buttons.begin(), buttons.end(), [](const Box& a, const Box& b) {
    if (std::abs(a.CenterY() - b.CenterY()) > std::min(a.h, b.h) / 2) return a.CenterY() < b.CenterY();
    return a.x < b.x;
  });
  return buttons;
}

}  // namespace e2e
