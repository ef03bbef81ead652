#pragma once
// Helpers for driving real screens offscreen: answering the message boxes they
// open, acting on a nested screen once it is shown, and a station context.
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/app/FrameSettings.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationConfig.h"
#include "core/app/StationPaths.h"
#include "core/problems/assembly/ProblemBank.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/QtJapanese.h"
#include "ui/app/StationContext.h"

namespace kalvora::test {

// Answers every message box that opens while it lives with the button that
// `choose` names (OK unless told otherwise; a box without that button is
// rejected) and keeps what each box said.
class MessageBoxAnswerer {
 public:
  using Chooser = std::function<QMessageBox::StandardButton(QMessageBox*)>;

  struct Seen {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
  };

  explicit MessageBoxAnswerer(Chooser choose = [](QMessageBox*) { return QMessageBox::Ok; })
      : choose_(std::move(choose)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  const std::vector<Seen>& seen() const { return seen_; }
  void clear() { seen_.clear(); }
  // The boxes from now on are answered so.
  void setChooser(Chooser choose) { choose_ = std::move(choose); }

  // What the boxes said so far, in order, one field at a time.
  QStringList texts() const {
    QStringList out;
    for (const Seen& s : seen_) out.push_back(s.text);
    return out;
  }
  QStringList captions() const {
    QStringList out;
    for (const Seen& s : seen_) out.push_back(s.caption);
    return out;
  }
  QList<QMessageBox::Icon> icons() const {
    QList<QMessageBox::Icon> out;
    for (const Seen& s : seen_) out.push_back(s.icon);
    return out;
  }

 private:
  void Answer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A mark on the box itself: a new box may reuse an old one's address.
      if (!box || !box->isVisible() || box->property("answered").toBool()) continue;
      box->setProperty("answered", true);
      seen_.push_back({box->text(), box->windowTitle(), box->icon()});
      if (QAbstractButton* b = box->button(choose_(box))) {
        b->click();
      } else {
        box->reject();
      }
    }
  }

  Chooser choose_;
  QTimer timer_;
  std::vector<Seen> seen_;
};

// Closes every station screen that opens on top of `base` while it lives and
// keeps the dialog ids of those it closed, for menus whose buttons open screens.
class NestedScreenCloser {
 public:
  explicit NestedScreenCloser(const QWidget* base) : base_(base) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Close(); });
    timer_.start();
  }

  const QStringList& closed() const { return closed_; }

 private:
  void Close() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* screen = qobject_cast<QDialog*>(w);
      if (!screen || screen == base_ || qobject_cast<QMessageBox*>(w) || !screen->isVisible() ||
          screen->property("closedByTest").toBool())
        continue;
      screen->setProperty("closedByTest", true);
      closed_.push_back(screen->objectName());
      screen->reject();
    }
  }

  const QWidget* base_;
  QTimer timer_;
  QStringList closed_;
};

// Owns the watches of WhenShown, so that a watch whose screen never opened
// ends with its test instead of acting on a later test's screen.
inline QObject& PendingWatches() {
  static QObject* owner = new QObject;
  return *owner;
}
inline void CancelPendingWatches() {
  qDeleteAll(PendingWatches().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly));
}

// Runs the action once a visible top-level widget of type T appears (typically
// a nested modal screen), from inside that screen's own event loop.
template <class T>
void WhenShown(std::function<void(T*)> action) {
  auto* timer = new QTimer(&PendingWatches());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* t = dynamic_cast<T*>(w);
      if (t && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        action(t);
        return;
      }
    }
  });
  timer->start();
}

// Runs a modal screen, doing `drive` on it from inside its own loop; returns the exec() result.
template <class T>
int ExecDriven(T& screen, std::function<void(T*)> drive) {
  QTimer::singleShot(0, &screen, [&screen, drive] { drive(&screen); });
  return screen.exec();
}

// A station context with its own settings store in a temporary folder.
struct ContextFixture {
  ContextFixture() {
    InstallFontSubstitutions();
    InstallQtJapanese();  // as the station does at start
    settingsStore.Load(dir.Path("Registration.dat"));
    settings.schoolName = Utf8ToCp932("そろばん塾");
    settings.schoolNumber = "0123";
    settings.printTiming = "AFT";
    settings.printThreshold = "10";
    context.settings = &settings;
    context.settingsStore = &settingsStore;
    context.config = &config;
    context.pictureFolder = QString::fromStdString(dir.Path(paths::kPictureFolder));
    context.soundFolder = QString::fromStdString(dir.Path(paths::kSoundFolder));
  }
  ~ContextFixture() { CancelPendingWatches(); }

  TempDir dir;
  SettingsStore settingsStore;
  FrameSettings settings;
  StationConfig config;
  StationContext context;
};

// A station with a record store (body K) and the demo station's problem set 3.
struct StationFixture : ContextFixture {
  StationFixture() : bank(1) {
    store.Setup(dir.path(), "A:", *BodyFromSystemId("504"));
    store.BuildFolders();
    CopyProblemSets();
    bank.Load(dir.path());
    bank.SelectSet(3);
    config.dataRoot = dir.path();
    config.body = *BodyFromSystemId("504");
    context.store = &store;
    context.bank = &bank;
  }

  // Problem files open exclusively, so tests running side by side each read their own copy.
  void CopyProblemSets() {
    namespace fs = std::filesystem;
    const fs::path demo = fs::path(KALVORA_BINARY_DIR) / "demo-station";
    for (const char* folder : {paths::kConfigFolder, paths::kDesignatedFolder})
      fs::copy(demo / folder, fs::path(dir.path()) / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  static CandidateRecord Student(const char* nameUtf8, const std::string& birthDate) {
    CandidateRecord c;
    c.name = Utf8ToCp932(nameUtf8);
    c.birthDate = birthDate;
    return c;
  }

  // Registration: an entry-list line and a record book that starts with its
  // registration line; the index is rebuilt as the teacher menu does.
  void Register(const char* nameUtf8, const std::string& birthDate, const char* gradeUtf8) {
    CandidateRecord c = Student(nameUtf8, birthDate);
    RosterEntry e;
    e.birthDate = birthDate;
    e.name = c.name;
    e.grade = Utf8ToCp932(gradeUtf8);
    ASSERT_EQ(store.AppendEntry(e), 1);
    AddBookLine(c, "2024. 4. 1  9:00", gradeUtf8, store_text::kRegistrationScore, false);
  }

  // A result line in the student's book (the book is created when missing).
  void AddBookLine(const CandidateRecord& c, const char* stamp, const char* gradeUtf8,
                   const std::string& score, bool passed) {
    ResultRecord line{stamp, Utf8ToCp932(gradeUtf8), score,
                      passed ? store_text::kPass : store_text::kFullWidthBlank,
                      store_text::kFullWidthBlank};
    const AddMode mode = store.CountResultLines(c) > 0 ? AddMode::kAppend : AddMode::kNew;
    ASSERT_EQ(store.AddResultLine(mode, c, line), 1);
    store.RebuildIndex();
  }

  ProblemBank bank;
  RecordStore store;
};

inline QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace kalvora::test
