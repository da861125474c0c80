// A recorded picture drawn as PNG and SVG for other programs: the item's size at the resolution
// asked, the drawing in it, the rest white.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "gdi_testing.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"

using namespace gdi;
using namespace gdi_test;

namespace {

// A 50 x 25 mm picture: a black trace rising across it and a red block at its left.
EnhMetaFile recordTrace() {
  const Rect frame(0, 0, 4999, 2499);
  DC rec = DC::CreateEnhMetaFile(nullptr, &frame, u"KEDRUS");
  const int w = rec.GetDeviceCaps(LOGPIXELSX) * 50 * 10 / 254, h = w / 2;
  rec.FillRect(Rect(0, 0, w / 10, h), Brush(kRed));
  rec.SelectObject(Pen(PS_SOLID, 2, kBlack));
  rec.MoveTo(w / 5, h - 2);
  rec.LineTo(w - 2, 2);
  return rec.CloseEnhMetaFile();
}

std::int64_t countIf(const QImage& image, bool (*pred)(QRgb)) {
  std::int64_t n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += pred(image.pixel(x, y));
  return n;
}
bool dark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }
bool red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

}  // namespace

TEST(PictureExport, PngAndSvgHoldTheDrawingAtTheItemsSize) {
  const EnhMetaFile picture = recordTrace();
  // 50 x 25 mm at 96 and at 192 pixels per inch.
  for (const int dpi : {96, 192}) {
    const std::vector<std::uint8_t> png = EnhMetaFileToPng(picture, dpi);
    QImage image;
    ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG")) << dpi;
    EXPECT_EQ(image.width(), (50 * dpi * 10 + 127) / 254);
    EXPECT_EQ(image.height(), (25 * dpi * 10 + 127) / 254);
    // The trace crosses the picture: dark pixels in most columns right of the block.
    EXPECT_GT(countIf(image, dark), image.width() / 2) << dpi;
    EXPECT_GT(countIf(image, red), image.width() * image.height() / 20) << dpi;
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 3) & 0xFFFFFF, 0xFFFFFFu) << "white away from the trace";
  }

  const std::vector<std::uint8_t> svg = EnhMetaFileToSvg(picture);
  const QByteArray text(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size()));
  ASSERT_TRUE(text.startsWith("<?xml")) << text.left(80).toStdString();
  // The item's size in millimetres (to the pixel it was drawn at).
  const auto millimetres = [&](const char* attribute) {
    const QRegularExpressionMatch m = QRegularExpression(QString(attribute) + "=\"([0-9.]+)mm\"").match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
  };
  EXPECT_NEAR(millimetres("width"), 50, 0.3);
  EXPECT_NEAR(millimetres("height"), 25, 0.3);
  QSvgRenderer renderer(text);
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(189, 94, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  EXPECT_GT(countIf(drawn, dark), drawn.width() / 2);
  EXPECT_GT(countIf(drawn, red), drawn.width() * drawn.height() / 20);

  EXPECT_TRUE(EnhMetaFileToPng(EnhMetaFile(), 96).empty());
  EXPECT_TRUE(EnhMetaFileToSvg(EnhMetaFile()).empty());
}
