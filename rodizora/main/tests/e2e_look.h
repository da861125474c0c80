#pragma once
// Finding on a screenshot what a person looks for: the white fields of a dialog (edits, combo
// boxes, check boxes), the words along a row (the tabs of a sheet, a list's cells) and the part
// of the screen that changed. The cases find controls by what they show instead of by offsets.
#include <algorithm>
#include <vector>

#include "rodizora/main/tests/xsession.h"

namespace e2e {

// The light fields inside area at least minW x minH (edits, combo boxes, check boxes: every channel
// at least level), top to bottom, then left to right. A field shows as a row whose light run spans
// it whole, and goes on through the rows where an edge column stays light within its frame (text,
// a check mark or a chosen row inside breaks the rows between them). The rows are walked down and
// up, so that a field whose top rows are broken (a check mark reaching its top) is found from its
// bottom.
inline std::vector<Box> WhiteBoxes(const Shot& shot, const Box& area, int minW, int minH, int level = 240) {
  const auto light = [&](int x, int y) {
    const Rgb c = shot.At(x, y);
    return x >= area.x && x < area.Right() && Red(c) >= level && Green(c) >= level && Blue(c) >= level;
  };
  const auto walk = [&](bool down) {
    struct Open {
      Box box;
      bool seen;
    };
    std::vector<Open> open;
    std::vector<Box> found;
    const auto close = [&](const Open& o) {
      if (o.box.h >= minH) found.push_back(o.box);
    };
    for (int i = 0; i < area.h; ++i) {
      const int y = down ? area.y + i : area.Bottom() - 1 - i;
      for (Open& o : open) {
        const int left = o.box.x, right = o.box.Right() - 1;
        o.seen = (light(left, y) || light(right, y)) && !light(left - 1, y) && !light(right + 1, y);
        if (!o.seen) continue;
        ++o.box.h;
        if (!down) o.box.y = y;
      }
      for (const Open& o : open)
        if (!o.seen) close(o);
      open.erase(std::remove_if(open.begin(), open.end(), [](const Open& o) { return !o.seen; }), open.end());
      for (int x = area.x; x < area.Right();) {
        if (!light(x, y)) {
          ++x;
          continue;
        }
        int end = x;
        while (light(end, y)) ++end;
        const bool known =
            std::any_of(open.begin(), open.end(), [&](const Open& o) { return o.box.x == x && o.box.Right() == end; });
        if (!known && end - x >= minW) open.push_back({{x, y, end - x, 1}, true});
        x = end;
      }
    }
    for (const Open& o : open) close(o);
    return found;
  };
  std::vector<Box> boxes = walk(true);
  // A field found both ways is kept once, as the taller of the two.
  for (const Box& b : walk(false)) {
    auto same = std::find_if(boxes.begin(), boxes.end(), [&](const Box& a) { return a.x == b.x && a.w == b.w && a.Intersects(b); });
    if (same == boxes.end()) boxes.push_back(b);
    else if (b.h > same->h) *same = b;
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return boxes;
}

// The runs of columns inside band that hold dark ink, split where a gap of at least gap columns
// holds none: the words (or the groups of words) along a row of text.
inline std::vector<Box> InkRuns(const Shot& shot, const Box& band, int gap, int level = 80) {
  std::vector<Box> runs;
  int last = -gap - 1;
  for (int x = band.x; x < band.Right(); ++x) {
    bool ink = false;
    for (int y = band.y; y < band.Bottom() && !ink; ++y) {
      const Rgb c = shot.At(x, y);
      ink = Red(c) <= level && Green(c) <= level && Blue(c) <= level;
    }
    if (!ink) continue;
    if (runs.empty() || x - last > gap) runs.push_back({x, band.y, 1, band.h});
    else runs.back().w = x - runs.back().x + 1;
    last = x;
  }
  return runs;
}

// The runs of rows inside box that hold dark ink, split where a gap of at least gap rows holds
// none: the lines of text down a list.
inline std::vector<Box> InkLines(const Shot& shot, const Box& box, int gap, int level = 80) {
  std::vector<Box> lines;
  int last = -gap - 1;
  for (int y = box.y; y < box.Bottom(); ++y) {
    bool ink = false;
    for (int x = box.x; x < box.Right() && !ink; ++x) {
      const Rgb c = shot.At(x, y);
      ink = Red(c) <= level && Green(c) <= level && Blue(c) <= level;
    }
    if (!ink) continue;
    if (lines.empty() || y - last > gap) lines.push_back({box.x, y, box.w, 1});
    else lines.back().h = y - lines.back().y + 1;
    last = y;
  }
  return lines;
}

// The box round every pixel inside area that differs between two shots of it; w 0 when none.
inline Box ChangedBox(const Shot& before, const Shot& after, const Box& area) {
  int left = area.Right(), top = area.Bottom(), right = area.x, bottom = area.y;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x)
      if (before.At(x, y) != after.At(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  return right > left ? Box{left, top, right - left, bottom - top} : Box{};
}

}  // namespace e2e
