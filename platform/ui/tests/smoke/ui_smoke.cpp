// A real top-level window on a real X server (run under xvfb-run by ctest): it maps, is exposed,
// gets painted, and the screen shows what OnPaint drew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dc.h"
#include "platform/ui/internal/state.h"

namespace {

using namespace ui;

class Painted : public Wnd {
  UI_DECLARE_MESSAGE_MAP()

 public:
  int paints = 0;
  void OnPaint() {
    PaintDC dc(this);
    Rect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, RGB(0, 128, 255));
    ++paints;
  }
};

UI_BEGIN_MESSAGE_MAP(Painted, Wnd)
  map::Paint(&Painted::OnPaint),
UI_END_MESSAGE_MAP()

bool HaveDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return std::getenv("DISPLAY") && !(platform && std::strcmp(platform, "xcb") != 0);
}

// The message boxes on the screen, oldest first.
std::vector<QMessageBox*> ShownBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->windowHandle() &&
                                                    box->windowHandle()->isExposed())
      boxes.push_back(box);
  std::sort(boxes.begin(), boxes.end(), [](QMessageBox* a, QMessageBox* b) { return a->text() < b->text(); });
  return boxes;
}

TEST(UiSmoke, ARealTopLevelWindowMapsAndShowsWhatItPainted) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  App app("Smoke");
  ASSERT_FALSE(App::IsHeadless());
  Painted w;
  ASSERT_TRUE(w.Create(nullptr, "KEDRUS smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(50, 50, 250, 200), nullptr, 0));
  QWidget* widget = w.impl()->widget.data();
  ASSERT_NE(widget, nullptr);
  const bool exposed = App::PumpUntil(
      [&] { return widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed() && w.paints > 0; }, 10000);
  ASSERT_TRUE(exposed) << "the window never mapped and painted";
  // What the screen shows of the window's middle.
  QImage shot;
  ASSERT_TRUE(App::PumpUntil(
      [&] {
        shot = widget->screen()->grabWindow(widget->winId()).toImage();
        return !shot.isNull() && shot.pixelColor(shot.width() / 2, shot.height() / 2) == QColor(0, 128, 255);
      },
      10000))
      << "the screen does not show the painted pixels";
  w.DestroyWindow();
}

// A message box that comes while another of the same owner is up leaves the first one's caption
// in view; as each closes, the keyboard goes back to the window below it.
TEST(UiSmoke, ASecondMessageBoxLeavesTheFirstInViewAndEachGivesTheKeyboardBack) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  App app("Smoke");
  Painted owner;
  ASSERT_TRUE(owner.Create(nullptr, "KEDRUS owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(50, 50, 650, 450), nullptr, 0));
  std::vector<QRect> frames;
  bool firstActiveAgain = false;
  // Watches the screen from inside the boxes' loops: the first box up opens the second; both
  // up, their frames are kept and they are closed, newest first.
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::vector<QMessageBox*> boxes = ShownBoxes();
    if (boxes.size() == 1 && frames.empty() && boxes[0]->text() == "1 first") {
      frames.push_back(boxes[0]->frameGeometry());
      QTimer::singleShot(0, [&] { ui::MessageBox(&owner, "2 second", "Smoke", MB_OK); });
    } else if (boxes.size() == 2 && frames.size() == 1 && QApplication::activeWindow() == boxes[1]) {
      frames.push_back(boxes[1]->frameGeometry());
      boxes[1]->done(QMessageBox::Ok);
    } else if (boxes.size() == 1 && frames.size() == 2 && QApplication::activeWindow() == boxes[0]) {
      // The keyboard is back in the first box.
      firstActiveAgain = true;
      boxes[0]->done(QMessageBox::Ok);
    }
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] {
    for (QMessageBox* box : ShownBoxes()) box->done(QMessageBox::Ok);
  });
  watch.start();
  deadline.start(15000);
  ui::MessageBox(&owner, "1 first", "Smoke", MB_OK);
  ASSERT_EQ(frames.size(), 2u) << "the boxes did not both come up";
  // The second lies below and right of the first's corner, the first's caption left clear.
  EXPECT_GT(frames[1].left(), frames[0].left()) << frames[0].left() << " " << frames[1].left();
  EXPECT_GT(frames[1].top(), frames[0].top()) << frames[0].top() << " " << frames[1].top();
  EXPECT_TRUE(firstActiveAgain) << "the keyboard did not go back to the first box";
  // The last one closed, the keyboard is the owner's again (no window manager hands it back).
  QWindow* ownerWindow = owner.impl()->widget->windowHandle();
  EXPECT_TRUE(App::PumpUntil([&] { return QGuiApplication::focusWindow() == ownerWindow; }, 5000))
      << "the keyboard went nowhere";
  owner.DestroyWindow();
}

}  // namespace
