// mkicon OUT.png: the program's icon, the start logo's picture (a proton spectrum on its
// baseline over the dark blue field) drawn square at 256 x 256 pixels.
#include <cstdio>
#include <vector>

#include "about/pictures.h"
#include "platform/gdi/surface.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkicon OUT.png\n");
    return 1;
  }
  constexpr int kSize = 256;
  std::vector<std::uint8_t> bmp(about::Bmp8Size(kSize, kSize));
  // The logo's proportions: the baseline across most of the width, the tallest line above it.
  about::DrawSpectrumPicture(bmp.data(), kSize, kSize, {16, 240, 206, 170});
  constexpr std::size_t kBits = 14 + 40 + 256 * 4;
  gdi::RasterSurface icon(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t rgb = about::PictureColor(bmp[kBits + about::BmpStride(kSize) * (kSize - 1 - y) + x]);
      icon.SetPixel(x, y, gdi::RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
  if (!icon.SavePng(argv[1])) {
    std::fprintf(stderr, "mkicon: %s could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
