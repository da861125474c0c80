#include "rodizora/main/tests/e2e_menus.h"

#include <cctype>
#include <cstring>
#include <span>

#include "platform/ui/resource.h"
#include "platform/ui/styles.h"
#include "rodizora/res/saids.h"
#include "rodizora/res/saresources.h"
#include "spectrum/control/module/nelvar_ids.h"
#include "spectrum/control/module/resources.h"

namespace e2e {

namespace {

using Items = std::span<const ui::MenuItemResource>;

Items MenuOf(const ui::ResourceSet& set, ui::UINT id) {
  for (const ui::MenuResource& menu : set.menus)
    if (menu.id == id) return menu.items;
  return {};
}

// The entries of the level starting at items[at], up to its MF_END; at ends past it. A popup's
// own items are skipped over (its row is its title).
std::vector<std::string> Level(Items items, std::size_t& at) {
  std::vector<std::string> entries;
  while (at < items.size()) {
    const ui::MenuItemResource& item = items[at++];
    if (item.flags & ui::MF_POPUP) {
      std::size_t inner = at;
      Level(items, inner);
      at = inner;
    }
    if (!(item.flags & ui::MF_SEPARATOR)) entries.push_back(Shown(item.text));
    if (item.flags & ui::MF_END) break;
  }
  return entries;
}

// A menu bar resource's popups, in groups split by its top-level separators (a container's
// menu for in-place activation has three: File..View, the object's, Window..Help).
std::vector<MenuBarModel> Groups(Items items) {
  std::vector<MenuBarModel> groups(1);
  std::size_t at = 0;
  while (at < items.size()) {
    const ui::MenuItemResource& item = items[at++];
    if (item.flags & ui::MF_SEPARATOR) {
      groups.emplace_back();
    } else if (item.flags & ui::MF_POPUP) {
      MenuModel popup;
      popup.title = Shown(item.text);
      const char* amp = item.text ? std::strchr(item.text, '&') : nullptr;
      popup.letter = amp && amp[1] ? static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1]))) : 0;
      popup.entries = Level(items, at);
      groups.back().push_back(std::move(popup));
    }
    if (item.flags & ui::MF_END) break;
  }
  return groups;
}

MenuBarModel Joined(const std::vector<MenuBarModel>& groups) {
  MenuBarModel bar;
  for (const MenuBarModel& g : groups) bar.insert(bar.end(), g.begin(), g.end());
  return bar;
}

}  // namespace

int MenuModel::Row(const std::string& text) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return -1;
}

std::string Shown(const char* resourceText) {
  std::string shown;
  for (const char* c = resourceText ? resourceText : ""; *c && *c != '\t'; ++c)
    if (*c != '&' || c[1] == '&') shown += *c;
  return shown;
}

const std::vector<MenuBarModel>& KnownMenuBars() {
  static const std::vector<MenuBarModel> bars = [] {
    const ui::ResourceSet& program = ProgramResources();
    const ui::ResourceSet& control = nelvar::CommandResources();
    std::vector<MenuBarModel> known = {Joined(Groups(MenuOf(program, saids::IDR_MAINFRAME)))};
    const std::vector<MenuBarModel> document = Groups(MenuOf(program, saids::IDR_SATYPE));
    known.push_back(Joined(document));
    // Active in place: the container's first and last groups around the object's menus.
    for (const ui::UINT id : {nelvar::IDR_SPCMENU, nelvar::IDR_MASSMENU, nelvar::IDR_EMPTYMENU}) {
      MenuBarModel merged = document.front();
      const MenuBarModel object = Joined(Groups(MenuOf(control, id)));
      merged.insert(merged.end(), object.begin(), object.end());
      merged.insert(merged.end(), document.back().begin(), document.back().end());
      known.push_back(std::move(merged));
    }
    return known;
  }();
  return bars;
}

std::size_t MenuBarItemsWith(const std::string& title) {
  for (const MenuBarModel& bar : KnownMenuBars())
    for (const MenuModel& popup : bar)
      if (popup.title == title) return bar.size();
  return 0;
}

}  // namespace e2e
