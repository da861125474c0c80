// Owned and topmost windows, and the modal runs over them: an owned window is a window of its
// own that the disabled owner leaves usable; a window run modally takes the keys and cancels on
// Escape; hiding the active window hands the activation back to its owner; a timed pause of the
// loop sleeps in it.
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <initializer_list>

#include "platform/ui/commdlg.h"
#include "platform/ui/input.h"
#include "platform/ui/internal/modal.h"
#include "platform/ui/internal/state.h"
#include "platform/ui/modalloop.h"
#include "platform/ui/responder.h"
#include "platform/ui/tests/ui_fixture.h"

namespace uitest {
namespace {

QWidget* WidgetOf(const Wnd& w) { return w.impl() ? w.impl()->widget.data() : nullptr; }

class Owned : public Wnd {
 public:
  bool Make(Wnd* owner, DWORD exStyle = 0) {
    return CreateEx(exStyle, nullptr, "owned", WS_POPUP | WS_CAPTION, Rect(10, 10, 110, 90), owner, 0);
  }
};

TEST_F(UiTest, AnOwnedWindowIsAWindowOfItsOwnThatTheDisabledOwnerLeavesUsable) {
  TopWindow owner;
  ASSERT_TRUE(owner.Make());
  Owned dialog;
  ASSERT_TRUE(dialog.Make(&owner));
  Probe item;
  ASSERT_TRUE(item.Make(&dialog, Rect(0, 0, 20, 20)));
  EXPECT_EQ(dialog.GetOwner(), &owner);
  QWidget* widget = WidgetOf(dialog);
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->parentWidget(), nullptr);
  EXPECT_TRUE(widget->isWindow());
  ASSERT_TRUE(widget->windowHandle());
  EXPECT_EQ(widget->windowHandle()->transientParent(), WidgetOf(owner)->windowHandle());

  owner.EnableWindow(false);
  EXPECT_FALSE(WidgetOf(owner)->isEnabled());
  EXPECT_TRUE(dialog.IsWindowEnabled());
  EXPECT_TRUE(widget->isEnabled());
  EXPECT_TRUE(WidgetOf(item)->isEnabled());
  owner.EnableWindow(true);

  // It still goes with its owner.
  owner.DestroyWindow();
  EXPECT_FALSE(dialog.IsWindow());
  EXPECT_FALSE(item.IsWindow());
}

TEST_F(UiTest, ATopmostWindowAsksTheWindowSystemToStayOnTopAndAQuestionComesAboveIt) {
  Owned logo, plain;
  ASSERT_TRUE(logo.Make(nullptr, WS_EX_TOPMOST));
  ASSERT_TRUE(plain.Make(nullptr));
  EXPECT_TRUE(WidgetOf(logo)->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(WidgetOf(plain)->windowFlags() & Qt::WindowStaysOnTopHint);
  // A popup with a thin border and no caption (a start logo) gets no frame from a window
  // manager; one with a caption does.
  Wnd bordered;
  ASSERT_TRUE(bordered.CreateEx(WS_EX_TOPMOST, nullptr, "", WS_POPUP | WS_BORDER, Rect(0, 0, 40, 30), nullptr, 0));
  EXPECT_TRUE(WidgetOf(bordered)->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(WidgetOf(logo)->windowFlags() & Qt::FramelessWindowHint);
  // While a topmost window shows, a window about to be run modally is topmost too; otherwise not.
  logo.ShowWindow(SW_SHOWNA);
  Owned question, later;
  ASSERT_TRUE(question.Make(&plain));
  MakeWindowModal(&question);
  EXPECT_TRUE(question.GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(WidgetOf(question)->windowFlags() & Qt::WindowStaysOnTopHint);
  logo.ShowWindow(SW_HIDE);
  ASSERT_TRUE(later.Make(&plain));
  MakeWindowModal(&later);
  EXPECT_FALSE(later.GetExStyle() & WS_EX_TOPMOST);
  for (Wnd* w : std::initializer_list<Wnd*>{&later, &question, &bordered, &logo, &plain}) w->DestroyWindow();
}

// A window manager draws for a window only what its styles ask: a popup without a caption has no
// frame of its own (a tool window's title bar would cover what it was opened beside), a dialog's
// caption only Close, a window without a sizing border cannot be resized or maximised.
TEST_F(UiTest, AWindowManagerIsAskedForWhatTheWindowsStylesGive) {
  Wnd panel, dialog, boxed, frame;
  ASSERT_TRUE(panel.CreateEx(WS_EX_TOOLWINDOW, nullptr, "", WS_POPUP | WS_BORDER | WS_SYSMENU, Rect(0, 0, 60, 30), nullptr, 0));
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, Rect(0, 0, 90, 40), nullptr, 0));
  ASSERT_TRUE(boxed.CreateEx(0, nullptr, "Boxed", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                             Rect(0, 0, 90, 40), nullptr, 0));
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 100), nullptr, 0));
  const Qt::WindowFlags p = WidgetOf(panel)->windowFlags(), d = WidgetOf(dialog)->windowFlags(), b = WidgetOf(boxed)->windowFlags();
  EXPECT_TRUE(p & Qt::FramelessWindowHint);
  EXPECT_FALSE(d & Qt::FramelessWindowHint);
  EXPECT_TRUE((d & Qt::WindowCloseButtonHint) && (d & Qt::WindowTitleHint));
  EXPECT_FALSE(d & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE((b & Qt::WindowMinimizeButtonHint) && (b & Qt::WindowMaximizeButtonHint));
  // Fixed at the size the program gives, and at a new one it gives; a sizing border frees it.
  EXPECT_EQ(WidgetOf(dialog)->minimumSize(), QSize(90, 40));
  EXPECT_EQ(WidgetOf(dialog)->maximumSize(), QSize(90, 40));
  dialog.SetWindowPos(nullptr, 0, 0, 120, 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(WidgetOf(dialog)->maximumSize(), QSize(120, 50));
  EXPECT_LT(WidgetOf(frame)->minimumSize().width(), 200);
  EXPECT_GT(WidgetOf(frame)->maximumSize().width(), 200);
  for (Wnd* w : {&panel, &dialog, &boxed, &frame}) w->DestroyWindow();
}

// A frame run modally that ends its run on IDCANCEL.
class Cancellable : public TopWindow {
 public:
  ModalLoop loop;
  int cancels = 0;
  bool OnCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) == IDCANCEL) {
      ++cancels;
      loop.End(IDCANCEL);
    }
    return true;
  }
};

TEST_F(UiTest, AWindowRunModallyIsActiveAndEscapeAnywhereInItCancelsTheRun) {
  TopWindow owner;
  ASSERT_TRUE(owner.Make());
  owner.ShowWindow(SW_SHOW);
  Cancellable frame;
  ASSERT_TRUE(frame.Make());
  frame.SetOwner(&owner);
  Probe list;
  ASSERT_TRUE(list.Make(&frame, Rect(0, 0, 50, 50)));
  // Shown without activation, as the file dialogs show theirs.
  frame.ShowWindow(SW_SHOWNOACTIVATE);
  owner.SetActiveWindow();
  ASSERT_EQ(Wnd::GetActiveWindow(), &owner);
  ScriptedResponder script(true);
  script.Then(ModalKind::Window, [&](ModalQuestion&) {
    EXPECT_EQ(Wnd::GetActiveWindow(), &frame);
    list.SetFocus();
    input::Key(VK_ESCAPE);
    return IDOK;
  });
  EXPECT_EQ(frame.loop.Run(&frame), IDCANCEL);
  EXPECT_EQ(frame.cancels, 1);
  // Escape outside a run is the window's own business.
  list.SetFocus();
  input::Key(VK_ESCAPE);
  EXPECT_EQ(frame.cancels, 1);
  frame.DestroyWindow();
  owner.DestroyWindow();
}

TEST_F(UiTest, HidingTheActiveOwnedWindowActivatesItsOwner) {
  TopWindow owner;
  ASSERT_TRUE(owner.Make());
  owner.ShowWindow(SW_SHOW);
  Owned dialog;
  ASSERT_TRUE(dialog.Make(&owner));
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(Wnd::GetActiveWindow(), &dialog);
  dialog.ShowWindow(SW_HIDE);
  EXPECT_EQ(Wnd::GetActiveWindow(), &owner);
  // A disabled owner is no place for the activation.
  dialog.ShowWindow(SW_SHOW);
  owner.EnableWindow(false);
  dialog.ShowWindow(SW_HIDE);
  EXPECT_EQ(Wnd::GetActiveWindow(), nullptr);
  owner.EnableWindow(true);
  dialog.DestroyWindow();
  owner.DestroyWindow();
}

TEST_F(UiTest, APauseOfTheLoopDeliversWhatArrivesAndEndsOnTime) {
  Probe target;
  TopWindow top;
  ASSERT_TRUE(top.Make());
  ASSERT_TRUE(target.Make(&top, Rect(0, 0, 10, 10)));
  target.PostMessage(WM_USER + 5, 1, 2);
  const auto start = std::chrono::steady_clock::now();
  App::PumpFor(120);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(115));
  EXPECT_LT(took, std::chrono::milliseconds(2000));
  EXPECT_EQ(target.Count(WM_USER + 5), 1);
  top.DestroyWindow();
}

TEST_F(UiTest, KeptMessageBoxesTellNothingYetAskWhatMustBeAsked) {
  ScriptedResponder script(true);
  script.ThenAnswer(ModalKind::MessageBox, IDNO);
  script.Then(ModalKind::MessageBox, [](ModalQuestion&) {
    // A box of a modal run begun while boxes are kept shows.
    EXPECT_EQ(AppMessageBox("told inside the question", MB_OK), IDOK);
    return IDYES;
  });
  script.ThenAnswer(ModalKind::MessageBox, IDOK);
  script.ThenAnswer(ModalKind::MessageBox, IDOK);
  ClearModalLog();
  {
    KeptMessageBoxes kept;
    EXPECT_EQ(AppMessageBox("the first failure", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(AppMessageBox("go on?", MB_YESNO), IDNO);
    {
      KeptMessageBoxes inner;
      EXPECT_EQ(AppMessageBox("the second failure", MB_OK), IDOK);
      EXPECT_EQ(inner.Texts(), std::vector<std::string>{"the second failure"});
    }
    EXPECT_EQ(AppMessageBox("really?", MB_YESNO), IDYES);
    EXPECT_EQ(kept.Texts(), std::vector<std::string>{"the first failure"});
  }
  EXPECT_EQ(AppMessageBox("after", MB_OK), IDOK);
  std::vector<std::string> shown;
  for (const ModalLogEntry& e : ModalLog()) shown.push_back(e.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"go on?", "told inside the question", "really?", "after"}));
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(script.Unexpected(), 0);
}

TEST(ModalPlacement, ANewBoxNeverCoversTheCaptionOfOneThatIsUp) {
  const Rect area(0, 0, 1000, 800);
  constexpr int kStep = 26;
  const Rect box(400, 300, 600, 400);
  // Alone, or beside the others: where it belongs.
  EXPECT_EQ(UncoveringPlace(box, {}, area, kStep), box);
  EXPECT_EQ(UncoveringPlace(box, {Rect(0, 0, 100, 100), Rect(590, 390, 700, 500)}, area, kStep), box);
  // Over one of the same place: a step down and right.
  EXPECT_EQ(UncoveringPlace(box, {box}, area, kStep), Rect(426, 326, 626, 426));
  // A smaller one centred on the same owner lies wholly inside it: past that one's corner.
  EXPECT_EQ(UncoveringPlace(box, {Rect(450, 320, 550, 380)}, area, kStep), Rect(476, 346, 676, 446));
  // Several in a cascade: past the last of them, whatever order they came in.
  const std::vector<Rect> cascade = {Rect(452, 352, 652, 452), box, Rect(426, 326, 626, 426)};
  EXPECT_EQ(UncoveringPlace(box, cascade, area, kStep), Rect(478, 378, 678, 478));
  // No room below: from the work area's corner, clear of any there.
  const Rect low(700, 650, 1000, 800);
  EXPECT_EQ(UncoveringPlace(low, {low}, area, kStep), Rect(0, 0, 300, 150));
  EXPECT_EQ(UncoveringPlace(low, {low, Rect(0, 0, 300, 150)}, area, kStep), Rect(26, 26, 326, 176));
  // A screen full of them: the search ends.
  std::vector<Rect> full;
  for (int y = 0; y < 800; y += kStep)
    for (int x = 0; x < 1000; x += kStep) full.push_back(Rect(x, y, x + 200, y + 100));
  const Rect placed = UncoveringPlace(box, full, area, kStep);
  EXPECT_EQ(placed.GetSize(), box.GetSize());
}

}  // namespace
}  // namespace uitest
