#pragma once
// The light fields of a dialog on a screenshot (edits, combo boxes, check boxes), every one of
// them: e2e_screen.h finds the widest; a page of settings has several to tell apart.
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
inline std::vector<Box> LightFields(const Shot& shot, const Box& area, int minW, int minH, int level = 240) {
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

}  // namespace e2e
