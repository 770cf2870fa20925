#pragma once
// The test-only chapter "Workshop": its page and its view, which run a station for each kind of
// tool (tests/scenes/scenes/Workshop.yaml).
namespace playtest {

void RegisterWorkshopTypes();
// The view's ear for the popups that report when they end (workshop_reports.cpp).
void RegisterWorkshopReports();

}  // namespace playtest
