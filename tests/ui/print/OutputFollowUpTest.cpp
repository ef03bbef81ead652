// The windows an output opens after it (the no-printer message, the job window
// and its buttons, the cancelled message, the refusal) answer the teacher's
// real keys and clicks, whatever the output was; and the screen under them
// answers a key again afterwards. Each window is answered with a QTest event
// only: one that does not answer within seconds is closed by force and fails.
// With KALVORA_SCREEN_SHOTS set to a folder, every window is kept there.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/lists/ResultCsv.h"
#include "ui/lists/CDialogGraph.h"
#include "ui/lists/CDialogList.h"
#include "ui/print/CDialogPrSet.h"
#include "ui/print/CertificatePrintDialog.h"
#include "ui/print/PrintingStation.h"
#include "ui/print/PrivateCups.h"

namespace kalvora {
namespace {

using test::Utf8;

constexpr qint64 kAnswerWithinMs = 5000;

// How a window is answered: a key sent to it, or a click on its button of that name.
struct Answer {
  Qt::Key key = Qt::Key_unknown;
  const char* button = nullptr;  // a job window's "cancelJob", or a box's "ok"
};

// Answers the windows the output opens, in order, with real events, and keeps
// what each said ("job window" for the printer system's job window).
class FollowUpAnswerer {
 public:
  explicit FollowUpAnswerer(std::vector<Answer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

  QStringList seen;
  QStringList frozen;  // windows that did not close on their answer

 private:
  void Tick() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      const bool job = w->objectName() == "CupsJobWatch";
      if ((!box && !job) || !w->isVisible()) continue;
      if (w->property("answeredAt").isValid()) {
        if (clock_.elapsed() - w->property("answeredAt").toLongLong() > kAnswerWithinMs) {
          frozen << w->property("said").toString();
          static_cast<QDialog*>(w)->done(QDialog::Rejected);
        }
        continue;
      }
      if (job && !w->findChild<QLabel*>("state")->text().startsWith(Utf8("印刷しています")))
        continue;  // the printer has the job in hand before it is cancelled
      const QString said = box ? box->text() : QStringLiteral("job window");
      seen << said;
      w->setProperty("said", said);
      w->setProperty("answeredAt", clock_.elapsed());
      Keep(w);
      if (seen.size() > static_cast<int>(answers_.size())) continue;  // left to freeze
      const Answer& a = answers_[seen.size() - 1];
      if (a.button) {
        QAbstractButton* b =
            box ? box->button(QMessageBox::Ok) : w->findChild<QPushButton*>(a.button);
        QTest::mouseClick(b, Qt::LeftButton);
      } else {
        QTest::keyClick(w, a.key);
      }
    }
  }

  static void Keep(QWidget* w) {
    const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
    static int n = 0;
    if (folder.isEmpty()) return;
    QCoreApplication::processEvents();  // the window painted
    // On a display the whole screen, the screen under the window with it.
    const QPixmap shot =
        QGuiApplication::platformName() == "xcb" ? w->screen()->grabWindow(0) : w->grab();
    shot.save(QString(folder) + QStringLiteral("/follow-up-%1.png").arg(++n));
  }

  std::vector<Answer> answers_;
  QTimer timer_;
  QElapsedTimer clock_ = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
};

struct Station : test::ListsStation {
  Station() {
    config.certificatePdfFolder.clear();
    config.listPdfFolder.clear();
    settings.printThreshold = "20";
  }
};

// After the output: Esc on the screen itself closes it, as it would before.
void ExpectScreenAnswersEsc(QDialog* screen) {
  QTest::keyClick(screen, Qt::Key_Escape);
  EXPECT_FALSE(screen->isVisible()) << "the screen under the output no longer answers";
  if (screen->isVisible()) screen->reject();
}

// Each output, started with a real key or click, ending with Esc on its screen.
void ListOutput(Station& st) {
  CDialogList screen(st.context);
  test::ExecDriven<CDialogList>(screen, [](CDialogList* d) {
    QTest::keyClick(d, Qt::Key_F4);
    ExpectScreenAnswersEsc(d);
  });
}

void BatchOutput(Station& st) {
  using Id = CDialogListAL::Id;
  CDialogListAL screen(st.context);
  test::ExecDriven<CDialogListAL>(screen, [](CDialogListAL* d) {
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(Id::kIdStartDate)), {2024, 5, 1});
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(Id::kIdEndDate)), {2024, 5, 31});
    d->findChild<QComboBox*>(QString::number(Id::kIdLowerGrade))->setCurrentIndex(29);
    QTest::mouseClick(d->button(Id::kIdSearch), Qt::LeftButton);
    QTest::keyClick(d, Qt::Key_F7);
    ExpectScreenAnswersEsc(d);
  });
}

void ProgressReportOutput(Station& st) {
  CDialogGraph screen(st.context, st.Student("青木さくら", "2006. 4. 1"));
  test::ExecDriven<CDialogGraph>(screen, [](CDialogGraph* d) {
    QTest::keyClick(d, Qt::Key_F4);
    ExpectScreenAnswersEsc(d);
  });
}

void TestPrintOutput(Station& st) {
  CDialogPrSet screen(st.context);
  test::ExecDriven<CDialogPrSet>(screen, [](CDialogPrSet* d) {
    QTest::mouseClick(d->button(CDialogPrSet::kIdTestPrint), Qt::LeftButton);
    ExpectScreenAnswersEsc(d);
  });
}

enum class Printers { kNone, kHolding, kRejecting };

struct Case {
  const char* name;
  Printers printers;
  std::function<void(Station&)> output;
  std::vector<Answer> answers;
  std::vector<const char*> told;  // the start of what each window said
};

TEST(OutputFollowUp, EveryWindowAfterAnOutputAnswersAndSoDoesTheScreen) {
  const Answer enter{Qt::Key_Return};
  const Answer esc{Qt::Key_Escape};
  const Answer ok{Qt::Key_unknown, "ok"};
  const Answer cancelJob{Qt::Key_unknown, "cancelJob"};
  const Case cases[] = {
      {"no printer: list",
       Printers::kNone,
       ListOutput,
       {enter},
       {"プリンターがないため、成績リストをPDFファイルに保存しました。"}},
      {"no printer: batch",
       Printers::kNone,
       BatchOutput,
       {ok},
       {"プリンターがないため、賞状をPDFファイルに保存しました。"}},
      {"no printer: progress report",
       Printers::kNone,
       ProgressReportOutput,
       {esc},
       {"プリンターがないため、成績の記録をPDFファイルに保存しました。"}},
      {"no printer: test print",
       Printers::kNone,
       TestPrintOutput,
       {ok},
       {"プリンターがないため、賞状をPDFファイルに保存しました。"}},
      {"held list, 印刷を取り消す",
       Printers::kHolding,
       ListOutput,
       {cancelJob, enter},
       {"job window", "プリンター「held」で成績リストの印刷が取り消されました。"}},
      {"held list, Esc", Printers::kHolding, ListOutput, {esc}, {"job window"}},
      {"held batch, 印刷を取り消す",
       Printers::kHolding,
       BatchOutput,
       {cancelJob, ok},
       {"job window", "プリンター「held」で賞状の印刷が取り消されました。"}},
      {"held batch, Esc", Printers::kHolding, BatchOutput, {esc}, {"job window"}},
      {"rejected list", Printers::kRejecting, ListOutput, {enter}, {"印刷できませんでした。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Station st;
    std::unique_ptr<test::PrivateCups> cups;
    if (c.printers != Printers::kNone) {
      cups = std::make_unique<test::PrivateCups>();
      ASSERT_TRUE(cups->Started()) << cups->Log().toStdString();
      ASSERT_TRUE(c.printers == Printers::kHolding ? cups->AddHoldingQueue("held")
                                                   : cups->AddPdfQueue("held"));
      if (c.printers == Printers::kRejecting)
        ASSERT_TRUE(cups->Admin({"cupsreject", "-r", "Form change", "held"}));
      test::WhenShown<CertificatePrintDialog>([](CertificatePrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>("printer");
        printers->setCurrentIndex(printers->findData("held"));
        QTest::mouseClick(d->findChild<QPushButton*>("print"), Qt::LeftButton);
      });
    }
    FollowUpAnswerer answerer(c.answers);
    c.output(st);
    EXPECT_TRUE(answerer.frozen.isEmpty()) << answerer.frozen.join("|").toStdString();
    ASSERT_EQ(answerer.seen.size(), static_cast<int>(c.told.size()))
        << answerer.seen.join("|").toStdString();
    for (size_t k = 0; k < c.told.size(); ++k)
      EXPECT_TRUE(answerer.seen[k].startsWith(Utf8(c.told[k]))) << answerer.seen[k].toStdString();
    for (const auto& e : std::filesystem::recursive_directory_iterator(st.dir.path()))
      EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
    test::CancelPendingWatches();
  }
}

}  // namespace
}  // namespace kalvora
