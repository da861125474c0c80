#include "controls/structure/structlayout.h"

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

bool IsCarbon(const StructAtom& atom) { return atom.symbol == "C"; }

// Places the atoms in area, keeping the molecule's proportions on a device of dpiX x dpiY.
void PlaceAtoms(const Molecule& mol, Rect area, const DeviceInfo& device, StructurePicture* picture) {
  if (mol.atoms.empty() || area.Width() <= 0 || area.Height() <= 0 || device.dpiX <= 0 || device.dpiY <= 0) return;
  double minX = mol.atoms[0].x, maxX = minX, minY = mol.atoms[0].y, maxY = minY;
  for (const StructAtom& a : mol.atoms) {
    minX = std::min<double>(minX, a.x);
    maxX = std::max<double>(maxX, a.x);
    minY = std::min<double>(minY, a.y);
    maxY = std::max<double>(maxY, a.y);
  }
  const double spanX = maxX - minX, spanY = maxY - minY;
  const double px = device.dpiX, py = device.dpiY;
  if (spanX > 0 && spanY > 0) {
    const double cy = static_cast<double>(area.Height()) / spanY / py;
    const double cx = static_cast<double>(area.Width()) / spanX / px;
    if (cy > cx) {
      const std::int32_t d = TruncToPixel(spanY * py * (cy - cx) / 2);
      area.top = ClampPixel(std::int64_t(area.top) + d);
      area.bottom = ClampPixel(std::int64_t(area.bottom) - d);
    } else {
      const std::int32_t d = TruncToPixel(spanX * px * (cx - cy) / 2);
      area.left = ClampPixel(std::int64_t(area.left) + d);
      area.right = ClampPixel(std::int64_t(area.right) - d);
    }
  }
  picture->structureArea = area;
  const double w = static_cast<double>(area.Width()), h = static_cast<double>(area.Height());
  picture->atoms.reserve(mol.atoms.size());
  for (const StructAtom& a : mol.atoms) {
    const double x = spanX > 0 ? area.left + std::trunc(w * (a.x - minX) / spanX) : area.left + std::trunc(w / 2);
    const double y = spanY > 0 ? area.top + std::trunc((a.y - minY) * h / spanY) : area.top + std::trunc(h / 2);
    picture->atoms.push_back({TruncToPixel(x), TruncToPixel(y)});
  }
}

// The lines of one bond between p1 and p2 (already moved off their labels).
void AddBondLines(std::uint32_t type, Point p1, Point p2, std::int32_t unit, std::vector<Line>* lines) {
  if (type & 1) lines->push_back({p1, p2});
  if (type <= 1) return;
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  const double length = std::hypot(dx, dy) / unit * 1.25;
  if (length == 0) return;
  const std::int64_t m = TruncToPixel(-(type * dy / length));
  const std::int64_t n = TruncToPixel(type * dx / length);
  // Even types start next to the bond's axis, odd ones leave room for the centre line.
  const std::int64_t first = (type & 1) ? 2 : 1;
  const std::int64_t pairs = std::int64_t(type & ~1u) - 1;
  for (std::int64_t k = 0; k < pairs; ++k) {
    const std::int64_t ox = (first + k) * m, oy = (first + k) * n;
    lines->push_back({{ClampPixel(p1.x + ox), ClampPixel(p1.y + oy)}, {ClampPixel(p2.x + ox), ClampPixel(p2.y + oy)}});
    lines->push_back({{ClampPixel(p1.x - ox), ClampPixel(p1.y - oy)}, {ClampPixel(p2.x - ox), ClampPixel(p2.y - oy)}});
  }
}

void AddSkeleton(const CStructureModel& model, TextMeasure& measure, StructurePicture* picture) {
  const Molecule& mol = model.molecule();
  if (picture->atoms.size() != mol.atoms.size()) return;
  std::vector<Size> extents(mol.atoms.size());
  for (std::size_t i = 0; i < mol.atoms.size(); ++i)
    if (!IsCarbon(mol.atoms[i])) extents[i] = measure.Extent(mol.atoms[i].symbol, picture->structFont);

  const std::int32_t unit = std::max<std::int32_t>(picture->structPen.lopnWidth.x, 1);
  for (const BondWord w : mol.bonds) {
    if (!BondWordFits(w, mol.atoms.size())) continue;
    const std::size_t i1 = BondFirstAtom(w) - 1, i2 = BondSecondAtom(w) - 1;
    Point p1 = picture->atoms[i1], p2 = picture->atoms[i2];
    const double f = std::atan2(double(p2.x) - p1.x, double(p1.y) - p2.y);
    if (!IsCarbon(mol.atoms[i1])) {
      p1.x = ClampPixel(std::int64_t(p1.x) + RoundToPixel(std::sin(f) * extents[i1].cx / 2));
      p1.y = ClampPixel(std::int64_t(p1.y) - RoundToPixel(std::cos(f) * extents[i1].cy / 2));
    }
    if (!IsCarbon(mol.atoms[i2])) {
      p2.x = ClampPixel(std::int64_t(p2.x) - RoundToPixel(std::sin(f) * extents[i2].cx / 2));
      p2.y = ClampPixel(std::int64_t(p2.y) + RoundToPixel(std::cos(f) * extents[i2].cy / 2));
    }
    AddBondLines(BondType(w), p1, p2, unit, &picture->bonds);
  }

  for (std::size_t i = 0; i < mol.atoms.size(); ++i) {
    if (IsCarbon(mol.atoms[i])) continue;
    const Point p = picture->atoms[i];
    picture->labels.push_back(
        {mol.atoms[i].symbol,
         {ClampPixel(std::int64_t(p.x) - extents[i].cx / 2), ClampPixel(std::int64_t(p.y) - extents[i].cy / 2)},
         picture->structFont,
         model.StructTextColor()});
  }
}

// The fields' column widths and row heights (texts 5/4 as tall) in one font, and what the texts
// need: their widths with padding on either side, their heights without the 5/4.
struct FieldCells {
  std::vector<Size> extents;
  std::vector<std::int32_t> widths, heights;
  std::int64_t NeededWidth(std::int32_t padding) const {
    std::int64_t sum = 0;
    for (const std::int32_t w : widths) sum += w + 2 * padding;
    return sum;
  }
  std::int64_t NeededHeight(std::size_t perRow) const {
    std::vector<std::int64_t> rows(heights.size(), 0);
    for (std::size_t k = 0; k < extents.size(); ++k) rows[k / perRow] = std::max<std::int64_t>(rows[k / perRow], extents[k].cy);
    std::int64_t sum = 0;
    for (const std::int64_t h : rows) sum += h;
    return sum;
  }
};

FieldCells MeasureFields(const std::vector<std::string>& fields, std::size_t perRow, const gdi::LOGFONTA& font,
                         TextMeasure& measure) {
  FieldCells cells;
  cells.widths.assign(std::min(perRow, fields.size()), 0);
  cells.heights.assign((fields.size() + perRow - 1) / perRow, 0);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const Size extent = measure.Extent(fields[k], font);
    cells.extents.push_back(extent);
    cells.widths[k % perRow] = std::max(cells.widths[k % perRow], extent.cx);
    cells.heights[k / perRow] = std::max(cells.heights[k / perRow], MulDiv64(extent.cy, 5, 4));
  }
  return cells;
}

// The field table: how many fields a row holds, where the table lies and the font its texts take.
struct FieldTable {
  std::size_t perRow = 1;
  Rect table;
  gdi::LOGFONTA font{};
  FieldCells cells;
};

// The table for perRow fields a row, a line for each row (as many as the fields fill) and one
// more, at the item's bottom. Texts that together are wider or taller than the table would
// overprint each other and run out of the item: they take a smaller font, the same for all,
// until each fits its cell with a pixel to spare on either side.
FieldTable FitFields(const std::vector<std::string>& fields, std::size_t perRow, const Rect& bounds,
                     std::int32_t lineHeight, const gdi::LOGFONTA& nominal, TextMeasure& measure) {
  constexpr std::int32_t kPadding = 1;
  FieldTable fit;
  fit.perRow = perRow;
  fit.table = bounds;
  fit.table.top = ClampPixel(std::int64_t(bounds.bottom) -
                             std::int64_t(fields.size()) * lineHeight / static_cast<std::int64_t>(perRow) - lineHeight);
  fit.font = nominal;
  fit.cells = MeasureFields(fields, perRow, fit.font, measure);
  for (int step = 0; step < 32; ++step) {
    const std::int64_t width = fit.cells.NeededWidth(kPadding), height = fit.cells.NeededHeight(perRow);
    const std::int32_t size = std::abs(fit.font.lfHeight);
    if ((width <= fit.table.Width() && height <= fit.table.Height()) || size <= 1 || width <= 0 || height <= 0) break;
    const double scale =
        std::min(double(fit.table.Width()) / double(width), double(fit.table.Height()) / double(height));
    const std::int32_t smaller = std::clamp(static_cast<std::int32_t>(size * scale), 1, size - 1);
    fit.font.lfHeight = fit.font.lfHeight < 0 ? -smaller : smaller;
    fit.font.lfWidth = MulDiv64(fit.font.lfWidth, smaller, size);
    fit.cells = MeasureFields(fields, perRow, fit.font, measure);
  }
  return fit;
}

// The fields in the model's columns when their font stays readable there; otherwise in fewer
// columns, more rows (a table at most half the item's height), the most that keep it readable,
// or failing that the layout with the largest font.
FieldTable ArrangeFields(const CStructureModel& model, const Rect& bounds, std::int32_t lineHeight,
                         std::int32_t readable, const gdi::LOGFONTA& nominal, TextMeasure& measure) {
  const std::vector<std::string>& fields = model.fields();
  const std::size_t columns = static_cast<std::size_t>(model.FieldsCols());
  FieldTable best = FitFields(fields, columns, bounds, lineHeight, nominal, measure);
  readable = std::min(readable, std::abs(nominal.lfHeight));
  for (std::size_t perRow = std::min(columns, fields.size()) - 1; perRow >= 1; --perRow) {
    if (std::abs(best.font.lfHeight) >= readable) break;
    FieldTable fewer = FitFields(fields, perRow, bounds, lineHeight, nominal, measure);
    if (fewer.table.Height() > bounds.Height() / 2) break;
    if (std::abs(fewer.font.lfHeight) > std::abs(best.font.lfHeight)) best = std::move(fewer);
  }
  return best;
}

void AddFieldTable(const CStructureModel& model, const FieldTable& fit, StructurePicture* picture) {
  const std::vector<std::string>& fields = model.fields();
  std::vector<GridText> texts;
  texts.reserve(fields.size());
  for (std::size_t k = 0; k < fields.size(); ++k)
    texts.push_back({k % fit.perRow, k / fit.perRow, fields[k], fit.cells.extents[k], fit.font, model.FieldsTextColor()});
  picture->fieldTable = StretchGrid(fit.table, fit.cells.widths, fit.cells.heights, std::move(texts));
}

}  // namespace

StructurePicture LayoutStructure(const CStructureModel& model, const Rect& bounds, const DeviceInfo& device,
                                 TextMeasure& measure) {
  StructurePicture picture;
  const std::int64_t zoom = device.zoom;
  picture.structPen = model.StructPen();
  picture.structPen.lopnWidth.x = picture.structPen.lopnWidth.y = PenWidthPixels(model.StructLineWidth(), device.dpiX, zoom);
  picture.fieldsPen = model.FieldsPen();
  picture.fieldsPen.lopnWidth.x = picture.fieldsPen.lopnWidth.y = PenWidthPixels(model.FieldsLineWidth(), device.dpiX, zoom);
  // Both fonts scale with the horizontal resolution.
  picture.structFont = ScaleFont(model.StructFont(), device.dpiX, zoom);
  picture.fieldsFont = ScaleFont(model.FieldsFont(), device.dpiX, zoom);
  picture.frame = bounds;
  picture.filled = !model.Hollow();
  picture.background = model.BackColor();

  const Size a = measure.Extent("A", picture.fieldsFont);
  FieldTable fields;
  if (!model.fields().empty()) {
    // Field texts under 8 points at 100 % (11 pixels on a screen) are hard to read.
    const std::int32_t readable = MulDiv64(8, std::int64_t(device.dpiX) * zoom, 7200);
    fields = ArrangeFields(model, bounds, a.cy, readable, picture.fieldsFont, measure);
  }
  const std::int64_t fieldsHeight =
      std::int64_t(a.cy) * std::int64_t(model.fields().size()) * 4 / static_cast<std::int64_t>(fields.perRow) / 3;
  const Rect area{ClampPixel(std::int64_t(bounds.left) + a.cx), ClampPixel(std::int64_t(bounds.top) + a.cy),
                  ClampPixel(std::int64_t(bounds.right) - a.cx),
                  ClampPixel(std::int64_t(bounds.bottom) - a.cy - fieldsHeight)};
  picture.structureArea = area;
  PlaceAtoms(model.molecule(), area, device, &picture);
  AddSkeleton(model, measure, &picture);
  if (!model.fields().empty()) AddFieldTable(model, fields, &picture);
  return picture;
}

}  // namespace karvel
