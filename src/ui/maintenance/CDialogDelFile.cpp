/*
 * Lists the store's record books and deletes or moves those of the selected rows. Two lists are
 * filled in step: the visible one shows the text, the hidden one holds at the same index the key
 * that the store functions need. F6 and F7 run the same OnCommand cases as the two button ids.
 * Each case collects the selected keys, passes them one by one to the store function and fills
 * both lists again from the store. Without a store the lists stay empty and both commands return
 * at once.
 */
#include "ui/maintenance/CDialogDelFile.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>

#include "core/store/DataMaintenance.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CDirSelect.h"
#include "ui/controls/StationMessage.h"

namespace kalvora {
namespace {

const QColor kStaticFill(186, 225, 137);
// A role of its own keeps the key's bytes apart from the item text, which is for display and has
// been through a conversion.
constexpr int kKeyRole = Qt::UserRole;

QListWidget* MakeList(QWidget* parent, int id) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::number(id));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);  // Shift: range, Ctrl: single
  // Fixed-width glyphs, so that the padded birth dates line up.
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(16);
  list->setFont(f);
  return list;
}

}  // namespace

CDialogDelFile::CDialogDelFile(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  SetStaticFill(kStaticFill);
  const QColor text(Qt::black);
  AddStatic(0, QStringLiteral("成績データリスト"), QRect(20, 100, 400, 30), text, 20);
  list_ = MakeList(this, kIdList);
  list_->setGeometry(20, 134, 400, 420);
  keys_ = MakeList(this, kIdKeys);
  // Stays hidden and serves as storage by row index; the selection is read from list_ alone.
  keys_->hide();

  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  AddStatic(0, QStringLiteral("①成績データリストから対象データを選択します。"),
            QRect(435, 100, 350, 28), text, 15, left);
  AddStatic(0, QStringLiteral("②削除（F6)又は移動（F7)ボタンで実行します。"),
            QRect(435, 132, 350, 28), text, 15, left);
  AddStatic(0, QStringLiteral("成績データリストの選択方法"), QRect(435, 186, 350, 28), text, 15,
            left);
  AddStatic(0, QStringLiteral("Shiftキーを押しながら選択すると範囲で指定できます。"),
            QRect(435, 218, 350, 28), text, 15, left);
  AddStatic(0, QStringLiteral("Ctrlキーを押しながら選択すると追加、解除ができます。"),
            QRect(435, 250, 350, 28), text, 15, left);
  AddStatic(0, QStringLiteral("注意：削除したデータは無くなって元には戻りません。"),
            QRect(435, 304, 350, 28), QColor(200, 0, 0), 15, left);

  AddButtons({{kIdDelete, "削除（F6)", QRect(450, 370, 150, 56)},
              {kIdMove, "移動（F7)", QRect(620, 370, 150, 56)},
              {kIdCancel, "閉じる（Esc)", QRect(525, 480, 170, 56)}},
             kYellowFaces, 20);
  // OnCommand has no case for kIdOk, so this id ends in the default branch and changes nothing.
  AddHiddenButton(kIdOk, QStringLiteral("OK"))->SetFaces(kYellowFaces.face, kYellowFaces.pressed);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("成績表DB.png"));
  FillList();
}

// Clearing comes before the store check, so a missing store leaves two empty lists and no stale
// rows.
void CDialogDelFile::FillList() {
  list_->clear();
  keys_->clear();
  if (!context().store) return;
  const std::vector<RecordBookRow> rows = RecordBookRows(*context().store);
  // Added in one go: row by row, a school of thousands of books takes seconds.
  QStringList texts, keys;
  texts.reserve(static_cast<qsizetype>(rows.size()));
  keys.reserve(static_cast<qsizetype>(rows.size()));
  for (const RecordBookRow& r : rows) {
    texts << ToScreenText(r.row);
    keys << ToScreenText(r.key);
  }
  list_->addItems(texts);
  // Same count and order as list_, because SelectedKeys pairs the two lists by index: row 2 of
  // list_ belongs to item 2 here.
  keys_->addItems(keys);
  // The key's own bytes stay beside its text: a name is never rebuilt from screen text.
  for (size_t i = 0; i < rows.size(); ++i)
    keys_->item(static_cast<int>(i))->setData(kKeyRole, QByteArray::fromStdString(rows[i].key));
  // After a refill nothing is selected and no row is current, so F6 pressed again right after a
  // deletion finds no keys and returns.
  list_->clearSelection();
  list_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

// Walks the rows from the top, so the order of the clicks does not matter: with rows 2 and 0
// chosen, the key of row 0 comes first. The result holds copies, which stay valid when FillList
// clears the lists.
std::vector<std::string> CDialogDelFile::SelectedKeys() const {
  std::vector<std::string> selected;
  for (int row = 0; row < list_->count(); ++row) {
    // The bound on keys_ keeps item(row) from returning null, which the next line would
    // dereference.
    if (list_->item(row)->isSelected() && row < keys_->count())
      selected.push_back(keys_->item(row)->data(kKeyRole).toByteArray().toStdString());
  }
  return selected;
}

bool CDialogDelFile::OnKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F6:
      OnCommand(kIdDelete);
      return true;
    case Qt::Key_F7:
      OnCommand(kIdMove);
      return true;
    default:
      return false;
  }
}

void CDialogDelFile::OnCommand(int id) {
  switch (id) {
    case kIdDelete:
      DeleteSelected();
      break;
    case kIdMove:
      MoveSelected();
      break;
    case kIdCancel:
      reject();
      break;
    default:
      break;
  }
}

// The keys are fixed before the question, so the number shown is the number of books handled:
// three selected rows ask about 3. A refusal leaves the lists and the selection as they were.
void CDialogDelFile::DeleteSelected() {
  const std::vector<std::string> keys = SelectedKeys();
  if (keys.empty() || !context().store) return;
  const QString question =
      QStringLiteral("%1個の成績データを削除します。\n復元は出来ません。\n本当に削除してもいいですか？")
          .arg(keys.size());
  if (!AskStationQuestion(this, question, QStringLiteral("削除確認"), QMessageBox::Warning))
    return;
  // Failures show in the refilled list: a book that stays is listed again.
  for (const std::string& key : keys) DeleteStudentData(*context().store, key);
  FillList();
}

// All selected books go to the one folder chosen. Cancelling the choice moves nothing, but the
// lists are still refilled, which drops the selection.
void CDialogDelFile::MoveSelected() {
  const std::vector<std::string> keys = SelectedKeys();
  if (keys.empty() || !context().store) return;
  const QString current = QDir::currentPath();
  QString folder;
  if (CDirSelect(this, current).Choose(folder) == CDirSelect::kChosen) {
    for (const std::string& key : keys)
      MoveStudentData(*context().store, key, folder.toStdString());
  }
  // The current directory belongs to the whole process, so it is put back on both paths, chosen or
  // cancelled, and only after the moves are done.
  QDir::setCurrent(current);
  FillList();
}

}  // namespace kalvora
