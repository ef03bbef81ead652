#pragma once
// The certification body the station serves; its codes appear in data file names.
#include <optional>
#include <string>

namespace kalvora {

struct BodyCodes {
  int number = 0;       // 1..3; 0 = none
  std::string name;     // CP932, at most 32 bytes
  std::string letter;   // one-letter code: "V", "M", "K"
  std::string letters;  // two-letter code: "VV", "MM", "KK"
};

// "101" サヴィネ会, "302" ミルトア会, "504" コルベナ会; any other value: none.
std::optional<BodyCodes> BodyFromSystemId(const std::string& systemId);

// The SystemID that chooses the body ("101", "302", "504"); empty for none.
std::string SystemIdOf(const BodyCodes& body);

}  // namespace kalvora
