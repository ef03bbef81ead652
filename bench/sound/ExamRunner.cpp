#include "ExamRunner.h"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "core/app/SettingsStore.h"
#include "core/app/Startup.h"
#include "core/app/StationPaths.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "ui/app/CKalvoraApp.h"
#include "ui/app/FontSubstitution.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/CDialogEnd1.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStart1.h"

namespace kalvora::probe {
namespace {

constexpr const char* kBirthDate = "2001. 2. 3";
// The same date as kBirthDate, split into the parts Identify types; if the two differ, the typed
// date is not the registered one.
constexpr const char* kBirthParts[] = {"2001", "2", "3"};

// The student of the measurement, challenging `grade`; an earlier run's entry is kept.
bool RegisterStudent(const std::string& root, const std::string& gradeUtf8) {
  SettingsStore settings;
  settings.Load(paths::kSettingsFile);
  StationLoad load = LoadStation(settings, root, {800, 600});
  if (load.refusal != StartupRefusal::kNone) return false;
  RecordStore store;
  store.Setup(root, load.config.firstStorePath, load.config.body);
  store.BuildFolders();
  CandidateRecord student;
  student.name = Utf8ToCp932("音響 測定");
  student.birthDate = kBirthDate;
  const std::string grade = Utf8ToCp932(gradeUtf8);
  // With a book already there nothing is written, so `grade` counts only on the first run in a
  // station folder.
  if (!store.ReadResultLines(student).empty()) return true;
  const ResultRecord registration{"2024. 4. 1  9:00", grade, store_text::kRegistrationScore,
                                  store_text::kFullWidthBlank, store_text::kFullWidthBlank};
  return store.AppendEntry({student.birthDate, student.name, grade, " "}) == 1 &&
         store.AddResultLine(AddMode::kNew, student, registration) == 1;
}

// Sent from the event loop, so Tick returns before the key can open another modal screen. The
// QPointer turns null if the widget is gone by then.
void PressLater(QWidget* w, Qt::Key key) {
  QPointer<QWidget> target(w);
  QTimer::singleShot(0, [target, key] {
    if (target) QTest::keyClick(target, key);
  });
}

// Acts once on each screen as it comes to the front; the answers are left to
// their time limit, so the flashes run undisturbed. A question that stops (a
// late slot change at the end of a flash waits for the abort keys) ends the run.
class Robot {
 public:
  static constexpr int kStuckMs = 40000;  // far more than any question takes
  static constexpr int kActivationWaitMs = 3000;

  explicit Robot(CKalvoraApp& app) : app_(app) {
    sinceChange_.start();
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  bool examDone = false;

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (sinceChange_.elapsed() > kStuckMs) {
      std::fprintf(stderr, "kalvora-sound-probe: the exam stopped at %s; the run ends here\n",
                   modal ? modal->metaObject()->className() : "the exam screen");
      sinceChange_.restart();
      app_.RequestQuit();
    }
    if (!modal || modal == lastActedOn_) return;
    lastActedOn_ = modal;
    sinceChange_.restart();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      std::fprintf(stderr, "message: %s\n", box->text().toUtf8().constData());
      QPointer<QMessageBox> target(box);
      QTimer::singleShot(0, [target] {
        if (target) target->accept();
      });
    } else if (auto* menu = dynamic_cast<CDialogStart*>(modal)) {
      // The menu also comes to the front while the identification hands over.
      if (!identified_) PressLater(menu, Qt::Key_Return);
      if (examDone) PressLater(menu, Qt::Key_Escape);  // ends the station
    } else if (auto* id = dynamic_cast<CDialogStart1*>(modal)) {
      QPointer<CDialogStart1> target(id);
      QTimer::singleShot(0, [this, target] {
        if (target) Identify(target);
      });
    } else if (auto* go = dynamic_cast<CDialogGo*>(modal)) {
      PressLater(go, Qt::Key_Return);
    } else if (auto* a = dynamic_cast<CDialogEnd1*>(modal)) {
      examDone = true;
      PressLater(a, Qt::Key_Return);
    } else if (auto* r = dynamic_cast<CDialogEnd*>(modal)) {
      examDone = true;
      PressLater(r, Qt::Key_Escape);
    }
  }

  void Identify(CDialogStart1* s) {
    // A Wayland compositor activates the new screen a little later; one
    // without a seat (Weston's headless back end) never does: then the keys go
    // to the screen's own focus field. Typed before the activation, the
    // screen would see its fields' focus changes late and read the date wrong.
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    const bool seatless =
        wayland && !QTest::qWaitFor([s] { return s->isActiveWindow(); }, kActivationWaitMs);
    auto field = [s, seatless]() -> QWidget* {
      if (seatless) return s->isVisible() ? s->focusWidget() : nullptr;
      QWidget* focus = QApplication::focusWidget();
      return s->isActiveWindow() && focus && s->isAncestorOf(focus) ? focus : nullptr;
    };
    if (!QTest::qWaitFor([&field] { return field() != nullptr; })) {
      app_.RequestQuit();
      return;
    }
    for (const char* part : kBirthParts) {
      QTest::keyClicks(field(), part);
      QTest::keyClick(field(), Qt::Key_Return);
    }
    identified_ = true;
    PressLater(s, Qt::Key_Return);
  }

  CKalvoraApp& app_;
  QTimer timer_;
  QElapsedTimer sinceChange_;
  QPointer<QWidget> lastActedOn_;
  bool identified_ = false;
};

}  // namespace

int RunExam(int& argc, char** argv, const ExamRun& run) {
  if (chdir(run.station.c_str()) != 0) {
    std::fprintf(stderr, "kalvora-sound-probe: no station folder %s\n", run.station.c_str());
    return 1;
  }
  QApplication qtApp(argc, argv);
  InstallFontSubstitutions();
  if (!RegisterStudent(".", run.grade)) {
    std::fprintf(stderr, "kalvora-sound-probe: cannot register the student\n");
    return 1;
  }
  CKalvoraApp app({}, ".");
  if (!app.InitInstance()) return 1;
  Robot robot(app);
  QTimer::singleShot(run.limitSeconds * 1000, [&app] {
    std::fprintf(stderr, "kalvora-sound-probe: the exam did not end in time\n");
    app.RequestQuit();
  });
  app.Run();
  app.ExitInstance();
  // examDone turns true when a result screen appears, so a run stopped earlier returns 1.
  return robot.examDone ? 0 : 1;
}

}  // namespace kalvora::probe
