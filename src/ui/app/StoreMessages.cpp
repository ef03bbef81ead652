/*
 * Builds the Japanese message texts and returns them as QStrings; it shows nothing and keeps no
 * state. Candidate and field values come in as CP932 and are converted before they are put in,
 * while paths, counts and file system types are used as the caller gives them. ResultDetails makes
 * a block of the result's lines, of the kind that NotSavedAnywhere and NotRecordedOnClosing put
 * under the request to write the result down.
 */
#include "ui/app/StoreMessages.h"

#include "core/platform/LockFile.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"

namespace kalvora::store_messages {
namespace {

QString Text(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

// The result spelled out for the teacher, after what went wrong.
QString NoteDown(const QString& what, const QString& details) {
  // Both texts go in with one arg call, so a "%1" or "%2" that happens to stand in a name or a
  // detail is left as it is; chained calls would replace it.
  return QStringLiteral("%1\n\n先生はこの成績を書き留めて下さい。\n\n%2").arg(what, details);
}

// A field that is not in the list gives an empty text, so its label still appears with nothing
// after it.
QString Value(const FieldList& fields, const char* label) {
  const std::string* value = fields.Find(label);
  return value ? Text(*value).trimmed() : QString();
}

// What the mount itself needs for several PCs, where the station knows it.
QString FileSystemAdvice(const QString& fileSystem) {
  // The type has to match exactly; any other, the empty one included, adds nothing to the message.
  if (fileSystem == QStringLiteral("fuse.sshfs"))
    return QStringLiteral(
        "\n\nsshfs は「-o cache=no」を付けてマウントして下さい。"
        "付けないと、ほかのPCが書いた成績が見えずに失われることがあります。");
  if (fileSystem == QStringLiteral("fuse.smbnetfs"))
    return QStringLiteral(
        "\n\nsmbnetfs では、ロック用のファイルもほかのPCに効きません。"
        "複数のPCでこのフォルダを使うときは、共有を「mount -t cifs」で"
        "マウントして下さい。");
  return {};
}

}  // namespace

QString ResultDetails(const CandidateRecord& candidate, const FieldList& fields) {
  // A missing pass mark reads as a fail: only a field equal to kPass gives 合格.
  const bool passed = fields.Find(store_text::kPassMark) &&
                      *fields.Find(store_text::kPassMark) == store_text::kPass;
  return QStringLiteral("氏名: %1\n生年月日: %2\n日時: %3\n段級: %4　得点: %5点　%6")
      .arg(Text(candidate.name), Text(candidate.birthDate), Value(fields, store_text::kDateTime),
           Value(fields, store_text::kGrade), Value(fields, store_text::kScore),
           passed ? QStringLiteral("合格") : QStringLiteral("不合格"));
}

QString WriteFailed() {
  return QStringLiteral(
      "成績を記録できませんでした。\n"
      "(ディスクがいっぱいか、書き込めない状態です。)\n\n"
      "成績はこの画面が預かっています。先生を呼んで下さい。\n\n"
      "先生へ: ディスクに空きを作ってから「再試行」を押すと記録します。\n"
      "「予備の場所に保存」を押すと別の場所に保存し、次の起動時に記録簿へ記録します。");
}

QString RecordedAfterRetry() {
  return QStringLiteral("成績を記録しました。");
}

QString SavedInReserve(const QString& folder) {
  return QStringLiteral(
             "成績を予備の場所に保存しました。\n%1\n\n"
             "次にソフトを起動したときに、個人成績記録簿へ記録されます。")
      .arg(folder);
}

QString NotSavedAnywhere(const QString& details) {
  // The last line promises one more try on closing, so the screen that shows this has to make it.
  return NoteDown(QStringLiteral("成績をどこにも保存できませんでした。"), details) +
         QStringLiteral("\n\nこの画面を閉じるときに、もう一度記録を試みます。");
}

QString NotRecordedOnClosing(const QString& details) {
  return NoteDown(QStringLiteral("成績は記録されませんでした。"), details);
}

QString NoLock(const QString& tempFolder) {
  return QStringLiteral(
             "成績のフォルダをロックできないため、成績を個人成績記録簿にまとめられません。\n"
             "%1\n\n"
             "成績は DATA フォルダに保留されたまま残ります。\n"
             "このフォルダが書き込めるフォルダであることを確かめて下さい。")
      .arg(tempFolder);
}

QString LockFileFallback(const QString& lockFile) {
  // The count of kStaleAge goes in without conversion and the text calls it minutes (分), so the
  // constant has to stay in that unit.
  return QStringLiteral(
             "このステーションフォルダのファイルシステムは、ファイルのロックに対応していません。\n"
             "代わりにロック用のファイルで、成績を書き込む順番を守ります。\n%1\n\n"
             "止まったPCが残したロック用のファイルは、%2分たつと自動で解除されます。")
      .arg(lockFile)
      .arg(fs::LockFile::kStaleAge.count());
}

QString LockFileAlongside(const QString& fileSystem, const QString& lockFile) {
  // An empty type is shown as 種類不明. The advice is joined on after the placeholders are filled, so
  // it must not contain any of its own.
  return QStringLiteral(
             "このステーションフォルダはファイルサーバーなどにあり(%1)、"
             "ファイルのロックがほかのPCに効かないことがあります。\n"
             "ロック用のファイルも使って、成績を書き込む順番を守ります。\n%2\n\n"
             "止まったPCが残したロック用のファイルは、%3分たつと自動で解除されます。")
             .arg(fileSystem.isEmpty() ? QStringLiteral("種類不明") : fileSystem, lockFile)
             .arg(fs::LockFile::kStaleAge.count()) +
         FileSystemAdvice(fileSystem);
}

QString ReservedResultsRecorded(int count) {
  return QStringLiteral("予備の場所に保存されていた成績 %1 件を記録しました。").arg(count);
}

QString ReservedResultsImported(int recorded, int waiting, int setAside) {
  if (waiting == 0 && setAside == 0) return ReservedResultsRecorded(recorded);
  // The heading counts all three groups: 3 recorded, 2 waiting and 1 set aside give 6 件, then a
  // line for each. The recorded line stays even at 0; the other two appear only above 0.
  QString text =
      QStringLiteral("予備の場所に保存されていた成績 %1 件:\n").arg(recorded + waiting + setAside);
  text += QStringLiteral("・個人成績記録簿に記録しました: %1 件\n").arg(recorded);
  if (waiting > 0)
    text +=
        QStringLiteral(
            "・DATA フォルダに移し、記録を待っています: %1 件\n"
            "  (ほかのPCが成績を書き込んでいるためです。次に成績をまとめるときに記録されます。)\n")
            .arg(waiting);
  if (setAside > 0)
    text += QStringLiteral("・読めないため DATABACK フォルダに移しました: %1 件\n").arg(setAside);
  // Takes off the line break that the last list line leaves.
  return text.trimmed();
}

QString FolderReadOnly(const QString& stationFolder, const QString& reserveFolder) {
  return QStringLiteral(
             "このステーションフォルダには書き込めません(読み取り専用です)。\n%1\n\n"
             "このままでは成績は個人成績記録簿に記録されず、結果画面で"
             "「予備の場所に保存」を押して、このPCの予備の場所に保存することになります。\n%2\n\n"
             "先生へ: ソフトを終了し、フォルダ(ファイルサーバーの共有やマウント)を"
             "書き込めるようにしてから起動し直して下さい。"
             "予備の場所の成績は、その起動のときに記録簿へ記録されます。")
      .arg(stationFolder, reserveFolder);
}

QString StoreBusyWait(int seconds) {
  // arg works on the literal alone, before the +, so kStoreBusy goes in front untouched.
  return kStoreBusy + QStringLiteral(
                          "\n待ち時間 %1 秒\n\n"
                          "待たずに続けると、成績のまとめは後で行います。")
                          .arg(seconds);
}

}  // namespace kalvora::store_messages
