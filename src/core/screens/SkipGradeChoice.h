#pragma once
// The grades a teacher may pick for one exam above a student's current grade.
#include <string>
#include <vector>

namespace kalvora {

// Highest first: the ten dan grades unless kyu-only, then the twenty kyu grades.
std::vector<std::string> SkipGradeRows(bool kyuOnly);

// Row of the grade text, -1 when it is not offered.
int SkipGradeRowOf(const std::vector<std::string>& rows, const std::string& grade);

// Only a row above the current grade's row (a higher grade) may be taken; a current
// grade that is not offered refuses every choice.
bool IsSkipChoiceAllowed(const std::vector<std::string>& rows, const std::string& currentGrade,
                         int selectedRow);

// "%sさん(%s生)は %s の受験"
std::string SkipGradeHeading(const std::string& name, const std::string& birthDate,
                             const std::string& grade);
// "指定した生徒は%sに挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。"
std::string SkipGradeRefusal(const std::string& currentGrade);

}  // namespace kalvora
