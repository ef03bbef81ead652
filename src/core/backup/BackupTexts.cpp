#include "core/backup/BackupTexts.h"

namespace kalvora::backup {

std::string FaultText(SnapshotFault fault) {
  switch (fault) {
    case SnapshotFault::kNone:
      return "バックアップを書き出しました。";
    case SnapshotFault::kNoStation:
      return "ステーションのフォルダが見つかりません。";
    case SnapshotFault::kNoDestination:
      return "バックアップ先のフォルダがありません。";
    case SnapshotFault::kReadOnly:
      return "バックアップ先に書き込めません（書き込み禁止か、書き込む権限がありません）。";
    case SnapshotFault::kFull:
      return "バックアップ先の空きが足りません。";
    case SnapshotFault::kWriteFailed:
      return "バックアップ先への書き込みに失敗しました（取り外されたか、故障しています）。";
    case SnapshotFault::kSourceUnreadable:
      return "ステーションのファイルを読めませんでした。";
    case SnapshotFault::kNameTaken:
      return "同じ時刻のバックアップがすでにあります。少し待ってやり直して下さい。";
  }
  return {};
}

std::string NotWholeText() {
  return "バックアップが目録（MANIFEST.txt）と合いません。このバックアップは使えません。";
}

std::string FindingLines(const std::vector<FileFinding>& findings, size_t atMost) {
  std::string lines;
  for (size_t i = 0; i < findings.size() && i < atMost; ++i)
    lines += std::string(FileProblemName(findings[i].problem)) + ": " + findings[i].path + "\n";
  if (findings.size() > atMost)
    lines += "... (" + std::to_string(findings.size() - atMost) + " more)\n";
  return lines;
}

std::string RestoreFaultText(const RestoreOutcome& outcome) {
  if (outcome.full) return "ステーションのディスクの空きが足りません。データは元のままです。";
  if (outcome.readOnly) return "ステーションのフォルダに書き込めません。データは元のままです。";
  switch (outcome.fault) {
    case RestoreFault::kNone:
      return "バックアップを戻しました。";
    case RestoreFault::kSnapshotBad:
      return NotWholeText() + "ステーションのデータは変えていません。";
    case RestoreFault::kNoStation:
      return "ステーションのフォルダが見つかりません。";
    case RestoreFault::kStoreBusy:
      return "ほかのステーションがデータを使っています。すべてのステーションを終了してから"
             "やり直して下さい。";
    case RestoreFault::kMoveFailed:
    case RestoreFault::kCopyFailed:
      return "バックアップを戻せませんでした。データは元のままです。";
    case RestoreFault::kCheckFailed:
      return "戻したファイルがバックアップと合いません。";
  }
  return {};
}

}  // namespace kalvora::backup
