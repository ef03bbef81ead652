/*
 * Leads to the position and font screens, prints a test certificate and holds two switches reached
 * by Shift keys. The switches change the settings and configuration shared through the context,
 * and also store the new value for later. The position and font screens save their own files, and
 * the test print loads the layout at each run, so it follows changes just applied there.
 */
#include "ui/print/CDialogPrSet.h"

#include <QComboBox>
#include <QKeyEvent>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationPaths.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/print/CDialogPrFnt.h"
#include "ui/print/CDialogPrPos.h"
#include "ui/print/CertificatePrinter.h"

namespace kalvora {
namespace {

const QColor kPrSetText(255, 185, 63);

// The test page: "段級" names no grade, so it is numbered with TEST.
CandidateRecord TestCertificate(const FrameSettings& settings) {
  CandidateRecord data;
  data.schoolNumber = settings.schoolNumber;
  data.schoolName = settings.schoolName;
  data.name = Utf8ToCp932("名字と名前");
  data.birthDate = "Tyyy.mm.dd";
  data.grade = Utf8ToCp932("段級");
  data.issueDate = "Kyyy.mm.dd";
  // Called last, since it has to see the fields already filled in.
  data.EnforceLimits();
  return data;
}

}  // namespace

CDialogPrSet::CDialogPrSet(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  SetBackgroundColour(kBackdropBlue);
  setAutoFillBackground(true);
  AddStatic(0, QStringLiteral("賞状印刷の設定"), QRect(200, 60, 400, 50), kPrSetText, 32);
  AddButtons({{kIdPositions, "印字位置調整", QRect(250, 160, 300, 56)},
              {kIdFonts, "印字フォント変更", QRect(250, 240, 300, 56)},
              {kIdTestPrint, "テスト印刷", QRect(250, 320, 300, 56)},
              {kIdOk, "閉じる", QRect(300, 470, 200, 50)}},
             kYellowFaces, 22);
  AddHiddenButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ"));
  AddHiddenButton(kIdGradeSwitch, QStringLiteral("級切替"));
  SetEnterRule(EnterRule::kOkCommand);

  printType_ = new QComboBox(this);
  printType_->setObjectName(QString::number(kIdPrintType));
  printType_->setGeometry(560, 540, 220, 36);
  printType_->addItems({QStringLiteral("標準賞状"), QStringLiteral("カード賞状")});
  // The index is set before the signal is connected. Filling the box and choosing the stored type
  // both change the index, and with the connection in place each would write to the ini file.
  printType_->setCurrentIndex(context.config && context.config->printTypeFlag ? 1 : 0);
  printType_->hide();
  connect(printType_, &QComboBox::currentIndexChanged, this,
          [this](int item) { StorePrintType(item); });
}

// Both switches need Shift; without it no key is handled here. Shift+F11 merely shows the type
// box, and the value changes when an item is picked.
bool CDialogPrSet::OnKey(QKeyEvent* event) {
  if (!event->modifiers().testFlag(Qt::ShiftModifier)) return false;
  if (event->key() == Qt::Key_F11) {
    printType_->show();
    return true;
  }
  if (event->key() == Qt::Key_F12) {
    OnCommand(kIdGradeSwitch);
    return true;
  }
  return false;
}

void CDialogPrSet::OnCommand(int id) {
  switch (id) {
    case kIdOk:
      accept();
      break;
    case kIdCancel:
      reject();
      break;
    case kIdPositions: {
      CDialogPrPos screen(context(), this);
      screen.exec();
      break;
    }
    case kIdFonts: {
      CDialogPrFnt screen(context(), this);
      screen.exec();
      break;
    }
    case kIdTestPrint:
      TestPrint();
      break;
    case kIdGradeSwitch:
      SwitchGradeThreshold();
      break;
    default:
      break;
  }
}

// Toggles between the two limits: "10" becomes "20", while "20" or any other text becomes "10".
void CDialogPrSet::SwitchGradeThreshold() {
  FrameSettings& settings = *context().settings;
  const bool toTwenty = settings.printThreshold == "10";
  settings.printThreshold = toTwenty ? "20" : "10";
  // The shared settings are already changed at this point, so without a store the switch still
  // holds in memory.
  if (context().settingsStore)
    context().settingsStore->Set(kSettingsSection, "APKeyJSP", settings.printThreshold);
  ShowMessage(toTwenty ? QStringLiteral("20級以上の印刷に切り替えました")
                       : QStringLiteral("10級以上の印刷に切り替えました"),
              QStringLiteral("印刷切替"), QMessageBox::Information);
}

// An index of -1 means that the box has no current item, and nothing is stored then.
void CDialogPrSet::StorePrintType(int item) {
  if (item < 0 || !context().config) return;
  StationConfig& config = *context().config;
  config.printTypeFlag = item == 1;  // the application and the frame share this copy
  WriteIniValue(config.ConfigFile(paths::kKenteiConfigIni), kKenteiSection, "SystemPtype",
                item == 1 ? "1" : "0");
}

// The printer is prepared and the layout loaded before the document begins. If it cannot begin,
// printing is skipped and the error text is shown.
void CDialogPrSet::TestPrint() {
  if (!context().config || !context().settings) return;
  CertificatePrinter printer(*context().config, this);
  printer.Prepare();
  const CandidateRecord data = TestCertificate(*context().settings);
  printer.LoadLayout();
  if (printer.BeginDocument()) {
    if (!printer.PrintCertificate(data)) printer.AbortDocument();
    // EndDocument is called after an abort too, and its result decides whether the follow-up runs.
    if (printer.EndDocument()) printer.FollowUp();
  }
  // Read after the last step, so a failure in any of them can be reported by this one message.
  if (!printer.ErrorText().isEmpty())
    ShowMessage(printer.ErrorText(), QStringLiteral("印刷"), QMessageBox::Warning);
}

}  // namespace kalvora
