#pragma once
// The armature face of a rig: one animation at a time, picked by name or by index from the
// rig's ordered list.
//
//   auto done = armature->Play("2work");
//   co_await done;                       // resumes in the frame the animation ends
//   armature->Slot("mouse1")->SetDisplayIndex(1);
//
// The index stays after the animation ends; Stop or Play(-1) makes it -1. A new play drops the
// old play's callback, and releases whoever awaited the old completion. An animation plays
// the number of times its data says (loop; 0 forever) and calls back once, at its end.
#include <functional>
#include <string>
#include <vector>

#include "engine/rig/rig_body.h"
#include "engine/scene/event.h"

namespace eng {

class Armature final : public RigBody {
public:
    static void Describe(Type<Armature>& type);

    // Played when the armature wakes; loops below 0 take the animation's own count.
    AnimationName animation;
    int loops = -1;

    std::vector<std::string> animationNames();
    int animationCount();

    CompletionPtr Play(const std::string& name, std::function<void()> onComplete = {});
    CompletionPtr Play(int index, std::function<void()> onComplete = {});
    CompletionPtr PlayWithFade(const std::string& name, float fadeSeconds, std::function<void()> onComplete = {});
    void Stop();

    int currentIndex() const { return current_; }
    // The name at currentIndex, or "".
    std::string currentName() const;
    bool isPlaying() const { return playing_; }
    // Done when the present play ends, is replaced or is stopped.
    CompletionPtr completion() const { return completion_; }

    RigSlot* Slot(std::string_view name) { return FindSlot(name); }

    // Event keys of the playing animation, by name.
    Event<std::string> onEvent;

    void OnWake() override;
    void OnDestroyed() override;

protected:
    void Advance(float dt) override;
    void OnBuilt() override;

private:
    // For messages by name and events bound in files.
    void PlayByName(std::string name);
    void PlayByIndex(int index);
    CompletionPtr Start(int index, float fade, int loops, std::function<void()> onComplete);
    void Apply();
    void Release();

    Playhead head_;
    Playhead fadeFrom_;
    bool fading_ = false;
    float fadeTime_ = 0, fadeLength_ = 0;
    std::vector<ChannelValue> snapshot_;
    int current_ = -1;
    bool playing_ = false;
    uint64_t serial_ = 0;  // counts plays, so a callback that plays again is noticed
    std::function<void()> onComplete_;
    CompletionPtr completion_ = std::make_shared<Completion>();
};

}  // namespace eng
