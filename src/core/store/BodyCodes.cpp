/*
 * Maps a SystemID to its certification body and back, with BodyFromSystemId as the single table
 * for both directions.
 */
#include "core/store/BodyCodes.h"

namespace kalvora {

std::optional<BodyCodes> BodyFromSystemId(const std::string& systemId) {
  if (systemId == "101") return BodyCodes{1, "\x83\x54\x83\x94\x83\x42\x83\x6C\x89\xEF", "V", "VV"};  // サヴィネ会
  if (systemId == "302") return BodyCodes{2, "\x83\x7E\x83\x8B\x83\x67\x83\x41\x89\xEF", "M", "MM"};  // ミルトア会
  if (systemId == "504") return BodyCodes{3, "\x83\x52\x83\x8B\x83\x78\x83\x69\x89\xEF", "K", "KK"};  // コルベナ会
  return std::nullopt;
}

std::string SystemIdOf(const BodyCodes& body) {
  // Every id listed here must be known to BodyFromSystemId, whose result is dereferenced without a
  // test.
  for (const char* id : {"101", "302", "504"}) {
    if (BodyFromSystemId(id)->number == body.number) return id;
  }
  return {};
}

}  // namespace kalvora
