#pragma once
// UTF-8 literals in the print tests become the station's CP932 bytes here.
#include <string>

#include "core/text/Cp932.h"

namespace kalvora::test {

inline std::string Sj(const std::string& utf8) {
  return Utf8ToCp932(utf8);
}

}  // namespace kalvora::test
