#pragma once
// The test-only chapter "Workshop": its page and its view, which run a station for each kind of
// tool (tests/scenes/scenes/Workshop.yaml).
namespace playtest {

void RegisterWorkshopTypes();

}  // namespace playtest
