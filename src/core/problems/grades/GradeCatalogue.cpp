#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {
namespace {

// CP932 bytes of the grade texts, index 1 first; the last slot is the text of "no grade".
constexpr const char* kGradeNames[31] = {
    "\x82\x51\x82\x4F\x8B\x89",  // 1 ２０級
    "\x82\x50\x82\x58\x8B\x89",  // 2 １９級
    "\x82\x50\x82\x57\x8B\x89",  // 3 １８級
    "\x82\x50\x82\x56\x8B\x89",  // 4 １７級
    "\x82\x50\x82\x55\x8B\x89",  // 5 １６級
    "\x82\x50\x82\x54\x8B\x89",  // 6 １５級
    "\x82\x50\x82\x53\x8B\x89",  // 7 １４級
    "\x82\x50\x82\x52\x8B\x89",  // 8 １３級
    "\x82\x50\x82\x51\x8B\x89",  // 9 １２級
    "\x82\x50\x82\x50\x8B\x89",  // 10 １１級
    "\x82\x50\x82\x4F\x8B\x89",  // 11 １０級
    "\x82\x58\x8B\x89",  // 12 ９級
    "\x82\x57\x8B\x89",  // 13 ８級
    "\x82\x56\x8B\x89",  // 14 ７級
    "\x82\x55\x8B\x89",  // 15 ６級
    "\x82\x54\x8B\x89",  // 16 ５級
    "\x82\x53\x8B\x89",  // 17 ４級
    "\x82\x52\x8B\x89",  // 18 ３級
    "\x82\x51\x8B\x89",  // 19 ２級
    "\x82\x50\x8B\x89",  // 20 １級
    "\x8F\x89\x92\x69",  // 21 初段
    "\x93\xF1\x92\x69",  // 22 二段
    "\x8E\x4F\x92\x69",  // 23 三段
    "\x8E\x6C\x92\x69",  // 24 四段
    "\x8C\xDC\x92\x69",  // 25 五段
    "\x98\x5A\x92\x69",  // 26 六段
    "\x8E\xB5\x92\x69",  // 27 七段
    "\x94\xAA\x92\x69",  // 28 八段
    "\x8B\xE3\x92\x69",  // 29 九段
    "\x8F\x5C\x92\x69",  // 30 十段
    "\x92\x69\x8B\x89",  // 段級
};

}  // namespace

std::string GradeNameFromIndex(GradeIndex index) {
  if (index < kLowestGrade || index > kHighestGrade) return kGradeNames[30];
  return kGradeNames[index - 1];
}

GradeIndex GradeIndexFromName(const std::string& name) {
  for (GradeIndex g = kHighestGrade; g >= kLowestGrade; --g) {
    if (name == kGradeNames[g - 1]) return g;
  }
  return kNoGrade;
}

GradeIndex NextGrade(GradeIndex index, GradeIndex cap) { return index + 1 > cap ? cap : index + 1; }

const std::array<std::string, 30>& GradePickList() {
  static const std::array<std::string, 30> list = [] {
    std::array<std::string, 30> l;
    for (int i = 0; i < 30; ++i) l[i] = kGradeNames[29 - i];
    return l;
  }();
  return list;
}

}  // namespace kalvora
