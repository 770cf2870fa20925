/*
 * Shows and hides the subtitle bar by starting tweens on its parts: bubble, head, text, next
 * button and, by appearAnimation, the whole bar or its content. Both ShowText forms and the
 * timeline event end in ShowPage, whose typing tween calls PageEnd, which starts the second page
 * or, with autoShowNext, offers the next button. _cacheText carries the second page between the
 * two, and _defaultDirection remembers the side for later texts and for the head's retreat. Parts
 * that are unset are passed over.
 */
#include "story/subtitle/bottom_text.h"

#include "engine/base/trace.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/bus/messenger.h"

namespace story {

namespace {

namespace tw = eng::tween;
using framework::Listener;
using framework::Messenger;

// Where the head waits and how far it slides, by side (true: right).
float HeadStart(bool right) { return right ? -470.0f : 470.0f; }
// An amount added to HeadStart, not a position: on the right the head goes from -470 to -150, on
// the left from 470 to 150.
float HeadSlide(bool right) { return right ? 320.0f : -320.0f; }

constexpr float kBarShown = 50, kBarHidden = -250;

// Characters are code points: a page never ends inside one.
int CharCount(const std::string& s) {
    int n = 0;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx; leaving them out counts
    // characters, so "é" with its two bytes adds one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// The byte where character `index` starts (the end when there are fewer).
size_t CharOffset(const std::string& s, int index) {
    int n = 0;
    // n moves only on first bytes. In "aéb" with index 2, a is 0 at byte 0, é is 1 at byte 1, byte
    // 2 is passed over, and b gives offset 3.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == index) return i;
    return s.size();
}

}  // namespace

void BottomText::Describe(eng::Type<BottomText>& type) {
    type.Field("bottomText", &BottomText::bottomText)
        .Field("bgImage", &BottomText::bgImage)
        .Field("btnNext", &BottomText::btnNext)
        .Field("headIcon", &BottomText::headIcon)
        .Field("content", &BottomText::content)
        .Field("autoShowNext", &BottomText::autoShowNext)
        .Field("OnNextClick", &BottomText::OnNextClick)
        .Field("appearAnimation", &BottomText::appearAnimation);
}

void BottomText::OnFirstFrame() {
    if (appearAnimation == AppearAniamtion::MOVE) {
        _curRectTransform = node();
        node()->SetAnchorOffset({node()->anchorOffset().x, kBarHidden});
    } else if (content) {
        content->SetLocalScale(eng::vec3(0));
    }
    if (btnNext) {
        btnNext->animable = false;
        btnNext->onTouchClick.Add(this, &BottomText::NextClick);
        _btnNextImage = btnNext->node()->Get<eng::ui::Image>();
        if (_btnNextImage) _btnNextImage->node()->SetLocalScale(eng::vec3(0));
    }
    if (headIcon) {
        headIcon->node()->SetAnchorOffset({HeadStart(true), headIcon->node()->anchorOffset().y});
        if (bottomText) bottomText->color = eng::Color(96 / 255.0f, 27 / 255.0f, 15 / 255.0f, 1);
    }
}

void BottomText::OnEnabled() {
    Messenger::AddListener(EVENT_SHOW_TIMELINE_TEXT,
                           Listener<std::string, float>(this, &BottomText::OnShowTimelineText));
    Messenger::AddListener(EVENT_HIDE_TIMELINE_TEXT, Listener<>(this, &BottomText::HideText));
    Messenger::AddListener(EVENT_HIDE_TIMELINE_TEXT_DELAY, Listener<float>(this, &BottomText::OnHideTimelineTextDelay));
}

void BottomText::OnDisabled() {
    Messenger::RemoveListener(EVENT_SHOW_TIMELINE_TEXT,
                              Listener<std::string, float>(this, &BottomText::OnShowTimelineText));
    Messenger::RemoveListener(EVENT_HIDE_TIMELINE_TEXT, Listener<>(this, &BottomText::HideText));
    Messenger::RemoveListener(EVENT_HIDE_TIMELINE_TEXT_DELAY,
                              Listener<float>(this, &BottomText::OnHideTimelineTextDelay));
}

void BottomText::OnShowTimelineText(std::string text, float time) { ShowText(text, time); }
void BottomText::OnHideTimelineTextDelay(float delay) { HideTextDelay(delay); }

void BottomText::ShowText(const std::string& text, float animationTime, bool right) {
    // Kept beyond this text: the event form brings no side and uses this one, and HideTextDelay
    // sends the head back to it.
    _defaultDirection = right;
    ShowText(text, animationTime);
}

void BottomText::ShowText(const std::string& text, float time) {
    eng::Trace("text", text);
    _cacheText.clear();
    ShowPage(text, time);
}

void BottomText::ShowPage(const std::string& text, float time) {
    std::string page = text;
    float pageTime = time;
    int count = CharCount(text);
    if (count > kPageLength) {
        size_t cut = CharOffset(text, kPageLength);
        _cacheText = text.substr(cut);
        page = text.substr(0, cut);
        // The page's share of the time: 200 characters in 10 s give 10 / 200 * 130 = 6.5 s here,
        // and PageEnd leaves 3.5 s for the other 70.
        pageTime = time / static_cast<float>(count) * kPageLength;
    }
    const bool right = _defaultDirection;
    if (bgImage) {
        eng::vec3 s = bgImage->node()->localScale();
        bgImage->node()->SetLocalScale({right ? 1.0f : -1.0f, s.y, s.z});
    }
    if (headIcon) {
        eng::Node* head = headIcon->node();
        // The slide is relative, so the head must stand still at its start first; a retreat still
        // running would pull against it.
        tw::StopAll(head);
        head->SetAnchorOffset({HeadStart(right), head->anchorOffset().y});
        tw::AnchorPosX(head, HeadSlide(right), 0.5f).ByAmount().After(0.5f).Eased(tw::Ease::OutBack);
    }
    if (bottomText) bottomText->text.clear();
    if (bgImage) tw::Fade(bgImage.get(), 1, 0.3f);
    if (appearAnimation == AppearAniamtion::SCALE) {
        if (content) {
            tw::StopAll(content.get(), true);
            tw::Scale(content.get(), 1.0f, 0.3f);
        }
    } else if (_curRectTransform) {
        tw::AnchorPosY(_curRectTransform.get(), kBarShown, 0.3f);
    }
    if (!bottomText) return;
    tw::StopAll(bottomText.get());
    bottomText->richText = true;
    eng::Ref<BottomText> self = this;
    tw::Type(bottomText.get(), page, pageTime).After(0.2f).Done([self, time, pageTime] {
        if (self) self->PageEnd(time, pageTime);
    });
}

void BottomText::PageEnd(float time, float pageTime) {
    if (!_cacheText.empty()) {
        // A copy, since ShowPage may overwrite _cacheText while still reading its argument. The
        // clear after the call drops what that page cached: of 300 characters, the second page
        // gets 170, types 130, and the last 40 go.
        std::string rest = _cacheText;
        ShowPage(rest, time - pageTime);
        _cacheText.clear();
        return;
    }
    if (autoShowNext && _btnNextImage) {
        eng::Node* next = _btnNextImage->node();
        tw::StopAll(next);
        next->SetLocalScale(eng::vec3(0));
        SetNextClickable(true);
        tw::Scale(next, 0.5f, 0.7f).After(0.5f).Eased(tw::Ease::OutBack);
    }
}

void BottomText::ShowNext() {
    if (!_btnNextImage) return;
    eng::Node* next = _btnNextImage->node();
    tw::StopAll(next);
    next->SetLocalScale(eng::vec3(0));
    tw::Scale(next, 0.5f, 0.7f).Eased(tw::Ease::OutBack);
    SetNextClickable(true);
}

void BottomText::HideNext() {
    if (!_btnNextImage) return;
    SetNextClickable(false);
    // Without this a pop still running, which takes 0.7 s, would scale the button up again after
    // the reset below.
    tw::StopAll(_btnNextImage->node());
    _btnNextImage->node()->SetLocalScale(eng::vec3(0));
}

void BottomText::SetNextClickable(bool clickable) {
    if (_btnNextImage) _btnNextImage->takesTouches = clickable;
}

void BottomText::NextClick() {
    SetNextClickable(false);
    // Hidden before the listeners run, so that a text they show in answer to the click is not
    // hidden again by this one.
    HideTextDelay(0);
    Messenger::DispatchEvent(EVENT_SKIP_TEXT);
    OnNextClick.Invoke();
}

void BottomText::HideText() { HideTextDelay(0); }

// The delay holds back only the bubble's fade and the MOVE slide. With a delay of 2 the head
// leaves, the typing stops and the button goes at once, while the bar stays two more seconds.
void BottomText::HideTextDelay(float delay) {
    SetNextClickable(false);
    if (headIcon) {
        eng::Node* head = headIcon->node();
        tw::StopAll(head);
        tw::AnchorPosX(head, HeadStart(_defaultDirection), 0.2f).Eased(tw::Ease::InBack);
    }
    if (bottomText) tw::StopAll(bottomText.get());
    if (bgImage) {
        tw::StopAll(bgImage.get());
        tw::Fade(bgImage.get(), 0, 0.1f).After(delay);
    }
    if (appearAnimation == AppearAniamtion::SCALE) {
        if (content) {
            tw::StopAll(content.get(), true);
            tw::Scale(content.get(), 0.0f, 0.2f);
        }
    } else if (_curRectTransform) {
        eng::Ref<eng::ui::Text> text = bottomText;
        // The words are cleared once the bar is down, so they do not vanish while it is in view;
        // in SCALE mode they stay until the next ShowPage.
        tw::AnchorPosY(_curRectTransform.get(), kBarHidden, 0.2f).After(delay).Done([text] {
            if (text) text->text.clear();
        });
    }
    if (_btnNextImage) {
        tw::StopAll(_btnNextImage->node());
        _btnNextImage->node()->SetLocalScale(eng::vec3(0));
    }
}

}  // namespace story
