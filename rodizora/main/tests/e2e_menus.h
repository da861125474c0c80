#pragma once
// The menus a person meets in the program, as the program's own menu resources write them (and
// the spectrum control's, whose menus join the menu bar while it is active in place): the cases
// name a menu and its entry by their text, and find where they show on the screen through the
// order the resources give.
//
// Texts are given as they read on the screen: "Insert Object" for "Insert &Object", "Undo" for
// "&Undo\tCtrl+Z".
#include <cstddef>
#include <string>
#include <vector>

namespace e2e {

// A popup of a menu bar: its title, the letter that opens it with Alt, and its entries in order
// (separators left out: they show no row).
struct MenuModel {
  std::string title;
  char letter = 0;
  std::vector<std::string> entries;
  // The row of the entry that reads text; -1 when there is none.
  int Row(const std::string& text) const;
};

// A menu bar's popups, left to right.
using MenuBarModel = std::vector<MenuModel>;

// Every menu bar the main window can show: without a document, with one, and with the spectrum
// control's menus merged in (the menu it shows for a spectrum, for a mass spectrum, and without
// data).
const std::vector<MenuBarModel>& KnownMenuBars();

// How many items the menu bar has that shows a popup titled title (the first such bar): with
// "Process", the bar of a spectrum active in place.
std::size_t MenuBarItemsWith(const std::string& title);

// How a text reads on the screen: without the mnemonic's '&' and the shortcut after a tab.
std::string Shown(const char* resourceText);

}  // namespace e2e
