#pragma once
// A shown form for the visual tests, and helpers to reach the widgets and to record messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/qt/Host.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace vcltest {

inline void Process() {
  for (int I = 0; I < 3; ++I) vcl::Application()->ProcessMessages();
}

inline QWidget* WidgetOf(vcl::TWinControl* AControl) {
  return AControl->Host()->Widget();
}

// Every message of a control, recorded before it goes on to the control's own WindowProc.
class TRecorder {
 public:
  struct TEntry {
    vcl::TControl* Control;
    vcl::TMessage Message;
  };
  TRecorder() = default;
  TRecorder(const TRecorder&) = delete;
  TRecorder& operator=(const TRecorder&) = delete;
  // Gives the controls their procedures back (the controls outlive the recorder).
  ~TRecorder() {
    for (auto It = FOld.rbegin(); It != FOld.rend(); ++It) It->first->SetWindowProc(It->second);
  }
  void Attach(vcl::TControl* AControl) {
    FOld.push_back({AControl, AControl->GetWindowProc()});
    const std::size_t Index = FOld.size() - 1;
    AControl->SetWindowProc([this, Index](vcl::TMessage& M) {
      FEntries.push_back({FOld[Index].first, M});
      FOld[Index].second(M);
    });
  }
  // The recorded messages with one of the numbers given, in order.
  std::vector<TEntry> Only(std::initializer_list<vcl::Cardinal> AMsgs) const {
    std::vector<TEntry> Result;
    for (const TEntry& E : FEntries)
      for (vcl::Cardinal M : AMsgs)
        if (E.Message.Msg == M) Result.push_back(E);
    return Result;
  }
  void Clear() { FEntries.clear(); }
  std::vector<TEntry> FEntries;

 private:
  std::vector<std::pair<vcl::TControl*, vcl::TWndMethod>> FOld;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
  }
  void ShowForm() {
    Form->Show();
    WidgetOf(Form.get())->activateWindow();
    Process();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
    // The pointer starts in the form's bottom-right corner: a move to where an earlier test left it
    // would bring no event at all.
    QTest::mouseMove(Window(), QPoint(Form->GetWidth() - 1, Form->GetHeight() - 1));
    Process();
  }
  void TearDown() override {
    vcl::ReleaseCapture();
    Form.reset();
    Process();
  }
  QWindow* Window() { return WidgetOf(Form.get())->windowHandle(); }
  std::unique_ptr<vcl::TForm> Form;
};

}  // namespace vcltest
