#pragma once
// A station of the list screens whose certificates and lists go wherever the
// printer system sends them (no PDF folder set, as on an installed station),
// and its batch screen driven once over the passes of May 2024.
#include <QComboBox>
#include <QDateEdit>

#include "core/app/ConfigFiles.h"
#include "core/app/StationPaths.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/CDialogListAL.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListScreensKit.h"

namespace kalvora::test {

struct PrintingStation : ListsStation {
  PrintingStation() {
    config.certificatePdfFolder.clear();
    config.listPdfFolder.clear();
    settings.printThreshold = "20";  // the １５級 passes get certificates too
  }
  CertificateCounters Counters() const { return LoadInitDat(config.ConfigFile(paths::kInitDat)); }

  MessageBoxAnswerer boxes;
};

struct BatchRun {
  int rowsBefore = 0;  // rows listed when F7 was pressed
  int rowsAfter = 0;   // rows listed again after the printing
};

// The batch screen: May 2024, every grade, 検索, then F7.
inline BatchRun PrintMayBatch(StationContext& context) {
  using Id = CDialogListAL::Id;
  BatchRun run;
  CDialogListAL dialog(context);
  auto rows = [](CDialogListAL* d) {
    return d->findChild<CListCtrlSP*>(QString::number(Id::kIdList))->topLevelItemCount();
  };
  ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    EXPECT_TRUE(WaitFor([d] { return d->Loaded(); }));
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(Id::kIdStartDate)), {2024, 5, 1});
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(Id::kIdEndDate)), {2024, 5, 31});
    d->findChild<QComboBox*>(QString::number(Id::kIdLowerGrade))->setCurrentIndex(29);
    d->button(Id::kIdSearch)->click();
    run.rowsBefore = rows(d);
    QTest::keyClick(d, Qt::Key_F7);
    run.rowsAfter = rows(d);
    d->reject();
  });
  return run;
}

}  // namespace kalvora::test
