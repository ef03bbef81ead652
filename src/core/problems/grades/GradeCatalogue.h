#pragma once
// Room core/problems/grades: the grade catalogue and ExamSpec, what one
// grade's test is. The lowest room: it includes no other room of problems.
//
// The thirty grades: ２０級 (1) up to １級 (20), 初段 (21) up to 十段 (30).
// Grade texts are CP932 bytes and compared byte for byte.
#include <array>
#include <string>

namespace kalvora {

using GradeIndex = int;

constexpr GradeIndex kNoGrade = 0;
constexpr GradeIndex kLowestGrade = 1;
constexpr GradeIndex kHighestKyuGrade = 20;  // １級
constexpr GradeIndex kFirstDanGrade = 21;    // 初段
constexpr GradeIndex kHighestGrade = 30;     // 十段
constexpr int kPointsPerCorrectAnswer = 10;

// CP932 text of a grade; "段級" for any index outside 1..30.
std::string GradeNameFromIndex(GradeIndex index);

// The index whose text equals the given text exactly, else 0.
GradeIndex GradeIndexFromName(const std::string& name);

// index + 1, or the cap when that would exceed it.
GradeIndex NextGrade(GradeIndex index, GradeIndex cap);

inline bool IsPass(int correctAnswers, int passMark) { return correctAnswers >= passMark; }
inline int ScoreFor(int correctAnswers) { return correctAnswers * kPointsPerCorrectAnswer; }
inline bool IsKyuGrade(GradeIndex g) { return g >= kLowestGrade && g <= kHighestKyuGrade; }
inline bool IsDanGrade(GradeIndex g) { return g >= kFirstDanGrade && g <= kHighestGrade; }

// The thirty grade texts in pick-list order, from "十段" down to "２０級".
const std::array<std::string, 30>& GradePickList();

}  // namespace kalvora
