#pragma once
// What the station and kalvora-tool say about backup copies (UTF-8).
#include <string>

#include "core/backup/SnapshotRestore.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"

namespace kalvora::backup {

// Why a snapshot could not be written, in one sentence.
std::string FaultText(SnapshotFault fault);
// A snapshot that fails its manifest.
std::string NotWholeText();
// One line per finding: "changed: DATABASE/DBKK....dat".
std::string FindingLines(const std::vector<FileFinding>& findings, size_t atMost = 20);
// Why a restore did not go through, in one sentence.
std::string RestoreFaultText(const RestoreOutcome& outcome);

}  // namespace kalvora::backup
