#pragma once
// Components of the test-only scenes: just enough behaviour to exercise the engine by touch.
namespace playtest {

// Registers the components of the test-only scenes (Spinner, DragAround, TapCounter, ...).
void RegisterTestkitTypes();
// The pages and done marks of the Workshop's painting and foam stations.
void RegisterWorkshopKitTypes();
// The Workshop's gadget stations.
void RegisterWorkshopGadgetTypes();

}  // namespace playtest
