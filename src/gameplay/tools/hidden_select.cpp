/*
 * Runs the search on two lists matched by position, the icons and the objects still hidden.
 * OnFirstFrame fills both; OnClick turns a tapped object into an index, and ClickDone plays the
 * find, erases that index from the lists and refreshes the counter. Once the object list is empty,
 * ClickDone raises OnAllFinished and dismisses the panel. The hint button keeps its rest state in
 * its own takesTouches flag, which a press clears and OnFrame sets again.
 */
#include "gameplay/tools/hidden_select.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/game_page_manager.h"
#include "framework/widgets/scene_parts.h"
#include "framework/widgets/ui_touch_scale.h"

namespace gameplay {

namespace {
// Without an audio manager the sound is dropped, so callers need no check of their own.
void Play(const char* path) {
    if (auto* audio = framework::AudioManager::Instance()) audio->PlaySoundEffect(path, 1, 0);
}
}  // namespace

void HiddenContent::Describe(eng::Type<HiddenContent>& type) {
    type.Field("hiddenContent", &HiddenContent::hiddenContent);
}

void HiddenSelectUI::Describe(eng::Type<HiddenSelectUI>& type) {
    type.Field("btnPrompt", &HiddenSelectUI::btnPrompt)
        .Field("promptInterval", &HiddenSelectUI::promptInterval)
        .Field("hiddContent", &HiddenSelectUI::hiddContent)
        .Field("targetHiddContent", &HiddenSelectUI::targetHiddContent)
        .Field("hintParticle", &HiddenSelectUI::hintParticle)
        .Field("countText", &HiddenSelectUI::countText)
        .Field("totalText", &HiddenSelectUI::totalText)
        .Field("OnAllFinished", &HiddenSelectUI::OnAllFinished)
        .Handler("OnDown", &HiddenSelectUI::OnDown)
        .Handler("OnUp", &HiddenSelectUI::OnUp)
        .Handler("OnClick", &HiddenSelectUI::OnClick)
        .Handler("OnClickNone", &HiddenSelectUI::OnClickNone)
        .Handler("OnPromptClick", &HiddenSelectUI::OnPromptClick);
}

void HiddenSelectUI::OnFirstFrame() {
    if (btnPrompt)
        if (auto* press = btnPrompt->Get<framework::UITouchScale>())
            press->onTouchClick.Add(this, &HiddenSelectUI::OnPromptClick);
    hiddContentList.clear();
    // Icons and objects are paired by index alone, so the children here must stand in the same
    // order as the hidden objects.
    if (hiddContent)
        for (auto& icon : hiddContent->children()) hiddContentList.emplace_back(icon.get());
    targetHiddContentList.clear();
    if (targetHiddContent) {
        // An explicit HiddenContent list takes precedence over the children, and the same test in
        // OnClick decides how the index of a tapped object is found.
        if (auto* listed = targetHiddContent->Get<HiddenContent>())
            targetHiddContentList = listed->hiddenContent;
        else
            for (auto& each : targetHiddContent->children()) targetHiddContentList.emplace_back(each.get());
    }
    // Fixed here for the whole game: ShowCount subtracts the shrinking list from it, so 5 in all
    // with 3 left shows 2 found.
    _totalCount = static_cast<int>(targetHiddContentList.size());
    if (totalText) totalText->text = std::to_string(_totalCount);
}

void HiddenSelectUI::OnClick(framework::TouchEvent* touch) {
    eng::Node* tapped = touch ? touch->pointerOnObject.get() : nullptr;
    auto it = std::find(targetHiddContentList.begin(), targetHiddContentList.end(), eng::Ref<eng::Node>(tapped));
    // A found object has left the list, so a tap on it while it still pops away ends here and is
    // not counted.
    if (!tapped || it == targetHiddContentList.end()) return;
    eng::LogInfo("OnClick {}", tapped->name());
    int index = static_cast<int>(it - targetHiddContentList.begin());
    if (!targetHiddContent || !targetHiddContent->Get<HiddenContent>()) {
        // Its own place among its siblings, not that of the first of its name: found objects
        // leave the parent, so the place of each one left is its place in the list.
        index = tapped->siblingIndex();
        if (auto* collider = tapped->Get<eng::Collider>()) eng::Destroy(collider);
        // Must follow the reading of siblingIndex. With A, B and C hidden and B tapped, the index
        // is 1; once B is detached C moves to place 1, just as it does in the list when ClickDone
        // erases B.
        tapped->SetParent(nullptr);
    }
    ClickDone(index);
    Play("Sounds/LV5/correct");
    if (auto* page = framework::GamePageManager::gamePageInstance.get()) page->PlayRandomSoundImmediately();
}

void HiddenSelectUI::OnClickNone(framework::TouchEvent*) { Play("Sounds/LV5/wrong"); }

void HiddenSelectUI::ClickDone(int index) {
    // An index outside the object list is dropped before anything is played or counted.
    if (index < 0 || index >= static_cast<int>(targetHiddContentList.size())) return;
    // There may be fewer icons than objects: an object without an icon lights nothing but still
    // counts as found.
    if (index < static_cast<int>(hiddContentList.size()) && hiddContentList[index])
        if (eng::Node* mark = hiddContentList[index]->child(0)) eng::tween::Scale(mark, 1.0f, 0.5f);
    if (eng::Node* object = targetHiddContentList[index].get()) {
        if (auto* frames = object->Get<framework::DisplaySpriteFrames>())
            frames->changeDisplayWithIndex(frames->displayIndex + 1);
        eng::tween::LocalMove(object, {0, 0, -2}, 0.1f).ByAmount();
        eng::tween::LocalRotate(object, eng::vec3(0, 0, 360), 0.5f, eng::tween::RotateMode::Beyond).ByAmount();
        // The pop takes three steps of 0.25 s and destroys the object after 0.75 s, by which time
        // the 0.5 s turn has ended.
        PromptAnimation(object, true);
    }
    // The same index goes from both lists, so the pairs behind it move up together; erasing from
    // one alone would make later finds light the wrong icon.
    if (index < static_cast<int>(hiddContentList.size())) hiddContentList.erase(hiddContentList.begin() + index);
    targetHiddContentList.erase(targetHiddContentList.begin() + index);
    ShowCount();
    if (auto* page = framework::GamePageManager::gamePageInstance.get()) page->HideFingerTip();
    if (targetHiddContentList.empty()) {
        // Listeners are called first; the panel then waits a second before it slides away.
        if (OnAllFinished.HasListeners()) OnAllFinished.Invoke();
        Dismiss(1);
    }
}

void HiddenSelectUI::ShowCount() {
    if (countText) countText->text = std::to_string(_totalCount - static_cast<int>(targetHiddContentList.size()));
    if (totalText) totalText->text = std::to_string(_totalCount);
}

void HiddenSelectUI::PromptAnimation(eng::Node* target, bool disable) {
    if (!target) return;
    auto pop = eng::tween::Sequence::Make(target);
    pop.Add(eng::tween::Scale(target, 1.2f, 0.25f)).Add(eng::tween::Scale(target, 1.0f, 0.25f));
    if (disable) {
        // The sequence ends later than this call, so it holds a reference it can test instead of
        // the bare pointer, in case the object has gone by then.
        eng::Ref<eng::Node> gone(target);
        pop.Add(eng::tween::Scale(target, 0.0f, 0.25f)).AddCall([gone] {
            if (gone) eng::Destroy(gone.get());
        });
    }
    if (hintParticle) {
        eng::vec3 at = target->position();
        // The sparkle takes the target's x and y but keeps its own z, so its depth in the scene
        // does not change.
        at.z = hintParticle->node()->position().z;
        hintParticle->node()->SetPosition(at);
        hintParticle->Play();
    }
}

void HiddenSelectUI::SetPromptReady(bool ready) {
    if (!btnPrompt) return;
    // This flag is what PromptReady() reads; the colour only shows the state to the player.
    btnPrompt->takesTouches = ready;
    btnPrompt->color = ready ? eng::Color::White() : eng::Color{0.55f, 0.55f, 0.55f, 1};
}

void HiddenSelectUI::OnPromptClick() {
    if (!PromptReady()) return;
    // Locked before the hint plays, so another press is ignored until OnFrame has counted out the
    // interval.
    SetPromptReady(false);
    Play("Sounds/LV5/hint");
    OnPrompt();
}

void HiddenSelectUI::OnPrompt() {
    std::vector<eng::Node*> left;
    // References that have become empty are left out, so the random pick falls on an object that
    // still exists.
    for (auto& each : targetHiddContentList)
        if (each) left.push_back(each.get());
    if (left.empty()) return;
    PromptAnimation(left[world().random().Range(0, static_cast<int>(left.size()))], false);
}

void HiddenSelectUI::OnFrame() {
    // Time gathers only while the button rests. At the default interval of 5 it returns on the
    // first frame past five seconds, and the count is reset for the next rest.
    if (!btnPrompt || PromptReady()) return;
    _promptTimeDelta += world().time().frameStep();
    if (_promptTimeDelta > promptInterval) {
        SetPromptReady(true);
        _promptTimeDelta = 0;
    }
}

// The sound plays at once, while the slide waits for the delay. The slide is relative, 450 down
// from wherever the panel stands, and the panel is destroyed only when it ends.
void HiddenSelectUI::Dismiss(float delay) {
    Play("UI/button_common");
    eng::Node* panel = node();
    eng::Ref<eng::Node> self(panel);
    eng::tween::AnchorPosY(panel, -450, 0.4f).ByAmount().After(delay).Eased(eng::tween::Ease::InBack).Done([self] {
        if (self) eng::Destroy(self.get());
    });
}

}  // namespace gameplay
