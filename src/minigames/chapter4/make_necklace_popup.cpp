#include "minigames/chapter4/make_necklace_popup.h"

#include "minigames/chapter4/chapter4.h"

namespace minigames {

using namespace chapter4;

void MakeNecklacePopup::Describe(eng::Type<MakeNecklacePopup>& type) {
    type.Base<MakePopup>()
        .Field("animOndine", &MakeNecklacePopup::animOndine)
        .Handler("OnChangeNecklace", &MakeNecklacePopup::OnChangeNecklace)
        .Handler("OnChangeEarring", &MakeNecklacePopup::OnChangeEarring)
        .Handler("OnClickFinish", &MakeNecklacePopup::OnClickFinish);
}

// Step 1: both pages fill and the necklaces slide in.
Routine MakeNecklacePopup::FirstStep() {
    DressAsInScene(animOndine.get());
    SecondBarIconsLoad(Icons(), {{View::kNecklaces, 0, 1}, {View::kEarrings, 1, 1}});
    ShowBar();
    co_return;
}

void MakeNecklacePopup::OnChangeNecklace(Node* icon) { Choose(icon, "necklace1", 1); }
void MakeNecklacePopup::OnChangeEarring(Node* icon) { Choose(icon, "earrings1", 0); }

// Steps 2 and 4: a pick, shown at once on her; any number of them until the page is confirmed.
void MakeNecklacePopup::Choose(Node* icon, const char* slotName, int particle) {
    if (finishBtn) finishBtn->Activate(true);
    OnGoodffMusic();
    if (eng::Particles* sparkle = Par(particle)) sparkle->Play();
    PlayMagicLoop();
    const int n = ChoiceNumber(icon);
    if (n > 0) PopDisplay(animOndine.Checked()->Slot(slotName), n - 1);
}

// Steps 3 and 5: the necklaces confirmed bring the earrings; the earrings confirmed end the
// game. A confirm after that has no page to close.
void MakeNecklacePopup::OnClickFinish() {
    if (curNum >= 2) return;
    HideBar();
    if (curNum++ == 0) {
        Say("Vo/91-1");
        ShowBar();
        return;
    }
    ChangeOndine();
    Finish(1.1f, [] {
        if (auto* chapter = Chapter()) chapter->EndOfTool5();
    });
}

void MakeNecklacePopup::ChangeOndine() {
    auto* chapter = Chapter();
    if (!chapter || !chapter->animOndine || !animOndine) return;
    for (const char* name : {"necklace1", "earrings1"}) {
        eng::RigSlot* mine = animOndine->Slot(name);
        eng::RigSlot* hers = chapter->animOndine->Slot(name);
        if (mine && hers) hers->SetDisplayIndex(mine->displayIndex());
    }
}

}  // namespace minigames
