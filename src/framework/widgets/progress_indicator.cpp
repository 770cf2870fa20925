/*
 * Turns progress events from the bus into a bar that fills frame by frame. A report on the key
 * being shown sets how much is still owed, in m_tempAddPercent, and OnFrame pays that out in steps
 * of m_speed. Once the fill is near 1, the key is marked completed, the bar hides and is then
 * emptied. An empty m_currentProgressKey stops the steps, which is how hiding and the timed fill
 * keep OnFrame out. OnFirstFrame has to measure the bar before the marker can follow the fill.
 */
#include "framework/widgets/progress_indicator.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "framework/bus/messenger.h"

namespace framework {

namespace tw = eng::tween;

void ProgressIndicator::Describe(eng::Type<ProgressIndicator>& type) {
    type.Field("background", &ProgressIndicator::background)
        .Field("progress", &ProgressIndicator::progress)
        .Field("mark", &ProgressIndicator::mark)
        .Field("text", &ProgressIndicator::text)
        .Field("m_speed", &ProgressIndicator::m_speed);
}

void ProgressIndicator::OnEnabled() {
    Messenger::AddListener(EVENT_SHOW_PROGRESS, Listener<std::string>(this, &ProgressIndicator::showProgress));
    Messenger::AddListener(EVENT_HIDE_PROGRESS, Listener<>(this, &ProgressIndicator::hideProgress));
    Messenger::AddListener(EVENT_SET_PROGRESS, Listener<std::string, float>(this, &ProgressIndicator::setProgress));
    Messenger::AddListener(EVENT_RESET_PROGRESS, Listener<std::string>(this, &ProgressIndicator::resetProgress));
    Messenger::AddListener(EVENT_CLEAR_PROGRESS, Listener<std::string>(this, &ProgressIndicator::clearProgressData));
    Messenger::AddListener(EVENT_ANIMATION_PROGRESS,
                           Listener<float, float, float>(this, &ProgressIndicator::progressFromTo));
}

// Undoes OnEnabled pair by pair, with the same event, method and argument types. An event added
// there needs its line here too.
void ProgressIndicator::OnDisabled() {
    Messenger::RemoveListener(EVENT_SHOW_PROGRESS, Listener<std::string>(this, &ProgressIndicator::showProgress));
    Messenger::RemoveListener(EVENT_HIDE_PROGRESS, Listener<>(this, &ProgressIndicator::hideProgress));
    Messenger::RemoveListener(EVENT_SET_PROGRESS, Listener<std::string, float>(this, &ProgressIndicator::setProgress));
    Messenger::RemoveListener(EVENT_RESET_PROGRESS, Listener<std::string>(this, &ProgressIndicator::resetProgress));
    Messenger::RemoveListener(EVENT_CLEAR_PROGRESS, Listener<std::string>(this, &ProgressIndicator::clearProgressData));
    Messenger::RemoveListener(EVENT_ANIMATION_PROGRESS,
                              Listener<float, float, float>(this, &ProgressIndicator::progressFromTo));
}

void ProgressIndicator::OnFirstFrame() {
    if (mark) {
        mark->Activate(false);
        // Marker positions set by PlaceMark are offsets from this one, so it has to be read before
        // the marker is first moved.
        markStartPos = mark->anchorOffset();
    }
    // The fill's width as laid out: the way the marker travels from empty to full.
    if (progress) barWidth = progress->node()->rectSize().x;
}

float ProgressIndicator::GetProgress(const std::string& key) const {
    auto it = progressDic.find(key);
    return it == progressDic.end() ? 0 : it->second;
}

void ProgressIndicator::SetFill(float f) {
    if (progress) progress->fillPart = f;
    // Cut towards zero, 0.375 reads 37%, from a hair over, so that steps of 0.03 that make 0.59
    // in floats still read 59.
    if (text) text->text = std::to_string(static_cast<int>(f * 100 + 1e-3f)) + "%";
}

void ProgressIndicator::PlaceMark(float offset) {
    if (mark) mark->SetAnchorOffset(markStartPos + eng::vec2(offset, 0));
}

void ProgressIndicator::addProgressKey(const std::string& key) {
    if (!key.empty()) progressDic.emplace(key, 0.0f);
}

// Moves a key from the running set to the completed one. The 0 stored there carries no meaning,
// only the key's presence is tested. The current key is cleared even when this key was completed
// already, so the frame steps stop either way.
void ProgressIndicator::removeProgressKey(std::string key) {
    if (key.empty()) {
        eng::LogWarning("this was something wrong with the key: {}", key);
        return;
    }
    m_currentProgressKey.clear();
    if (completedProgressDic.contains(key)) return;
    completedProgressDic[key] = 0;
    progressDic.erase(key);
}

// Jumps straight to percent without steps and drops what was still owed to the key shown before,
// which would otherwise be added to this one. The marker is placed from its start: on a bar 400
// wide, 0.25 puts it 100 along.
void ProgressIndicator::swithProgress(const std::string& key, float percent) {
    m_currentProgressKey = key;
    SetFill(percent);
    m_tempAddPercent = 0;
    PlaceMark(barWidth * percent);
}

void ProgressIndicator::showProgress(std::string key) {
    // A completed key stays shut until clearProgressData forgets it.
    if (completedProgressDic.contains(key)) return;
    if (!progressDic.contains(key)) addProgressKey(key);
    // Showing the current key again must not replay the pop-in or drop the steps still owed.
    if (key == m_currentProgressKey) return;
    swithProgress(key, GetProgress(key));
    if (!background) return;
    eng::Node* bg = background->node();
    bg->Activate(true);
    tw::StopAll(bg);
    bg->SetLocalScale(eng::vec3(0));
    tw::Scale(bg, 1.0f, 0.2f).Eased(eng::tween::Ease::OutBack).Done([this] {
        if (mark) mark->Activate(true);
    });
}

void ProgressIndicator::setProgress(std::string key, float percent) {
    if (!progressDic.contains(key)) {
        addProgressKey(key);
        return;
    }
    if (key != m_currentProgressKey) {
        swithProgress(key, percent);
        return;
    }
    // The bar never goes back.
    if (percent <= Fill()) return;
    // Measured from the fill on screen and put in place of the old remainder, not added to it.
    // With 0.48 shown and 0.02 still owed, a report of 0.6 owes 0.12.
    m_tempAddPercent = percent - Fill();
    progressDic[key] = percent;
}

void ProgressIndicator::OnFrame() {
    if (m_currentProgressKey.empty()) return;
    float step = m_speed;
    if (m_tempAddPercent - m_speed < 0) {
        // A remainder below one step is left, unless it is what fills the bar: a report of 1
        // must complete the key, from wherever the steps began.
        if (m_tempAddPercent <= 0 || Fill() + m_tempAddPercent < 1 - 0.02f) return;
        step = m_tempAddPercent;
    }
    m_tempAddPercent -= step;
    SetFill(Fill() + step);
    // Moves by the same share as the fill and so keeps to its end: a step of 0.03 on a bar 400
    // wide is 12.
    if (mark) mark->SetAnchorOffset(mark->anchorOffset() + eng::vec2(barWidth * step, 0));
    // Float steps need not land on 1 exactly, so anything within 0.02 counts as full. From 0, a
    // report of 1 completes on the 33rd step, at about 0.99.
    if (std::abs(Fill() - 1) < 0.02f) {
        removeProgressKey(m_currentProgressKey);
        // Emptied only after the hiding, so the full bar is not seen dropping to 0.
        Hide([this] { resetProgress(); });
    }
}

void ProgressIndicator::hideProgress() { Hide(nullptr); }

// Clears the key first, so OnFrame adds nothing while the bar shrinks. The callback runs when the
// scaling is done, or at once when there is no background to scale.
void ProgressIndicator::Hide(std::function<void()> then) {
    m_currentProgressKey.clear();
    if (!background) {
        if (then) then();
        return;
    }
    eng::Node* bg = background->node();
    tw::StopAll(bg);
    // Shrinks from full size even when a pop-in was cut short.
    bg->SetLocalScale(eng::vec3(1));
    tw::Scale(bg, 0.0f, 0.3f).Eased(eng::tween::Ease::InBack).Done([this, bg, then = std::move(then)] {
        if (mark) mark->Activate(false);
        bg->Activate(false);
        if (then) then();
    });
}

void ProgressIndicator::resetProgress() {
    SetFill(0);
    m_tempAddPercent = 0;
    m_currentProgressKey.clear();
    PlaceMark(0);
}

// Also marks the key completed, so showing it again does nothing until its data is cleared. The
// bar is emptied but not hidden.
void ProgressIndicator::resetProgress(std::string key) {
    removeProgressKey(key);
    resetProgress();
}

// Takes the key out of both sets, so it can be shown again from 0. The fill on screen stays until
// something sets it.
void ProgressIndicator::clearProgressData(std::string key) {
    m_tempAddPercent = 0;
    m_currentProgressKey.clear();
    progressDic.erase(key);
    completedProgressDic.erase(key);
}

// Fills over a given time instead of by steps. With the key cleared, OnFrame does not add to the
// fill while the tween drives it, and going through SetFill keeps the percentage text in line.
void ProgressIndicator::progressFromTo(float from, float to, float seconds) {
    m_currentProgressKey.clear();
    SetFill(from);
    if (!progress) return;
    tw::Fill(
        progress.get(), [this] { return Fill(); }, [this](float f) { SetFill(f); }, to, seconds)
        .Done([this] { Hide([this] { resetProgress(); }); });
}

}  // namespace framework
