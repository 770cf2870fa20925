/*
 * Turns repeated small steps from a dragged tool into finished work on a target. Between calls the
 * state lives in HandleTarget records on the tool and the target and in the alpha of the picture
 * itself, so the same nodes must be passed again for work to go on. When a collider tool finishes
 * a target, the collider is taken out first and SendBack then starts the drag's return with the
 * done callback attached. The moving operations instead chain tweens, each starting the next from
 * its Done handler. Delayed handlers hold a Ref to the tool and test it, since the tool may be
 * gone by then.
 */
#include "gameplay/tools/common_tool_logic.h"

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rig/armature.h"
#include "engine/tween/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/pages/game_page_manager.h"
#include "framework/views/block_layer.h"
#include "gameplay/drag/sprite_drag_tools.h"

namespace gameplay {

using eng::Color;
using eng::Node;
using eng::Ref;
using eng::vec3;
using framework::Messenger;
namespace tween = eng::tween;

namespace {

void Play(const std::string& path) {
    // Without an audio manager the sound is skipped, so callers need no check of their own.
    if (auto* audio = framework::AudioManager::Instance()) audio->PlaySoundEffect(path, 1, 0);
}

HandleTarget* Record(Node* n) {
    // The record is added on first use and found again later, which lets counts and flags build up
    // over many calls. A fresh one starts with userFloat 0 and userBool false.
    auto* h = n->Get<HandleTarget>();
    return h ? h : n->Add<HandleTarget>();
}

void Progress(const std::string& key, float fraction) {
    // The indicator is shown before its fraction is set, and both events carry the same key. The
    // fraction is passed on as it comes, without clamping.
    Messenger::DispatchEvent("event_show_progress_indicator", key);
    Messenger::DispatchEvent("event_set_progress_indicator_progress", key, fraction);
}

void HideProgress() { Messenger::DispatchEvent("event_hide_progress_indicator"); }

// The page's small particle over the target, and its sparkle of sound.
void Sparkle(vec3 at) {
    if (auto* page = framework::GamePageManager::gamePageInstance.get(); page && page->quanpingsmallParticle) {
        eng::Node* p = page->quanpingsmallParticle->node();
        // Only x and y follow the target; the particle keeps its own z and with it its depth in
        // the scene.
        p->SetPosition({at.x, at.y, p->position().z});
        page->quanpingsmallParticle->Play();
    }
    Play("UI/shiny");
}

// The target's arrows go once a tool works on it.
void HideArrows(Node* target) {
    // A target may have either child, both or neither; a missing one is passed over.
    for (const char* name : {"Arrow", "UIArrow"})
        if (Node* arrow = target->Find(name)) arrow->Activate(false);
}

// The drag's return; when it ends, the drag sound stops and done is called: at every return
// from now on, or only at this one.
void SendBack(CollisionTriggerTool* tool, CommonToolLogicManager::Done done, bool once = false) {
    KGUIDrag* drag = tool->drager();
    // A tool without a drag has no return to wait for: nothing is started and done is not called.
    if (!drag) return;
    Ref<CollisionTriggerTool> held(tool);
    auto over = [held, done](KGUIDrag*) {
        if (held) held->StopDragSound();
        if (done) done();
    };
    (once ? drag->OnTweenOverActionOnce : drag->OnTweenOverAction).Add(tool, over);
    drag->BackPosition();
}

// An alpha taken down by a step; below 0.3 it fades out and the callback is heard.
void EraseColor(eng::Object* owner, const CommonToolLogicManager::ColorGet& get,
                const CommonToolLogicManager::ColorSet& set, const CommonToolLogicManager::Done& done, float delta) {
    Color c = get();
    // An alpha already below 0.3 means an earlier call finished the job. Leaving here keeps done
    // from being called again and a second fade from starting while the first still runs.
    if (c.a < 0.3f) return;
    c.a -= delta;
    set(c);
    // With alpha 0.35 and a step of 0.1 the result is 0.25, so this call finishes the erase; from
    // 0.5 it would be 0.4 and the next call goes on from there.
    if (c.a >= 0.3f) return;
    Color end = c;
    // The tween takes the rest of the alpha to 0 in half a second and keeps the other channels of
    // end. The callback below does not wait for it: done is heard while the picture is still
    // fading.
    tween::Value(owner, c.a, 0, 0.5f, [set, end](float a) { set(end.WithAlpha(a)); });
    if (done) done();
}

// What fades: a slot's colour, else a sprite's.
struct Faded {
    // SlotFade fills at most one of the two pointers and prefers the slot. With neither set the
    // object tests false, get gives white and set does nothing.
    eng::RigSlot* slot = nullptr;
    eng::SpriteView* sprite = nullptr;
    explicit operator bool() const { return slot || sprite; }
    Color get() const { return slot ? slot->color() : sprite ? sprite->color : Color::White(); }
    void set(Color c) const {
        if (slot) slot->SetColor(c);
        if (sprite) sprite->color = c;
    }
    // The cast gives both branches of the choice one common base type. The result becomes the
    // tween's owner.
    eng::Object* owner() const { return slot ? static_cast<eng::Object*>(slot) : sprite; }
    tween::Tween To(Color c, float seconds) const {
        // The getter and setter run long after this call, so they capture a copy of the two
        // pointers and not this, which may be a local of the caller.
        Faded f = *this;
        return tween::ColorTo(
            owner(), [f] { return f.get(); }, [f](Color v) { f.set(v); }, c, seconds);
    }
};

}  // namespace

// HandleTarget -------------------------------------------------------------------------------

void HandleTarget::Describe(eng::Type<HandleTarget>& type) {
    // Four plain fields are registered by name; the arrow, the collider and the two maps are not.
    type.Field("userData", &HandleTarget::userData)
        .Field("userInteger", &HandleTarget::userInteger)
        .Field("userFloat", &HandleTarget::userFloat)
        .Field("userBool", &HandleTarget::userBool);
}

void HandleTarget::OnFirstFrame() {
    // Without such a child, arrow keeps whatever it already held.
    if (Node* a = node()->Find("Arrow")) arrow = a;
    col = Get<eng::Collider>();
}

void HandleTarget::ResetData() {
    // Clears the progress and the user's data but leaves arrow and col, which belong to the node
    // and not to one round of work.
    userBool = false;
    userData.clear();
    userInteger = 0;
    userFloat = 0;
    floatDic.clear();
    stringDic.clear();
}

float HandleTarget::FloatData(const std::string& key) const {
    // Looks up with find and not with brackets, so that asking for an unknown key gives 0 and adds
    // no entry.
    auto it = floatDic.find(key);
    return it == floatDic.end() ? 0 : it->second;
}

std::string HandleTarget::StringData(const std::string& key) const {
    // An unknown key gives an empty string, so a caller cannot tell it from a key stored with an
    // empty value.
    auto it = stringDic.find(key);
    return it == stringDic.end() ? std::string() : it->second;
}

// The hook and the shovel ----------------------------------------------------------------------

void CommonToolLogicManager::HandleHookTool(CollisionTriggerTool* tool, Done doneCallback, float delta) {
    // Hook and shovel share one routine; the family decides the sound, which picture flies off and
    // when the sparkle is shown.
    HookFamily(tool, std::move(doneCallback), delta, Family::Hook);
}

void CommonToolLogicManager::HandleShovelTool(CollisionTriggerTool* tool, Done doneCallback, float delta) {
    HookFamily(tool, std::move(doneCallback), delta, Family::Shovel);
}

void CommonToolLogicManager::HookFamily(CollisionTriggerTool* tool, Done doneCallback, float delta, Family family) {
    if (!tool || !tool->currentCollider()) return;
    Node* target = tool->currentCollider()->node();
    HideArrows(target);
    Node* parent = target->parent();
    // Taken before anything is removed; the slot may sit on the target itself or on an ancestor.
    // Without a slot there is no picture to shake, but the counting goes on.
    eng::RigSlot* slot = target->FindAbove<eng::RigSlot>();
    Node* shown = slot ? slot->display(slot->displayIndex()) : nullptr;
    HandleTarget* h = Record(target);
    HandleTarget* ht = Record(tool->node());
    // On the tool's record userBool means that the handler hiding the progress bar is already
    // registered. Without the flag each call would add another one.
    if (!ht->userBool) {
        tool->onToolEnd().Add(tool, [] { HideProgress(); });
        ht->userBool = true;
    }
    // On the target's record the same flag means that a shake is running. Calls made meanwhile
    // still count as progress but start no second shake and no second sound. With nothing to
    // shake, the flag is dropped again at once.
    if (!h->userBool) {
        h->userBool = true;
        Ref<HandleTarget> held(h);
        if (shown)
            tween::ShakePosition(shown, 0.2f, vec3(0.2f, 0.1f, 0), {30, 90, true}).Done([held] {
                if (held) held->userBool = false;
            });
        else
            h->userBool = false;
        Play(family == Family::Hook ? "clip" : "shovel");
    }
    // The target's sum decides when this one target is done, while the tool's sum runs over all
    // its targets for the bar.
    h->userFloat += delta;
    ht->userFloat += delta;
    // At least 1, so the division below is never by zero. With 4 colliders and a tool sum of 1,
    // the bar stands at 0.25.
    const int total = std::max(1, tool->totalColliderCount);
    Progress(tool->name(), ht->userFloat / static_cast<float>(total));
    // The limit lies just under 1 so that rounding in the sum does not cost an extra call: steps
    // of 0.25 finish on the fourth call.
    if (h->userFloat <= 0.99f) return;

    // The picture flies off: a copy spins away, drops and fades, while the slot empties.
    Node* picture = family == Family::Hook ? (parent ? parent->Find(parent->name()) : nullptr) : shown;
    if (picture && parent) {
        auto* rig = picture->Get<eng::RigPicture>();
        auto* view = picture->Get<eng::SpriteView>();
        // The sprite comes from the rig picture if there is one, else from the sprite view. With
        // neither, the copy is an empty node that is scaled away instead of faded.
        auto sprite = rig ? rig->sprite : view ? view->sprite : nullptr;
        Node* copy = Node::Create(picture->name() + " copy", parent);
        copy->SetPosition(picture->position());
        copy->SetLocalScale(picture->localScale());
        eng::SpriteView* drawn = nullptr;
        if (sprite) {
            drawn = copy->Add<eng::SpriteView>();
            drawn->sprite = sprite;
            // The colour must be read here, before the slot is set to clear further down, or the
            // copy would be invisible from the start.
            if (slot) drawn->color = slot->color();
        }
        tween::LocalRotate(copy, vec3(0, 0, 360), 0.5f, tween::RotateMode::Beyond).ByAmount();
        tween::Jump(copy, copy->position() - vec3(0, 0.5f, 0), 1, 1, 0.5f);
        Ref<Node> gone(copy);
        auto destroy = [gone] {
            if (gone) eng::Destroy(gone.get());
        };
        // Both ways end with the half second of spin and jump: a wait of 0.4 and a fade of 0.1, or
        // a wait of 0.3 and a shrink of 0.2. Then the copy is destroyed.
        if (drawn)
            tween::FadeAlpha(
                drawn, [drawn] { return drawn->color; }, [drawn](Color c) { drawn->color = c; }, 0, 0.1f)
                .After(0.4f)
                .Done(destroy);
        else
            tween::Scale(copy, 0.0f, 0.2f).After(0.3f).Done(destroy);
    }
    if (slot) {
        slot->SetColor(Color::Clear());
        slot->SetDisplayIndex(-1);
    }
    // The place is copied before the collider is taken out, so the sparkle needs nothing from the
    // target afterwards.
    const vec3 at = target->position();
    Ref<CollisionTriggerTool> held(tool);
    tool->RemoveCurrentCollider(
        [held, doneCallback] {
            if (!held) return;
            SendBack(held.get(), doneCallback);
            HideProgress();
        },
        true);
    // The shovel sparkles for each finished target, the hook only when its count of remaining
    // colliders is 0.
    if (family == Family::Shovel || tool->targetColliderCount == 0) Sparkle(at);
}

// The comb ------------------------------------------------------------------------------------

void CommonToolLogicManager::HandleCombHair(CollisionTriggerTool* tool, Done doneCallback) {
    if (!tool || !tool->currentCollider()) return;
    Node* target = tool->currentCollider()->node();
    HideArrows(target);
    HandleTarget* h = Record(target);
    // The step is fixed, so the target needs about 200 calls to reach 2.
    h->userFloat += 0.01f;
    eng::RigSlot* slot = target->parent() ? target->parent()->Get<eng::RigSlot>() : nullptr;
    // Rounding picks the picture: index 0 below 0.5, index 1 from 0.5 and index 2 from 1.5. The
    // bar gets half the sum, so 1 shows as 0.5 and the end as 1.
    if (slot) slot->SetDisplayIndex(static_cast<int>(std::lround(h->userFloat)));
    Progress(tool->name(), h->userFloat * 0.5f);
    if (h->userFloat < 2) return;
    if (slot) DOFadeSlot(slot, Color::Clear(), 0.5f, tween::Ease::OutQuad, nullptr);
    const vec3 at = target->position();
    Ref<CollisionTriggerTool> held(tool);
    tool->RemoveCurrentCollider(
        [held, doneCallback] {
            if (held) SendBack(held.get(), doneCallback);
        },
        true);
    Sparkle(at);
}

// Fading a target out or in -----------------------------------------------------------------------

void CommonToolLogicManager::HandleEraseSlot(CollisionTriggerTool* tool, Done doneCallback, float delta,
                                             bool destoryCollider, bool showProgress) {
    if (!tool || !tool->currentCollider()) return;
    HideArrows(tool->currentCollider()->node());
    // The raw nodes are handed on, and SlotFade looks the tool's components up again. That lets
    // the node form serve hover tools as well.
    HandleEraseSlot(tool->node(), tool->currentCollider()->node(), std::move(doneCallback), delta, destoryCollider,
                    showProgress);
}

void CommonToolLogicManager::HandleEraseSlot(Node* tool, Node* target, Done doneCallback, float delta,
                                             bool destoryCollider, bool showProgress) {
    SlotFade(tool, target, std::move(doneCallback), delta, destoryCollider, showProgress, false);
}

void CommonToolLogicManager::HandleDisplaySlot(CollisionTriggerTool* tool, Done doneCallback, float delta,
                                               bool destoryCollider, bool showProgress) {
    if (!tool || !tool->currentCollider()) return;
    HideArrows(tool->currentCollider()->node());
    HandleDisplaySlot(tool->node(), tool->currentCollider()->node(), std::move(doneCallback), delta, destoryCollider,
                      showProgress);
}

void CommonToolLogicManager::HandleDisplaySlot(Node* tool, Node* target, Done doneCallback, float delta,
                                               bool destoryCollider, bool showProgress) {
    SlotFade(tool, target, std::move(doneCallback), delta, destoryCollider, showProgress, true);
}

void CommonToolLogicManager::SlotFade(Node* tool, Node* target, Done doneCallback, float delta, bool destoryCollider,
                                      bool showProgress, bool reveal) {
    if (!tool || !target) return;
    Node* parent = target->parent();
    Faded picture;
    picture.slot = parent ? parent->Get<eng::RigSlot>() : nullptr;
    // A plain sprite stands in for the slot only when erasing; revealing works on slots alone.
    if (!picture.slot && !reveal && parent) picture.sprite = parent->Get<eng::SpriteView>();
    auto* hover = tool->Get<SpriteDragHoverListener>();
    auto* collision = tool->Get<CollisionTriggerTool>();
    // Must be asked before Record adds the record, or it would be false every time.
    const bool firstUse = !tool->Get<HandleTarget>();
    HandleTarget* ht = Record(tool);
    // Only the first call for a tool's record hides the picture, so that later calls can build its
    // alpha up from 0.
    if (reveal && firstUse && picture) picture.set(Color(1, 1, 1, 0));
    HandleTarget* h = target->Get<HandleTarget>();
    if (!h) {
        h = target->Add<HandleTarget>();
        // A new target record starts full and is counted down, unlike the hook's, which counts up
        // from 0. A record already on the target is taken with the value it has.
        h->userFloat = 1;
    }
    h->userFloat -= delta;
    ht->userFloat += delta;
    if (showProgress) {
        int targets = hover ? hover->TotalSpecifiedTargetCount() : collision ? collision->totalColliderCount : 0;
        // Erasing a target ends at 0.3 and so uses up 0.7 of it. Two targets give a share of 1.4,
        // and a tool sum of 0.7 puts the bar at one half. With no targets the bar is simply full.
        float share = reveal ? static_cast<float>(targets) : 0.7f * static_cast<float>(targets);
        Progress(tool->name(), share > 0 ? ht->userFloat / share : 1);
        if (!ht->userBool && !hover && collision) {
            collision->onToolEnd().Add(collision, [] { HideProgress(); });
            ht->userBool = true;
        }
    }
    // Not yet: the picture goes a step fainter, or clearer.
    if (reveal) {
        // Revealing goes by the picture's own alpha: at 0.5 a step of 0.2 gives 0.7 and the call
        // ends here. A step that would pass 1, or a missing slot, goes on to the finish.
        if (picture && picture.get().a + delta <= 1) {
            Color c = picture.get();
            c.a += delta;
            picture.set(c);
            return;
        }
    } else if (h->userFloat > 0.3f) {
        if (picture) {
            Color c = picture.get();
            c.a -= delta;
            picture.set(c);
        }
        return;
    }

    // Finished.
    if (!reveal && picture) picture.To(Color(1, 1, 1, 0), 0.5f);
    const vec3 at = target->position();
    if (hover) {
        Ref<SpriteDragHoverListener> held(hover);
        hover->RemoveSpecifiedTarget(target, destoryCollider);
        // A hover tool calls done only after its last target has gone, and it is not sent back
        // from here. The Ref is tested because the removal comes first.
        if (held && held->targetCount() == 0 && doneCallback) doneCallback();
    } else if (collision) {
        Ref<CollisionTriggerTool> held(collision);
        if (destoryCollider) {
            collision->RemoveCurrentCollider(
                [held, doneCallback] {
                    if (held) SendBack(held.get(), doneCallback);
                },
                true);
        } else {
            // Dropping the record makes the next erase of this target start again from 1.
            if (!reveal) eng::DestroyNow(h);
            collision->TempRemoveCurrentCollider([held, doneCallback, key = tool->name()] {
                if (!held) return;
                // The target can come back into play, so done is tied to this one return. The
                // tool's record goes too, which resets its sum and makes the next reveal count as
                // a first use.
                SendBack(held.get(), doneCallback, true);
                if (auto* record = held->Get<HandleTarget>()) eng::Destroy(record);
                held->ResetTempRemoveTarget();
                Messenger::DispatchEvent("event_clear_progress_indicator_progress", key);
            });
        }
    }
    if (auto* page = framework::GamePageManager::gamePageInstance.get()) page->PlayQuanpingsmallParticleAt(at, true);
    Play("UI/shiny");
}

void CommonToolLogicManager::HandleEraseColor(ColorGet get, ColorSet set, Done doneCallback, float delta) {
    // The colour may belong to anything, so the manager itself owns the closing fade; the slot
    // form below names the slot as owner.
    EraseColor(this, get, set, doneCallback, delta);
}

void CommonToolLogicManager::HandleDisplayColor(ColorGet get, ColorSet set, Done doneCallback, float delta) {
    Color c = get();
    c.a += delta;
    // Reaching exactly 1 is not yet the end. From 0.95 a step of 0.1 gives 1.05: done is called,
    // then the alpha is held at 1. Any further call with a positive step calls done again.
    if (c.a > 1) {
        if (doneCallback) doneCallback();
        c.a = 1;
    }
    set(c);
}

void CommonToolLogicManager::HandleEraseSlot(eng::RigSlot* slot, Done doneCallback, float delta) {
    if (!slot) return;
    EraseColor(
        slot, [slot] { return slot->color(); }, [slot](Color c) { slot->SetColor(c); }, doneCallback, delta);
}

void CommonToolLogicManager::HandleDisplaySlot(eng::RigSlot* slot, Done doneCallback, float delta) {
    if (!slot) return;
    HandleDisplayColor([slot] { return slot->color(); }, [slot](Color c) { slot->SetColor(c); },
                       std::move(doneCallback), delta);
}

eng::tween::Tween CommonToolLogicManager::DOFadeSlot(eng::RigSlot* slot, Color colour, float duration,
                                                     eng::tween::Easing curve, Done callback) {
    return tween::ColorTo(
               slot, [slot] { return slot->color(); }, [slot](Color c) { slot->SetColor(c); }, colour, duration)
        .Eased(std::move(curve))
        .Done([callback] {
            if (callback) callback();
        });
}

// Moving a tool onto its target -------------------------------------------------------------

void CommonToolLogicManager::HandleJumpToTarget(CollisionTriggerTool* tool, Done arrivedCallback, float power,
                                                float duration, vec3 offset) {
    if (!tool || !tool->currentCollider()) return;
    HideArrows(tool->currentCollider()->node());
    // The drag stays off after arrival; turning it on again is left to the arrived callback.
    tool->SetDragEnable(false);
    framework::BlockLayer::Show("BlockLayer2");
    vec3 end = tool->currentCollider()->node()->position() + offset;
    tween::Jump(tool->node(), end, power, 1, duration).Done([arrivedCallback] {
        framework::BlockLayer::Remove(0);
        if (arrivedCallback) arrivedCallback();
    });
}

void CommonToolLogicManager::HandleMoveToTarget(CollisionTriggerTool* tool, Done arrivedCallback, float duration,
                                                vec3 offset) {
    if (!tool || !tool->currentCollider()) return;
    HideArrows(tool->currentCollider()->node());
    tool->SetDragEnable(false);
    framework::BlockLayer::Show("BlockLayer2");
    KGUIDrag* drag = tool->drager();
    Node* trigger = drag && drag->triggerPos ? drag->triggerPos.get() : tool->node();
    // Moves the whole tool by the gap between its trigger point and the target. With the target at
    // x 5, the trigger at 3 and an offset of 0.5, the tool shifts by 2.5 and the trigger ends at
    // 5.5.
    vec3 by = tool->currentCollider()->node()->position() - trigger->position() + offset;
    tween::Move(tool->node(), tool->node()->position() + by, duration).Done([arrivedCallback] {
        framework::BlockLayer::Remove(0);
        if (arrivedCallback) arrivedCallback();
    });
}

void CommonToolLogicManager::HandleMoveToTargetAndPlayAnimation(CollisionTriggerTool* tool, Done doneCallback,
                                                                const std::string& playAnim,
                                                                const std::string& standbyAnim, float duration,
                                                                vec3 offset) {
    if (!tool || !tool->currentCollider()) return;
    HideArrows(tool->currentCollider()->node());
    // HandleMoveToTarget shows and removes a layer of its own; this extra Show is paired with the
    // Remove in finish, after the animation.
    framework::BlockLayer::Show("BlockLayer2");
    // Kept now because the sparkle comes only after the move and the animation.
    const vec3 at = tool->currentCollider()->node()->position();
    Ref<CollisionTriggerTool> held(tool);
    HandleMoveToTarget(
        tool,
        [held, doneCallback, playAnim, standbyAnim, at] {
            if (!held) return;
            auto finish = [held, doneCallback, at] {
                if (!held) return;
                Sparkle(at);
                framework::BlockLayer::Remove(0);
                held->SetDragEnable(true);
                if (KGUIDrag* drag = held->drager()) {
                    // Done is called when the tool is home again, and for this return only.
                    drag->OnTweenOverActionOnce.Add(held.get(), [doneCallback](KGUIDrag*) {
                        if (doneCallback) doneCallback();
                    });
                    drag->BackPosition();
                }
            };
            auto* armature = held->node()->FindBelow<eng::Armature>(true);
            // Without an armature there is nothing to wait for, so the tool finishes on arrival.
            if (!armature) return finish();
            Ref<eng::Armature> rig(armature);
            armature->Play(playAnim, [rig, standbyAnim, finish] {
                if (rig) rig->Play(standbyAnim);
                finish();
            });
        },
        duration, offset);
}

void CommonToolLogicManager::HandleMoveToTargetAndPour(CollisionTriggerTool* tool, PourHandleConfig config) {
    if (!tool || !tool->currentCollider()) return;
    HideArrows(tool->currentCollider()->node());
    framework::BlockLayer::Show("BlockLayer2");
    Node* n = tool->node();
    // Read before the tool turns, so that the last step can bring it back to this angle.
    const vec3 rest = n->localAngles();
    Node* slotPicture = nullptr;
    vec3 pictureScale{1}, picturePos{0};
    if (config.enableScaleSlot && config.fadeSlot) {
        slotPicture = config.fadeSlot->display(config.fadeSlot->displayIndex());
        if (slotPicture) {
            // The picture's own scale and place are saved before the start values overwrite them;
            // the pour then grows it back to them over pourAnimTime.
            pictureScale = slotPicture->localScale();
            picturePos = slotPicture->localPosition();
            slotPicture->SetLocalScale(vec3(config.slotStartScale, 1));
            slotPicture->SetLocalPosition(vec3(config.slotStartPosition, picturePos.z));
        }
    }
    Ref<CollisionTriggerTool> held(tool);
    Ref<Node> picture(slotPicture);
    // The config is captured by value all the way down, as the steps run long after this call has
    // returned. With the default times they are: move 0.5 seconds, tilt 1, pour 3, draw back 0.5.
    auto arrived = [held, config, rest, picture, pictureScale, picturePos] {
        if (!held) return;
        Node* n = held->node();
        tween::LocalRotate(n, vec3(0, 0, config.pourRotation), config.rotationTime)
            .Done([held, config, rest, picture, pictureScale, picturePos] {
                if (!held) return;
                Node* n = held->node();
                if (!config.pourSoundName.empty()) Play(config.pourSoundName);
                if (!config.pourLoopSoundName.empty())
                    if (auto* audio = framework::AudioManager::Instance())
                        audio->PlayMusic(config.pourLoopSoundName, 1, true, false);
                auto* stream = n->FindBelow<eng::Particles>(true);
                if (stream) stream->Play();
                if (config.pourStartCallBack) config.pourStartCallBack();
                if (config.fadeSlot)
                    DOFadeSlot(config.fadeSlot.get(), Color::White(), config.pourAnimTime, tween::Ease::OutQuad,
                               nullptr);
                if (config.enableHorizontalMove) {
                    // The legs share the pour time: 3 seconds over 3 loops make 1 second each. A
                    // count below 1 is taken as 1, which also avoids dividing by zero.
                    int loops = std::max(1, config.horizontalMoveLoopCount);
                    tween::MoveX(n, config.endOffset.x, config.pourAnimTime / static_cast<float>(loops))
                        .ByAmount()
                        .Repeat(loops, tween::RepeatMode::Mirror)
                        .Eased(tween::Ease::InOutQuad);
                }
                if (picture) {
                    tween::LocalMove(picture.get(), picturePos, config.pourAnimTime);
                    tween::Scale(picture.get(), pictureScale, config.pourAnimTime);
                }
                Ref<eng::Particles> particles(stream);
                // This vertical move lasts as long as the pour and serves as its clock: the next
                // step hangs on its end.
                tween::MoveY(n, config.endOffset.y, config.pourAnimTime)
                    .ByAmount()
                    .Done([held, config, rest, particles] {
                        if (!held) return;
                        // Moves back a fifth of the pour's travel: an endOffset.y of -1 gives a
                        // rise of 0.2.
                        tween::MoveY(held->node(), -config.endOffset.y / 5, config.pourEndDelayTime)
                            .ByAmount()
                            .Eased(tween::Ease::InQuad)
                            .Done([held, config, rest, particles] {
                                // The sound, the particles and the block layer are ended even if
                                // the tool has gone meanwhile; only the turn back needs it.
                                if (!config.pourLoopSoundName.empty())
                                    if (auto* audio = framework::AudioManager::Instance())
                                        audio->StopMusicByPath(config.pourLoopSoundName);
                                if (particles) particles->Stop();
                                framework::BlockLayer::Remove(0);
                                if (held) tween::LocalRotate(held->node(), rest, 0.5f);
                                // Called as the turn back begins, not when it ends. The drag is
                                // still off and the tool still at the target, so the callback has
                                // to take it from there.
                                if (config.pourDoneCallBack) config.pourDoneCallBack();
                            });
                    });
            });
        tween::MoveY(n, config.startOffset.y, config.rotationTime).ByAmount();
        if (config.enableHorizontalMove) tween::MoveX(n, config.startOffset.x, config.rotationTime).ByAmount();
    };
    HandleMoveToTarget(tool, arrived, config.handleMoveTime, config.handleMoveOffset);
}

}  // namespace gameplay
