#pragma once
// What a screenshot shows of the program, found by looking at it as a person does: the bars'
// grippers and knobs, the menu bar's items, a popup menu's rows, the area of the document windows
// and its scroll bar, a page's table and axis, push buttons, what is drawn dark and what changed.
// The cases find what they click through these instead of by offsets from a window's corner, so a
// font or layout change moves the click with what is shown.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "rodizora/main/tests/xsession.h"

namespace e2e {

// The colours of the scheme the program draws with.
constexpr Rgb kActiveCaption = 0x0A246A;  // the active document window's caption
constexpr Rgb kPageGround = 0x787878;     // the page layout's grey around the page

// Trace lines and text: red, green and blue all at most level.
inline bool Dark(Rgb c, int level = 80) { return Red(c) <= level && Green(c) <= level && Blue(c) <= level; }
// A face, a field or a light text: red, green and blue all at least level.
inline bool Light(Rgb c, int level = 0xD8) { return Red(c) >= level && Green(c) >= level && Blue(c) >= level; }
// The plot's axes and scale numbers (navy, smoothed; not the caption's blue).
inline bool Navy(Rgb c) { return std::abs(Red(c) - Green(c)) <= 8 && Blue(c) >= Red(c) + 50; }

// Runs [first, end) of the indices in [from, to) where pred holds, merged across gaps of at most
// gap indices.
std::vector<std::pair<int, int>> Runs(int from, int to, int gap, const std::function<bool(int)>& pred);

// The smallest box around the pixels inside area for which pred holds; empty (w 0) when none does.
Box BoxWhere(const Shot& shot, const Box& area, const std::function<bool(Rgb)>& pred);
// The smallest box around the dark pixels inside area; empty (w 0) when there are none.
Box DarkBox(const Shot& shot, const Box& area);
// The colour of a chosen row or text (the selection's blue).
inline bool Chosen(Rgb c) { return Blue(c) > Red(c) + 60 && Blue(c) > 120; }
// The white box inside area (a page, a list, a field): the white pixels whose two neighbours on
// every side are white too (one-pixel white lines drop out), as one box grown back by those two;
// empty when there is none.
Box WhiteArea(const Shot& shot, const Box& area);
// The centre of the dark pixels inside area (the middle of the area when there are none).
std::pair<int, int> DarkCentre(const Shot& shot, const Box& area);
// The smallest box around the pixels inside area that differ between the two shots.
Box ChangedBox(const Shot& a, const Shot& b, const Box& area);
// A point inside area whose neighbourhood is all of colour (a ground to click on).
std::optional<std::pair<int, int>> PointOfColour(const Shot& shot, const Box& area, Rgb colour);

// The widest white field of a text line's height inside area (an edit, a combo box's field): its
// box; empty when there is none.
Box WidestField(const Shot& shot, const Box& area);
// The rows of a list inside box (its white area) that shows a chosen row: the chosen row's box;
// empty when none shows chosen.
Box ChosenRow(const Shot& shot, const Box& box);

// The rows of a file list inside box (a file dialog's): lines of text below its column titles, on
// the list's white or on the selection's colour, top to bottom.
std::vector<Box> FileRows(const Shot& shot, const Box& box);

// Lines of text inside area, top to bottom: runs of rows with dark ink (gaps of a pixel merged).
std::vector<Box> TextLines(const Shot& shot, const Box& area);
// The words (or labels, glyphs) of a line: runs of columns with ink at most level dark, apart by
// more than gap pixels.
std::vector<Box> Words(const Shot& shot, const Box& line, int gap = 7, int level = 80);

// The grippers of the docked bars inside area, top to bottom, left to right in a row: two etched
// lines (white beside the shadow's grey) as high as a bar docked at the top or bottom, or as wide
// as one docked on a side.
std::vector<Box> Grippers(const Shot& shot, const Box& area);
// The document window's caption inside area: the rows of the active caption's colour, as wide as
// they run; empty when none shows.
Box Caption(const Shot& shot, const Box& area, Rgb colour);
// The glyphs of a caption's buttons (minimise, maximise or restore, close), left to right: its
// dark ink (its title is drawn light).
std::vector<Box> CaptionButtons(const Shot& shot, const Box& caption);
// The top row of the active document window's caption inside area; none when none shows.
std::optional<int> CaptionRow(const Shot& shot, const Box& area);

// The main window's menu bar as shown: its row (the topmost bar, right of its gripper), its
// items, runs of text left to right, and at its far end the glyphs of a maximised document
// window's buttons (minimise, restore, close); none when no docked menu bar shows.
struct MenuBarView {
  Box band;
  std::vector<Box> items;
  std::vector<Box> buttons;
};
std::optional<MenuBarView> MenuBarOf(const Shot& shot, const XWindow& main);
// How many items the main window's menu bar shows; 0 when no docked menu bar shows.
std::size_t MenuBarItems(const Shot& shot, const XWindow& main);

// The area of the document windows: below the docked bars and above the status line (where the
// colour at the window's right end changes from the bars' ground).
Box ContentArea(const Shot& shot, const XWindow& main);

// The status line: below the document windows to the main window's bottom.
Box StatusLine(const Shot& shot, const XWindow& main);

// The docked bars below the menu bar, above the document windows: the standard bar, or the bars
// of a spectrum active in place.
Box DockedBars(const Shot& shot, const XWindow& main);
// The sunken boxes inside band (knobs, the scroll strip, edit fields and combo boxes on bars): a
// shadow top edge 60 to 300 pixels long over a highlight bottom edge, top to bottom and left to
// right.
std::vector<Box> SunkenBoxes(const Shot& shot, const Box& band);
// The boxes of the first line among boxes (those level with the first one), left to right.
std::vector<Box> FirstLine(const std::vector<Box>& boxes);

// Lines dark across most of area (the page's frame, the lines of its parameter table): the top
// row of each.
std::vector<int> LongDarkRows(const Shot& shot, const Box& area);
// The parameter table's lines among rows: the lowest three each 15 to 40 pixels below the one
// before (a frame's edge is a line close below another); none when there are none.
std::optional<std::array<int, 3>> TableLines(const std::vector<int>& rows);
// The plot's x axis: the lowest row inside area whose navy line runs across a quarter of it; none
// when no axis is in view.
std::optional<int> AxisRow(const Shot& shot, const Box& area);

// Whether a vertical scroll bar shows at area's right end (the document windows' area, a
// window's view): a column inside it light from top to bottom.
bool ScrollBarShown(const Shot& shot, const Box& area);
// That scroll bar: a column inside it, the glyphs of its arrows at either end and its thumb
// between them (the longest run of the lightest face along the column); none when no bar shows.
struct ScrollBarView {
  int x = 0;
  Box up, down, thumb;
};
std::optional<ScrollBarView> VerticalScrollBar(const Shot& shot, const Box& area);

// The rows of a popup menu's entries, top to bottom; separators (lines across the menu) left out.
std::vector<Box> PopupRows(const Shot& shot, const Box& popup);

// Push buttons inside area, in reading order (rows top to bottom, left to right in a row): boxes
// of a light face inside a one-pixel outline darker than the ground around them.
std::vector<Box> PushButtons(const Shot& shot, const Box& area);

}  // namespace e2e
