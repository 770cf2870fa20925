/*
 * Plays a timed sequence as coroutines: Show starts Display, which starts Entries, and Entries
 * walks displayStrings with soundIndex as its shared cursor, timing each pass by the length the
 * played voice reports. Skip does not cancel the running routine; it raises OnSkiped, empties both
 * events, and Entries notices at its next loop check. OnWake has to run first, because it looks up
 * the nodes the steps work on; a node it does not find stays null and its step is left out.
 */
#include "story/summary/summary_display_ui.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/widgets/ui_touch_scale.h"

namespace story {

namespace tw = eng::tween;
using framework::AudioManager;

namespace {
constexpr float kPage = 768;  // the strip moves one view's width an entry
}

void SummaryDisplayUI::Describe(eng::Type<SummaryDisplayUI>& type) {
    type.Field("OnFinished", &SummaryDisplayUI::OnFinished)
        .Field("OnSkiped", &SummaryDisplayUI::OnSkiped)
        .Field("startSoundPath", &SummaryDisplayUI::startSoundPath)
        .Field("soundPath", &SummaryDisplayUI::soundPath)
        .Field("typeSoundPath", &SummaryDisplayUI::typeSoundPath)
        .Field("displayStrings", &SummaryDisplayUI::displayStrings)
        .Handler("Show", &SummaryDisplayUI::Show)
        .Handler("Skip", &SummaryDisplayUI::Skip);
}

void SummaryDisplayUI::OnWake() {
    _maskImage = node()->Find("Mask");
    if (eng::Node* box = node()->Find("TextBG")) {
        _textBGImage = box->Get<eng::ui::Image>();
        _nextText = box->FindBelow<eng::ui::Text>(true);
        _nextDisplay = box->Find("Display");
    }
    eng::Node* skip = node()->Find("SkipNextBtn");
    if (!skip) return;
    _btnSkip = skip->Get<eng::ui::Image>();
    // Scale 0 hides the button without deactivating it, so Display can later grow it to 1.
    skip->SetLocalScale(eng::vec3(0));
    if (auto* touch = skip->Get<framework::UITouchScale>()) {
        touch->onTouchClick.RemoveAllListeners();
        // Held as a Ref, so the handler can tell whether the button still exists.
        eng::Ref<framework::UITouchScale> button = touch;
        touch->onTouchClick.Add(this, [this, button] {
            if (button) {
                button->onTouchClick.RemoveAllListeners();
                button->node()->Activate(false);
            }
            Skip();
        });
    }
}

void SummaryDisplayUI::Show() {
    if (_maskImage) _maskImage->Activate(true);
    StartRoutine(Display());
}

void SummaryDisplayUI::ShowText() { StartRoutine(Entries()); }

eng::Routine SummaryDisplayUI::Display() {
    co_await eng::Wait(0.5f);
    AudioManager::Instance()->PlaySoundEffect(startSoundPath, 1, 0);
    co_await eng::Wait(3);
    // Started, not awaited: the entries run on while this routine counts the last 1.5 s (0.5 + 3 +
    // 1.5 = 5 s after Show).
    StartRoutine(Entries());
    co_await eng::Wait(1.5f);
    if (_btnSkip) tw::Scale(_btnSkip->node(), 1.0f, 1).Eased(tw::Ease::OutBack);
}

eng::Routine SummaryDisplayUI::Entries() {
    // A Skip with nobody on OnSkiped leaves m_ended false; the emptied OnFinished is then what
    // ends this loop.
    while (soundIndex < static_cast<int>(displayStrings.size()) && OnFinished.HasListeners() && !m_ended) {
        _currentSoundName = soundPath + std::to_string(soundIndex + 1);
        eng::LogInfo("{}", _currentSoundName);
        float length = framework::AudioHelper::Instance()->PlaySoundEffect(_currentSoundName, 1, 0);
        if (soundIndex == 0) {
            if (_textBGImage) _textBGImage->node()->Activate(true);
            AudioManager::Instance()->PlayMusic(typeSoundPath, 1, true, false);
        }
        const std::string& words = displayStrings[static_cast<size_t>(soundIndex)];
        eng::Trace("text", words);
        if (_nextText) {
            tw::StopAll(_nextText.get());
            _nextText->text.clear();
            _nextText->richText = true;
            // Typing ends 0.2 s before the voice: 2 s of voice gives 1.8 s. A voice shorter than
            // 0.2 s would give a negative time, hence the floor at 0.
            tw::Type(_nextText.get(), words, std::max(0.0f, length - 0.2f));
        }
        // The move is relative, so slides add up. It takes 0.7 s and the wait below at least 0.8
        // s, so one slide is over before the next starts.
        if (_nextDisplay) tw::AnchorPosX(_nextDisplay.get(), -kPage, 0.7f).ByAmount();
        ++soundIndex;
        co_await eng::Wait(length + 0.8f);
    }
    AudioManager::Instance()->StopMusicByPath(typeSoundPath);
    // An empty displayStrings comes straight here and finishes at once.
    if (OnFinished.HasListeners() && !m_ended) {
        m_ended = true;
        OnFinished.Invoke();
    }
}

void SummaryDisplayUI::Skip() {
    AudioManager::Instance()->StopMusicByPath(typeSoundPath);
    AudioManager::Instance()->StopSoundEffect(_currentSoundName);
    if (!m_ended && OnSkiped.HasListeners()) {
        // Set before Invoke, so a listener that calls Skip again cannot raise the event twice.
        m_ended = true;
        OnSkiped.Invoke();
    }
    ClearEvents();
}

void SummaryDisplayUI::ClearEvents() {
    OnFinished.RemoveAllListeners();
    OnFinished.persistent.clear();
    OnSkiped.RemoveAllListeners();
    OnSkiped.persistent.clear();
}

// The action is taken by value because the coroutine must own it across the wait; an empty one is
// allowed.
eng::Routine SummaryDisplayUI::DelayCall(float seconds, std::function<void()> action) {
    co_await eng::Wait(seconds);
    if (action) action();
}

}  // namespace story
