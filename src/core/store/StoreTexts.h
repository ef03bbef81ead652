#pragma once
// CP932 texts that the store writes into its files or matches in them.
namespace kalvora::store_text {

// Labels of the result-line fields.
inline constexpr const char* kDateTime = "\x93\xFA\x8E\x9E";     // 日時
inline constexpr const char* kGrade = "\x92\x69\x8B\x89";        // 段級
inline constexpr const char* kScore = "\x93\xBE\x93\x5F";        // 得点
inline constexpr const char* kPassMark = "\x8D\x87\x94\xDB";     // 合否
inline constexpr const char* kCertificate = "\x8F\xD8\x8F\x91";  // 証書

inline constexpr const char* kPass = "\x8D\x87\x8A\x69";    // 合格
inline constexpr const char* kIssued = "\x8D\xCF";          // 済
inline constexpr const char* kFullWidthBlank = "\x81\x40";  // "　"
inline constexpr const char* kBlank = " ";

// Scores that mark a registration line and a skip-grade line.
inline constexpr const char* kRegistrationScore = "CR0";
inline constexpr const char* kSkipGradeScore = "JP0";

}  // namespace kalvora::store_text
