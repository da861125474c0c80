// An enhanced metafile drawn as a PNG or an SVG picture, for programs that take neither EMF nor
// our own formats (the clipboard offers both).
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/gdi/surface.h"

namespace gdi {

namespace {

// The largest side a picture is drawn at: a frame beyond it (two metres at 96 dpi) is no item.
constexpr int kMaxSide = 8192;

// The frame's size in pixels at dpi; empty when the picture is null or out of bounds.
Size PixelSize(const EnhMetaFile& picture, int dpi) {
  if (picture.IsNull() || dpi <= 0) return {0, 0};
  const Rect frame = picture.Frame();  // 0.01 mm, inclusive
  const double inchesX = (static_cast<double>(frame.right) - frame.left + 1) / 2540.0;
  const double inchesY = (static_cast<double>(frame.bottom) - frame.top + 1) / 2540.0;
  const double w = inchesX * dpi + 0.5, h = inchesY * dpi + 0.5;
  if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide)) return {0, 0};
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::vector<std::uint8_t> EnhMetaFileToPng(const EnhMetaFile& picture, int dpi) {
  const Size size = PixelSize(picture, dpi);
  if (size.cx <= 0) return {};
  RasterSurface pixels(size.cx, size.cy, RGB(255, 255, 255));
  pixels.SetResolution(dpi, dpi);
  {
    DC dc(pixels);
    dc.PlayMetaFile(picture, Rect(0, 0, size.cx, size.cy));
  }
  return pixels.EncodePng();
}

std::vector<std::uint8_t> EnhMetaFileToSvg(const EnhMetaFile& picture) {
  constexpr int kDpi = 96;
  const Size size = PixelSize(picture, kDpi);
  if (size.cx <= 0) return {};
  qt::EnsureGuiApplication();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(size.cx, size.cy));
  svg.setViewBox(QRect(0, 0, size.cx, size.cy));
  svg.setResolution(kDpi);
  svg.setTitle(QString::fromStdU16String(picture.Description()));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  painter.fillRect(QRect(0, 0, size.cx, size.cy), Qt::white);
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = kDpi;
  caps.horzRes = size.cx;
  caps.vertRes = size.cy;
  {
    DC dc = qt::MakePainterDC(painter, caps);
    dc.PlayMetaFile(picture, Rect(0, 0, size.cx, size.cy));
  }
  if (painter.isActive()) painter.end();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace gdi
