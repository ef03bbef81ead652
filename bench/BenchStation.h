#pragma once
// The configuration, school settings and context that the teacher screens get,
// over a school fixture's folder and store.
#include "SchoolFixture.h"
#include "core/app/FrameSettings.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"

namespace kalvora::bench {

struct BenchStation {
  explicit BenchStation(SchoolFixture& school) {
    config.dataRoot = school.Root();
    config.body = *BodyFromSystemId("504");
    settings.schoolName = Utf8ToCp932("コルベナ珠算教室");
    settings.schoolNumber = "0123";
    context.config = &config;
    context.settings = &settings;
    context.store = &school.Store();
  }
  BenchStation(const BenchStation&) = delete;
  BenchStation& operator=(const BenchStation&) = delete;

  StationConfig config;
  FrameSettings settings;
  StationContext context;
};

}  // namespace kalvora::bench
