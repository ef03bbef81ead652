/*
 * Feeds INI text to the configuration readers and compares the typed values, covering defaults,
 * clamping and conversion from the file's encoding. The reader cases parse from memory, while the
 * last-printer case goes through a real file because its functions take a path. The writer of
 * single keys turns one text into another, so it is compared byte for byte and then parsed again
 * to show that reader and writer agree.
 */
#include <gtest/gtest.h>

#include "core/app/KenteiConfig.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

// Puts the lines under [System], where the reader looks; without the header the keys would belong
// to no section and the defaults would come back.
PresentationSettings Presentation(const std::string& lines) {
  return ReadPresentationKeys(IniFile::Parse("[System]\r\n" + lines));
}

TEST(KenteiConfig, DefaultsForAnEmptyOrJunkFile) {
  // "[System" lacks its closing bracket and opens no section, so SystemID=504 stays unread and the
  // ID remains a single blank.
  IniFile ini = IniFile::Parse("garbage line\r\n\x81\x40=\r\n[System\r\n=x\r\nSystemID=504\r\n");
  StationConfig config;
  ReadStationKeys(ini, {1024, 768}, config);
  EXPECT_EQ(config.gradeMode, GradeMode::kAll);
  EXPECT_FALSE(config.printTypeFlag);
  EXPECT_EQ(config.display.mode, DisplayMode::kFull);
  EXPECT_EQ(config.systemId, " ") << "keys before any section belong to none";
  EXPECT_TRUE(config.certificatePdfFolder.empty()) << "certificates go to the printer";
  PresentationSettings p = ReadPresentationKeys(ini);
  EXPECT_EQ(p.speedId, 1);
  EXPECT_FALSE(p.minusVoiceOnSwitch);
  EXPECT_EQ(p.imageFinishMs, 500);
  EXPECT_DOUBLE_EQ(p.imageMoveRate, 0.5);
}

TEST(KenteiConfig, AHeaderWithoutItsBracketIsSkippedLikeOtherJunk) {
  // "[Other" is dropped without ending [System], so the ID after it still belongs to the open
  // section.
  IniFile ini = IniFile::Parse("[System]\r\n[Other\r\nSystemID=302\r\n");
  EXPECT_EQ(ini.Get("System", "SystemID", ""), "302");
}

TEST(KenteiConfig, ProfileReaderTrimsAndIgnoresCaseOfNames) {
  // Blanks inside the brackets, before the key and around the value fall away, and so do the
  // quotes around 504. The 101 under [other] comes first but must not be picked up.
  IniFile ini = IniFile::Parse(
      "; comment\r\n[other]\r\nSystemID=101\r\n[ system ]\r\n  systemid =  \"504\"  \r\n"
      "SystemKmod=2\r\nSystemPtype=00\r\nDisplayMode=h600\r\n");
  StationConfig config;
  ReadStationKeys(ini, {1920, 1080}, config);
  EXPECT_EQ(config.systemId, "504");
  EXPECT_EQ(config.body.number, 3);
  EXPECT_EQ(config.body.letter, "K");
  EXPECT_EQ(config.gradeMode, GradeMode::kKyuOnly);
  EXPECT_TRUE(config.printTypeFlag) << "any value but exactly \"0\"";
  EXPECT_EQ(config.display.mode, DisplayMode::kFull) << "values compare case-sensitively";
}

TEST(KenteiConfig, CertificatePdfFolderIsAUtf8Path) {
  // The file holds Shift-JIS while the configuration hands out UTF-8, so the folder is encoded on
  // the way in and expected back as the plain literal.
  IniFile ini =
      IniFile::Parse("[System]\r\nCertificatePdfFolder=" + Utf8ToCp932("賞状PDF") + "\r\n");
  StationConfig config;
  ReadStationKeys(ini, {800, 600}, config);
  EXPECT_EQ(config.certificatePdfFolder, "賞状PDF");
}

TEST(KenteiConfig, ListPdfAndUsbFoldersAreUtf8PathsAndEmptyByDefault) {
  StationConfig config;
  ReadStationKeys(IniFile::Parse("[System]\r\n"), {800, 600}, config);
  EXPECT_TRUE(config.listPdfFolder.empty()) << "lists go to the printer";
  EXPECT_TRUE(config.usbOutputFolder.empty()) << "the mounted sticks are searched";
  IniFile ini = IniFile::Parse("[System]\r\nListPdfFolder=" + Utf8ToCp932("リストPDF") +
                               "\r\nUsbOutputFolder=/media/" + Utf8ToCp932("先生") + "\r\n");
  // Reads into the same configuration again, so the new folders must replace the empty ones of the
  // first read.
  ReadStationKeys(ini, {800, 600}, config);
  EXPECT_EQ(config.listPdfFolder, "リストPDF");
  EXPECT_EQ(config.usbOutputFolder, "/media/先生");
}

TEST(KenteiConfig, PresentationValuesAreClamped) {
  struct Case {
    std::string line;
    int speed, finishMs;
    double rate;
  } cases[] = {
      {"SpeedID=0\r\nImageFinishTime=12\r\nImageMoveRate=3", 1, 10000, 2.0},
      {"SpeedID=25\r\nImageFinishTime=0.25\r\nImageMoveRate=0.1", 20, 250, 0.5},
      {"SpeedID=fast\r\nImageFinishTime=soon\r\nImageMoveRate=x", 1, 500, 0.5},
      {"SpeedID=7\r\nImageFinishTime=-1\r\nImageMoveRate=1.5", 7, 0, 1.5},
  };
  // The finish time is given in seconds and kept in milliseconds: 0.25 becomes 250, 12 is cut to
  // 10000 and -1 is raised to 0. Speed stays within 1 to 20 and the rate within 0.5 to 2.0. A
  // value that is no number gives the default instead of a limit, so "soon" yields 500 and not 0.
  for (const auto& c : cases) {
    PresentationSettings p = Presentation(c.line);
    EXPECT_EQ(p.speedId, c.speed) << c.line;
    EXPECT_EQ(p.imageFinishMs, c.finishMs) << c.line;
    EXPECT_DOUBLE_EQ(p.imageMoveRate, c.rate) << c.line;
  }
  EXPECT_TRUE(Presentation("VoiceHiki=" + Utf8ToCp932("切り替え時")).minusVoiceOnSwitch);
  EXPECT_FALSE(Presentation("VoiceHiki=" + Utf8ToCp932("連続")).minusVoiceOnSwitch);
}

// Read as "%d" reads, as the other numbers of the file are.
TEST(KenteiConfig, SoundOffsetIsClampedAndZeroWhenNoNumber) {
  // Leading digits count, so 15ms gives 15, while ms has none and gives 0. Beyond 200 either way
  // the value is cut to the limit: 250 to 200, -999 to -200.
  const std::pair<const char*, int> cases[] = {{"", 0},
                                               {"SoundOffsetMs=40\r\n", 40},
                                               {"SoundOffsetMs=-35\r\n", -35},
                                               {"SoundOffsetMs=250\r\n", 200},
                                               {"SoundOffsetMs=-999\r\n", -200},
                                               {"SoundOffsetMs=15ms\r\n", 15},
                                               {"SoundOffsetMs=ms\r\n", 0}};
  for (const auto& [line, ms] : cases) {
    StationConfig config;
    ReadStationKeys(IniFile::Parse(std::string("[System]\r\n") + line), {800, 600}, config);
    EXPECT_EQ(config.soundOffsetMs, ms) << line;
  }
}

TEST(KenteiConfig, OnlyTheThreeKnownBodies) {
  for (const char* id : {"101", "302", "504"}) EXPECT_TRUE(BodyFromSystemId(id)) << id;
  // A single blank is the ID a station has when none is configured, so it must find no body. The
  // blank after 504 is not trimmed here, since that is the INI reader's work, and 5O4 has a letter
  // O in place of the zero.
  for (const char* id : {" ", "", "100", "504 ", "5O4"}) EXPECT_FALSE(BodyFromSystemId(id)) << id;
  // The body's name is held in Shift-JIS, so it is converted before the comparison.
  EXPECT_EQ(Cp932ToUtf8(BodyFromSystemId("302")->name), "ミルトア会");
  EXPECT_EQ(BodyFromSystemId("101")->letters, "VV");
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

TEST(KenteiConfig, TheLastPrinterIsKeptBesideTheOtherKeys) {
  test::TempDir dir;
  const std::string ini = dir.Write("KENTEICONFIG.ini", "[System]\r\nSystemKmod=1\r\n");
  EXPECT_EQ(ReadLastPrinter(ini), "");
  EXPECT_TRUE(RememberLastPrinter(ini, "Brother_HL-L2375DW"));
  EXPECT_EQ(ReadLastPrinter(ini), "Brother_HL-L2375DW");
  EXPECT_EQ(dir.Read("KENTEICONFIG.ini"),
            "[System]\r\nSystemKmod=1\r\nLastPrinter=Brother_HL-L2375DW\r\n");
  EXPECT_TRUE(RememberLastPrinter(ini, "事務所"));
  EXPECT_EQ(ReadLastPrinter(ini), "事務所");
  // A name the Shift-JIS file cannot hold is not kept.
  EXPECT_FALSE(RememberLastPrinter(ini, "Drucker-\xC3\xBC"));
  // The refused write leaves the former name in place, neither emptied nor cut short.
  EXPECT_EQ(ReadLastPrinter(ini), "事務所");
}

TEST(IniFileWrite, SetsTheKeyWhereTheProfileWriterWould) {
  const std::string file =
      "; station\r\n[Other]\r\nSystemPtype=9\r\n[system]\r\n SystemPtype = 0 "
      "\r\nDisplayMode=full\r\n";
  // The SystemPtype under [Other] comes first but must keep its 9. The search ignores case and
  // blanks, yet the line is rewritten in the caller's spelling, while the [system] header and the
  // other lines keep their bytes.
  EXPECT_EQ(SetIniValue(file, "System", "SystemPtype", "1"),
            "; station\r\n[Other]\r\nSystemPtype=9\r\n[system]\r\nSystemPtype=1\r\n"
            "DisplayMode=full\r\n");
  // Key missing: at the end of its section; section missing: added at the end.
  EXPECT_EQ(SetIniValue("[System]\r\nA=1\r\n[X]\r\nB=2", "System", "SystemPtype", "0"),
            "[System]\r\nA=1\r\nSystemPtype=0\r\n[X]\r\nB=2");
  // B=2 has no line end, so one is put in before the new section; otherwise the header would run
  // on from the value.
  EXPECT_EQ(SetIniValue("[X]\r\nB=2", "System", "SystemPtype", "0"),
            "[X]\r\nB=2\r\n[System]\r\nSystemPtype=0\r\n");
  EXPECT_EQ(SetIniValue("", "System", "SystemPtype", "1"), "[System]\r\nSystemPtype=1\r\n");
  const IniFile ini = IniFile::Parse(SetIniValue(file, "System", "SystemPtype", "1"));
  EXPECT_EQ(ini.Get("System", "SystemPtype", "?"), "1");
  EXPECT_EQ(ini.Get("Other", "SystemPtype", "?"), "9");
}

}  // namespace
}  // namespace kalvora
