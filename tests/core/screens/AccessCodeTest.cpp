/*
 * Checks the hash functions against known results, then the access code records, then the setting
 * that keeps such a record. MakeAccessCodeRecord turns a code into text with a tag, a count, the
 * salt in hex and a hash, and AccessCodeMatches tests a typed code against it. CheckAccessCode and
 * ChangeAccessCode do the same on a SettingsStore, which has to be loaded first. The code itself
 * must not appear in the record or in the settings text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app/SettingsStore.h"
#include "core/screens/AccessCode.h"
#include "core/screens/Sha256.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

// Writes two lower-case digits per byte, high half first, to match the way the expected values are
// spelled.
std::string Hex(const Sha256Digest& d) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t b : d) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

TEST(Sha256, KnownVectors) {
  EXPECT_EQ(Hex(Sha256Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256Of("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the padding needs a second block.
  EXPECT_EQ(Hex(Sha256Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Hex(HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
            "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST(Sha256, Pbkdf2Vectors) {
  // One round is a single HMAC over the salt and block number. The 4096 rounds below also test the
  // chaining and XOR of the later ones.
  EXPECT_EQ(Hex(Pbkdf2Sha256("password", "salt", 1)),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  EXPECT_EQ(Hex(Pbkdf2Sha256("password", "salt", 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(AccessCode, OnlyTheExactFourCharacterCodeMatches) {
  std::string record = MakeAccessCodeRecord("ab1$");
  EXPECT_TRUE(IsAccessCodeRecord(record));
  EXPECT_EQ(record.find("ab1$"), std::string::npos);  // never in the clear
  EXPECT_TRUE(AccessCodeMatches(record, "ab1$"));
  // The wrong codes are a prefix, one character too many, another case, another last character,
  // nothing, and the code twice over.
  for (const char* wrong : {"ab1", "ab1$x", "Ab1$", "ab1%", "", "ab1$ab1$"}) {
    EXPECT_FALSE(AccessCodeMatches(record, wrong)) << wrong;
  }
}

TEST(AccessCode, ARecordOfThreeOrFiveCharactersNeverGrantsAccess) {
  // Even a record made from a badly sized code (an edited file) lets nobody in.
  EXPECT_FALSE(AccessCodeMatches(MakeAccessCodeRecord("abc"), "abc"));
  // MakeAccessCodeRecord accepts a code of any length. The size is enforced when matching, so even
  // the identical text is refused.
  EXPECT_FALSE(AccessCodeMatches(MakeAccessCodeRecord("abcde"), "abcde"));
}

TEST(AccessCode, SaltMakesEqualCodesDifferentRecords) {
  // Without a salt argument each call uses a salt of its own, so equal codes cannot be recognised
  // by comparing records.
  std::string a = MakeAccessCodeRecord("1234");
  std::string b = MakeAccessCodeRecord("1234");
  EXPECT_NE(a, b);
  EXPECT_TRUE(AccessCodeMatches(a, "1234"));
  EXPECT_TRUE(AccessCodeMatches(b, "1234"));
  // A fixed salt gives a reproducible record.
  EXPECT_EQ(MakeAccessCodeRecord("1234", "salt", 2), MakeAccessCodeRecord("1234", "salt", 2));
  // 73616c74 is "salt" in hex and 2 is the count passed in. Searching backwards from position 0
  // makes this a test of the prefix.
  EXPECT_EQ(MakeAccessCodeRecord("1234", "salt", 2).rfind("P1$2$73616c74$", 0), 0u);
}

TEST(AccessCode, DamagedRecordsRefuseEveryCode) {
  std::string good = MakeAccessCodeRecord("0000", "salt", 3);
  ASSERT_TRUE(AccessCodeMatches(good, "0000"));
  // Two hex digits less, which is one byte of the hash.
  std::string truncatedHash = good.substr(0, good.size() - 2);
  std::string badTag = "X" + good.substr(1);
  // Only lower-case hex counts as well formed, so a capital F in the last place spoils the record.
  std::string upperHex = good.substr(0, good.size() - 1) + "F";
  // The last three keep the good salt and hash and change only the count, to zero, far too large
  // and negative. The plain code "0000" is no record either, so a code stored in the clear opens
  // nothing.
  for (const std::string& bad :
       {std::string(), std::string("0000"), truncatedHash, badTag, upperHex,
        std::string("P1$0$73616c74$") + good.substr(good.rfind('$') + 1),
        std::string("P1$99999999$73616c74$") + good.substr(good.rfind('$') + 1),
        std::string("P1$-3$73616c74$") + good.substr(good.rfind('$') + 1)}) {
    EXPECT_FALSE(IsAccessCodeRecord(bad)) << bad;
    EXPECT_FALSE(AccessCodeMatches(bad, "0000")) << bad;
  }
}

TEST(AccessCode, WellFormedCodesArePrintableAscii) {
  // Space and "~" are the two ends of the printable range, so both limits are covered.
  EXPECT_TRUE(IsWellFormedAccessCode("a Z~"));
  EXPECT_TRUE(IsWellFormedAccessCode(kDefaultAccessCode));
  EXPECT_FALSE(IsWellFormedAccessCode("ab\tc"));
  // These are four bytes, so the length alone would not refuse them.
  EXPECT_FALSE(IsWellFormedAccessCode("\x82\x50\x82\x51"));  // two full-width digits
}

TEST(AccessCodeSetting, DefaultIsStoredHashedAndCanBeChanged) {
  test::TempDir dir;
  std::string file = dir.Path("Registration.dat");
  {
    // The inner block ends the first store before the file is loaded again. The second store can
    // then know only what Save wrote.
    SettingsStore settings;
    ASSERT_EQ(settings.Load(file), 0);
    // The folder starts out empty, yet after this call the store holds a hashed record for the
    // default code.
    EXPECT_FALSE(CheckAccessCode(settings, "1234"));
    std::string record;
    ASSERT_EQ(settings.Get(kSettingsSection, kAccessCodeKey, record), 0);
    EXPECT_TRUE(IsAccessCodeRecord(record));
    EXPECT_TRUE(CheckAccessCode(settings, kDefaultAccessCode));

    // A refused change must leave the old code in force.
    EXPECT_FALSE(ChangeAccessCode(settings, "12345"));
    EXPECT_FALSE(ChangeAccessCode(settings, "123"));
    EXPECT_TRUE(CheckAccessCode(settings, kDefaultAccessCode));
    EXPECT_TRUE(ChangeAccessCode(settings, "k9#z"));
    EXPECT_FALSE(CheckAccessCode(settings, kDefaultAccessCode));
    ASSERT_EQ(settings.Save(), 0);
  }
  SettingsStore reloaded;
  ASSERT_EQ(reloaded.Load(file), 0);
  EXPECT_TRUE(CheckAccessCode(reloaded, "k9#z"));
  EXPECT_EQ(reloaded.text().find("k9#z"), std::string::npos);
}

TEST(AccessCodeSetting, DamagedSettingIsNotReplacedByTheDefault) {
  test::TempDir dir;
  SettingsStore settings;
  ASSERT_EQ(settings.Load(dir.Path("Registration.dat")), 0);
  // The default fills in only for a setting that is absent. If it also replaced an unreadable one,
  // damaging the entry would bring the default code back.
  settings.Set(kSettingsSection, kAccessCodeKey, "garbage");
  EXPECT_FALSE(CheckAccessCode(settings, kDefaultAccessCode));
  std::string record;
  settings.Get(kSettingsSection, kAccessCodeKey, record);
  EXPECT_EQ(record, "garbage");
}

}  // namespace
}  // namespace kalvora
