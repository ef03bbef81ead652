# Every part of the project that contributes to the demo station calls
# kalvora_demo_station_add(<target>) with a target that writes its files into
# ${KALVORA_DEMO_STATION}. The target `demo_station` depends on all of them.
define_property(GLOBAL PROPERTY KALVORA_DEMO_TARGETS
  BRIEF_DOCS "targets that fill the demo station" FULL_DOCS "see DemoStation.cmake")

function(kalvora_demo_station_add target)
  set_property(GLOBAL APPEND PROPERTY KALVORA_DEMO_TARGETS ${target})
endfunction()

function(kalvora_demo_station_finish)
  get_property(targets GLOBAL PROPERTY KALVORA_DEMO_TARGETS)
  add_custom_target(demo_station ALL)
  if(targets)
    add_dependencies(demo_station ${targets})
  endif()
endfunction()
