#pragma once
// The station in the test's own process, offscreen, and a robot that plays the
// student through a whole exam: main menu, identification, start screen,
// every question answered with its sum, announcement, result.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/app/Startup.h"
#include "core/exam/ExamEngine.h"
#include "core/problems/files/ProfileForm.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "media/CDirectDraw.h"
#include "support/ScopedProcessState.h"
#include "ui/app/CMainFrame.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/CDialogEnd1.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogMenuTtl.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStart1.h"

namespace kalvora::test {

// Time that moves a few milliseconds at every reading, so that the flash keeps
// its pace however busy the machine running the test is.
class SteppingClock : public Clock {
 public:
  uint32_t NowMs() override { return now_ += 5; }
  void WaitMs(uint32_t ms) override { now_ += ms; }

 private:
  uint32_t now_ = 1000;
};

// The application object's part, as start-up builds it.
struct StationUnderTest {
  SettingsStore settingsStore;
  StationLoad load;
  ProblemBank bank{7};
  ProfileForm profile;
  SteppingClock clock;
  NullLoopScheduling scheduling;  // the test's own loop keeps its scheduling
  std::unique_ptr<CMainFrame> frame;

  explicit StationUnderTest(const std::string& root) {
    LoadProblemFiles(bank, profile, root);
    settingsStore.Load("Registration.dat");
    load = LoadStation(settingsStore, root, {1280, 1024});
    frame = std::make_unique<CMainFrame>(
        FrameInputs{load.config, load.settings, settingsStore, bank, profile, &clock, &scheduling});
  }

  // The station's main loop, until the frame is closed or time runs out.
  bool Run(int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!frame->closeRequested() && t.elapsed() < limitMs) {
      QCoreApplication::processEvents();
      frame->Step();
    }
    return frame->closeRequested();
  }
};

// 山田 花子, born 2006. 4. 1, registered for the grade (UTF-8): her entry-list
// line and the registration line of her record book. False when either failed.
inline bool RegisterStudent(RecordStore& store, const char* gradeUtf8, CandidateRecord& student) {
  student.name = Utf8ToCp932("山田 花子");
  student.birthDate = "2006. 4. 1";
  const std::string grade = Utf8ToCp932(gradeUtf8);
  const bool listed = store.AppendEntry({student.birthDate, student.name, grade, " "}) == 1;
  const ResultRecord registration{"2024. 4. 1  9:00", grade, store_text::kRegistrationScore,
                                  store_text::kFullWidthBlank, store_text::kFullWidthBlank};
  return store.AddResultLine(AddMode::kNew, student, registration) == 1 && listed;
}

inline void Press(QWidget* w, Qt::Key key) {
  QTest::keyClick(w, key);
}

// What may open or close a modal screen goes through the event loop, so that
// the robot's timer is free again when the nested screen runs.
inline void ActLater(QWidget* w, std::function<void(QWidget*)> act) {
  QPointer<QWidget> target(w);
  QTimer::singleShot(0, [target, act] {
    if (target) act(target);
  });
}

inline void PressLater(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  ActLater(w, [key, modifiers](QWidget* target) { QTest::keyClick(target, key, modifiers); });
}

inline void AcceptLater(QMessageBox* box) {
  ActLater(box, [](QWidget* target) { static_cast<QMessageBox*>(target)->accept(); });
}

// Acts once each time a modal screen comes to the front (a menu comes back to
// the front when a screen it opened closes).
class ModalRobot {
 public:
  ModalRobot() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  virtual ~ModalRobot() = default;

 protected:
  virtual void Act(QWidget* modal) = 0;

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == lastActedOn_) return;
    lastActedOn_ = modal;
    Act(modal);
  }

  QPointer<QWidget> lastActedOn_;
  QTimer timer_;
};

// The screen moves on by focus changes, which only an active window gets; on a
// busy machine the menu may still hold the focus for a while after it opened.
inline void TypeBirthDate(CDialogStart1* s) {
  ASSERT_TRUE(QTest::qWaitFor([s] {
    QWidget* focus = QApplication::focusWidget();
    return s->isActiveWindow() && focus && s->isAncestorOf(focus);
  }));
  for (const char* part : {"2006", "4", "1"}) {
    QTest::keyClicks(QApplication::focusWidget(), part);
    Press(QApplication::focusWidget(), Qt::Key_Return);
  }
}

// Plays the student: acts once on each screen as it opens and answers every
// question with its sum once the answer phase takes keys.
class Student {
 public:
  Student(CMainFrame& frame, ProblemBank& bank) : frame_(frame), bank_(bank) {
    clock_.start();
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

  static constexpr int kLimitMs = 60000;
  int identifications = 0;
  int resultsSeen = 0;
  int titlesSeen = 0;
  bool gaveUp = false;
  QString firstConfirmation, secondConfirmation;
  QStringList messages;  // message boxes read and closed

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && clock_.elapsed() > kLimitMs) return GiveUp(modal);
    if (!modal) return AnswerQuestion();
    // Act once each time a screen comes to the front: the menu comes back to
    // the front when the identification screen it opened closes.
    if (modal == lastActedOn_) return;
    lastActedOn_ = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return Read(box);
    if (auto* menu = dynamic_cast<CDialogStart*>(modal)) return OnMenu(menu);
    if (auto* id = dynamic_cast<CDialogStart1*>(modal)) return Later(id, &Student::OnIdentification);
    if (auto* go = dynamic_cast<CDialogGo*>(modal)) return PressLater(go, Qt::Key_Return);
    if (dynamic_cast<CDialogMenuTtl*>(modal)) ++titlesSeen;  // closes by itself
    if (auto* a = dynamic_cast<CDialogEnd1*>(modal)) return PressLater(a, Qt::Key_Return);
    if (auto* r = dynamic_cast<CDialogEnd*>(modal)) {
      ++resultsSeen;
      PressLater(r, Qt::Key_Escape);
    }
  }

  // The robot's timer does not fire again while its slot runs, so anything that
  // may open a nested screen runs from the event loop instead.
  template <class T>
  void Later(T* screen, void (Student::*act)(T*)) {
    QPointer<T> target(screen);
    QTimer::singleShot(0, [this, target, act] {
      if (target) (this->*act)(target);
    });
  }

  void Read(QMessageBox* box) {
    messages << box->text();
    AcceptLater(box);
  }

  // Closes whatever is open so that a lost step fails the test instead of hanging it.
  void GiveUp(QWidget* modal) {
    gaveUp = true;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }

  // The menu comes to the front also while the confirmed identification hands
  // over to the exam, so what to do follows from what the student has done.
  void OnMenu(CDialogStart* menu) {
    const bool examDone = resultsSeen > 0;
    if (identifications == 0 || (identifications == 1 && examDone))
      PressLater(menu, Qt::Key_Return);
    else if (identifications == 2 || (identifications == 1 && !examDone && !messages.isEmpty()))
      PressLater(menu, Qt::Key_Escape);  // end the station (also when told the exam cannot be given)
  }

  // First time: sit the exam; second time: only look at the next grade.
  void OnIdentification(CDialogStart1* s) {
    TypeBirthDate(s);
    QString text = s->staticText(CDialogStart1::kIdGuidance)->text();
    if (++identifications == 1) {
      firstConfirmation = text;
      PressLater(s, Qt::Key_Return);
    } else {
      secondConfirmation = text;
      PressLater(s, Qt::Key_Escape);
    }
  }

  void AnswerQuestion() {
    if (frame_.flow().state() != ScreenFlow::kExamRun) return;
    ExamEngine& engine = frame_.engine();
    if (engine.subState() != ExamEngine::kFlashAndAnswer) return;
    Question q;
    bank_.CopyQuestion(engine.questionNumber() - 1, q);
    std::string want = std::to_string(q.sum());
    QWidget* view = QApplication::topLevelWidgets().isEmpty() ? nullptr : ViewOf();
    if (!view) return;
    if (engine.answerText() == want) return Press(view, Qt::Key_Return);
    if (!engine.answerText().empty()) return Press(view, Qt::Key_Backspace);
    QTest::keyClicks(view, QString::fromStdString(want));  // ignored until the flash is over
  }

  QWidget* ViewOf() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<CDirectDraw*>(w) && w->isVisible()) return w;
    return nullptr;
  }

  CMainFrame& frame_;
  ProblemBank& bank_;
  QElapsedTimer clock_;
  QPointer<QWidget> lastActedOn_;
  QTimer timer_;
};

}  // namespace kalvora::test
