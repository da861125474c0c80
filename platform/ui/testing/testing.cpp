// Test helpers: they reach the layer's own state, so they live beside it, but only tests link them.
#include "platform/ui/testing/testing.h"

#include <QImage>
#include <QPixmap>

#include "platform/gdi/types.h"
#include "platform/ui/internal/state.h"
#include "platform/ui/responder.h"

namespace ui::testing {

std::vector<HWND> LiveWindows() { return AppState::Get().AllWindows(); }

void Reset() {
  AppState& st = AppState::Get();
  SetResponder(nullptr);
  ClearModalLog();
  st.ReleaseCapture();
  st.focus = kNoWnd;
  for (UINT vk = 0; vk < 256; ++vk) st.NoteKey(vk, false);
  st.lastToolTip.clear();
}

std::set<COLORREF> CursorColors(HCURSOR cursor) {
  std::set<COLORREF> colors;
  if (!cursor) return colors;
  const QImage image = cursor->cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y);
      if (qAlpha(px) != 0) colors.insert(gdi::RGB(qRed(px), qGreen(px), qBlue(px)));
    }
  return colors;
}

}  // namespace ui::testing
