// What the Workshop's view hears of the popups that report to the page when they end: the
// jigsaw's three variants and the decoration popup (its key "Decorate"). Each says so on the
// trace ("text Workshop: ..."), which the walkthroughs wait for. It stands on the view's node
// beside the view, so that a message by name to the view reaches it.
#include <string>

#include "engine/base/trace.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "playtest/workshop.h"

namespace playtest {

namespace {

class WorkshopReports final : public eng::Component {
public:
    static void Describe(eng::Type<WorkshopReports>& type) {
        type.Handler("OnJigsawBoneDone", &WorkshopReports::OnJigsawBoneDone)
            .Handler("OnJigsawBoxDone", &WorkshopReports::OnJigsawBoxDone)
            .Handler("OnJigsawNecklaceDone", &WorkshopReports::OnJigsawNecklaceDone)
            .Handler("OnDecorateDone", &WorkshopReports::OnDecorateDone);
    }
    void OnJigsawBoneDone() { Say("the Moonpearl jigsaw is done"); }
    void OnJigsawBoxDone() { Say("the music box jigsaw is done"); }
    void OnJigsawNecklaceDone() { Say("the necklace jigsaw is done"); }
    void OnDecorateDone() { Say("the decoration is done"); }

private:
    static void Say(const std::string& what) { eng::Trace("text", "Workshop: " + what); }
};

}  // namespace

void RegisterWorkshopReports() { eng::TypeRegistry::Instance().Add<WorkshopReports>("WorkshopReports"); }

}  // namespace playtest
