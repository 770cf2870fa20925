/*
 * Drives a talk panel with two mirrored sides. ShowLeft and ShowRight both end in Show, which sets
 * the parts at their starting places and leaves the tweens and the voice to a callback that
 * LoadSpriteAndReplace runs once the picture fetch is over. m_currPersion decides whether the
 * parts start anew or carry on. The component's enabled flag is the gate for clicks: OnClickNext
 * and Hide close it, Show and Reset open it. The next button is not part of Show; ShowNextBtn
 * brings it up separately.
 */
#include "story/talk/talk_ui_controller.h"

#include "engine/tween/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/resources/images.h"

namespace story {

using eng::tween::Ease;

namespace {
void Play(const char* path) {
    if (auto* audio = framework::AudioManager::Instance()) audio->PlaySoundEffect(path, 1, 0);
}
}  // namespace

void TalkUIController::Describe(eng::Type<TalkUIController>& type) {
    type.Field("leftBg", &TalkUIController::leftBg)
        .Field("rightTxt", &TalkUIController::rightTxt)
        .Field("leftIcon", &TalkUIController::leftIcon)
        .Field("rightBg", &TalkUIController::rightBg)
        .Field("leftTxt", &TalkUIController::leftTxt)
        .Field("rightIcon", &TalkUIController::rightIcon)
        .Field("btnNext", &TalkUIController::btnNext)
        .Handler("OnClickNext", &TalkUIController::OnClickNext)
        .Handler("ShowNextBtn", &TalkUIController::ShowNextBtn)
        .Handler("Hide", &TalkUIController::Hide)
        .Handler("Reset", &TalkUIController::Reset)
        .Handler("StopSound", &TalkUIController::StopSound);
}

std::vector<eng::Node*> TalkUIController::Parts() const {
    std::vector<eng::Node*> out;
    // Unassigned parts are left out here, so Reset can use the pointers without a check.
    for (const auto* part : {&leftBg, &rightTxt, &leftIcon, &rightBg, &leftTxt, &rightIcon, &btnNext})
        if (*part) out.push_back(part->get());
    return out;
}

void TalkUIController::OnWake() {
    // Read before ShowNextBtn first sets the scale to 0; that method grows the button back to this
    // value.
    if (btnNext) m_btnNextSc = btnNext->localScale().x;
    Reset();
}

void TalkUIController::Reset() {
    SetEnabled(true);
    for (eng::Node* part : Parts()) {
        // Hide's slides end by deactivating their part. Stopped here, a leftover slide cannot
        // switch off a part that the next Show has just brought back.
        eng::tween::StopAll(part);
        part->Activate(false);
    }
    m_currPersion = Person::None;
}

void TalkUIController::ShowLeft(const std::string& infoUrl, const std::string& soundUrl, bool showIcon) {
    Show(Person::Left, infoUrl, soundUrl, showIcon);
}

void TalkUIController::ShowRight(const std::string& infoUrl, const std::string& soundUrl, bool showIcon) {
    Show(Person::Right, infoUrl, soundUrl, showIcon);
}

void TalkUIController::Show(Person who, const std::string& infoUrl, const std::string& soundUrl, bool showIcon) {
    const bool left = who == Person::Left;
    m_currentSound = soundUrl;
    // After Reset or Hide the person is None, so the same speaker coming back also counts as
    // fresh.
    const bool fresh = m_currPersion != who;
    if (fresh) Reset();
    // Each show takes the clicks again, also a speaker who goes on after the next button.
    SetEnabled(true);
    eng::Ref<eng::Node> bubble = left ? leftBg : rightBg;
    eng::Ref<eng::Node> text = left ? rightTxt : leftTxt;
    eng::Ref<eng::Node> icon = left ? leftIcon : rightIcon;
    // For the left speaker the text moves from 600 to 307 and the icon from -480 to -238; for the
    // right one the signs are swapped.
    const float side = left ? 1.0f : -1.0f;  // the text stands on the far side, the icon on the near
    const eng::vec3 bubbleShown = left ? eng::vec3(1) : eng::vec3(-1, 1, 1);
    if (bubble) {
        bubble->Activate(true);
        if (fresh) bubble->SetLocalScale(eng::vec3(0));
    }
    if (text) {
        text->Activate(true);
        if (fresh) text->SetAnchorOffset({side * kTextHidden, text->anchorOffset().y});
    }
    if (showIcon && icon) {
        icon->Activate(true);
        if (fresh) icon->SetAnchorOffset({-side * kIconFrom, icon->anchorOffset().y});
    }
    if (fresh) Play("UI/pop_up_open");
    eng::Ref<eng::ui::Image> picture;
    if (bubble && bubble->child(0)) picture = bubble->child(0)->Get<eng::ui::Image>();
    // Captures copies, because the fetch can end after Show has returned and its reference
    // parameters are gone. It ignores the texture, so bubble, text and voice come also when the
    // fetch gave nothing.
    auto arrived = [=](std::shared_ptr<eng::Texture>) {
        if (bubble) eng::tween::Scale(bubble.get(), bubbleShown, 0.5f).Eased(Ease::OutBack);
        // The 0.5 s delay is the bubble's growing time: text and icon start when the bubble is
        // full and stand still at 0.8 s.
        if (text) eng::tween::AnchorPosX(text.get(), side * kTextShown, 0.3f).After(0.5f).Eased(Ease::OutBack);
        if (showIcon && icon)
            eng::tween::AnchorPosX(icon.get(), -side * kIconShown, 0.3f).After(0.5f).Eased(Ease::OutBack);
        // The voice goes out as music, which is why StopSound stops it by its path through
        // StopMusicByPath.
        if (!soundUrl.empty())
            if (auto* audio = framework::AudioManager::Instance()) audio->PlayMusic(soundUrl, 1, false, false);
    };
    StartRoutine(LoadSpriteAndReplace(infoUrl, picture, arrived));
    m_currPersion = who;
}

void TalkUIController::ShowNextBtn() {
    if (!btnNext) return;
    eng::Node* button = btnNext.get();
    button->Activate(true);
    // Ends the endless pulse of an earlier call, which would otherwise work against the new
    // growth.
    eng::tween::StopAll(button);
    button->SetLocalScale(eng::vec3(0));
    const float rest = m_btnNextSc;
    eng::Ref<eng::Node> held(button);
    // The pulse starts only when the growth is done, since both tween the scale. With a rest scale
    // of 1 it swings between 1 and 1.2, one second each way.
    eng::tween::Scale(button, rest, 0.5f).Eased(Ease::OutBack).Done([held, rest] {
        if (held) eng::tween::Scale(held.get(), rest * 1.2f, 1.0f).Repeat(-1, eng::tween::RepeatMode::Mirror);
    });
}

void TalkUIController::OnClickNext() {
    if (!enabled()) return;
    if (btnNext) {
        eng::tween::StopAll(btnNext.get());
        btnNext->Activate(false);
    }
    // Once: the next show, which the callback may start, takes the clicks again.
    auto next = std::move(onNext);
    // A moved-from std::function has an unspecified value, so it is emptied by hand. Doing this
    // before the call also keeps a new onNext that the callback sets.
    onNext = nullptr;
    // Must come before the call: afterwards it would close the gate that a Show inside the
    // callback has just opened.
    SetEnabled(false);
    if (next) next();
}

void TalkUIController::Hide() {
    SetEnabled(false);
    auto slideOut = [](const eng::Ref<eng::Node>& part, float x) {
        // A part that is not on screen needs no slide, so the silent side is passed over.
        if (!part || !part->activeItself()) return;
        eng::Ref<eng::Node> held = part;
        eng::tween::AnchorPosX(part.get(), x, 0.3f).Eased(Ease::InBack).Done([held] {
            if (held) held->Activate(false);
        });
    };
    slideOut(rightTxt, kTextHidden);
    slideOut(leftTxt, -kTextHidden);
    slideOut(rightIcon, kIconGone);
    slideOut(leftIcon, -kIconGone);
    for (const auto* bubble : {&leftBg, &rightBg}) {
        if (!*bubble || !(*bubble)->activeItself()) continue;
        Play("UI/pop_up_close");
        // The bubble shrinks to 0 but stays active; the Reset of the next fresh Show deactivates
        // it.
        eng::tween::Scale(bubble->get(), 0.0f, 0.5f).Eased(Ease::InBack);
    }
    m_currPersion = Person::None;
}

void TalkUIController::StopSound() {
    if (m_currentSound.empty()) return;
    if (auto* audio = framework::AudioManager::Instance()) audio->StopMusicByPath(m_currentSound);
}

// The url is taken by value, as the coroutine still needs it after the caller has gone on. The
// callback runs last and in both outcomes, with a null texture when the fetch failed; the image is
// then left empty.
eng::Routine TalkUIController::LoadSpriteAndReplace(std::string url, eng::Ref<eng::ui::Image> image,
                                                    TextureCallback callback) {
    std::shared_ptr<eng::Texture> texture;
    co_await framework::FetchStreamingTexture(url, texture);
    if (image) {
        // The old picture goes; this component made it and nobody else holds it.
        image->sprite = nullptr;
        if (texture) {
            image->sprite = framework::WholeSprite(texture, url);
            image->SetNativeSize();
        }
    }
    if (callback) callback(texture);
}

}  // namespace story
