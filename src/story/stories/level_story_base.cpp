/*
 * Plays a dialogue script as a queue: OnWake gathers the characters and reads the lines,
 * OnFirstFrame derives sides, head pictures and tap objects from them, and StartDialogue takes one
 * line off the front per call. _datas and _direction are consumed in step, so a change to one must
 * be made to the other. Skip and SkipAll stop the story's routines first, while a tap only starts
 * the next line. Voice and armature completions are not routines, so they carry the number of
 * their line and Current drops them once m_line has moved on.
 */
#include "story/stories/level_story_base.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "framework/audio/audio_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/pages/game_page_manager.h"
#include "framework/resources/sprite_loader.h"
#include "gameplay/views/game_ui.h"

namespace story {

namespace {

// What the story holds at its wake: the node itself and the descendants whose own flags are
// active (while a scene wakes, those below the waking node are not marked active yet).
template <class T>
void CollectActive(eng::Node* node, std::vector<eng::Ref<T>>& out) {
    // Depth first, a node before its children, so OnWake's mainSkAnimation is the topmost match.
    // An inactive child cuts off its whole branch.
    for (auto& c : node->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    for (auto& child : node->children())
        if (child->activeItself()) CollectActive(child.get(), out);
}

LevelStoryBase::DD SideOf(const std::string& word) {
    if (word == "Left") return LevelStoryBase::DD::LEFT;
    if (word == "Right") return LevelStoryBase::DD::RIGHT;
    if (!word.empty() && word != "None") eng::LogError("无效的方向名字! {}", word);
    return LevelStoryBase::DD::NONE;
}

}  // namespace

void LevelStoryBase::Describe(eng::Type<LevelStoryBase>& type) {
    type.Base<gameplay::StoryScene>()
        .Field("bottomText", &LevelStoryBase::bottomText)
        .Field("dialogueCsv", &LevelStoryBase::dialogueCsv)
        .Field("OnStoryEnd", &LevelStoryBase::OnStoryEnd)
        .Handler("StartStory", &LevelStoryBase::StartStory)
        .Handler("Skip", &LevelStoryBase::Skip)
        .Handler("SkipAll", &LevelStoryBase::SkipAll);
}

void LevelStoryBase::OnWake() {
    _armatures.clear();
    _skAnimations.clear();
    CollectActive(node(), _armatures);
    CollectActive(node(), _skAnimations);
    mainSkAnimation = _skAnimations.empty() ? nullptr : _skAnimations.front();
    ReadData();
}

void LevelStoryBase::ReadData() {
    _datas.clear();
    if (!dialogueCsv) {
        eng::LogError("{}: the story has no dialogue script", node()->Path());
        return;
    }
    _datas = SoundTimeLinePlayer::Instance()->ReadVoiceData(dialogueCsv->text(), dialogueCsv->name());
}

void LevelStoryBase::OnFirstFrame() {
    SetupData();
    if (bottomText) bottomText->OnNextClick.Add(this, &LevelStoryBase::Skip);
}

// Needs ReadData to have run. _direction gets one entry per line, NONE included, because
// StartDialogue takes both fronts together; a missing entry would shift the sides of the lines
// after it.
void LevelStoryBase::SetupData() {
    _direction.clear();
    for (const Line& line : _datas) {
        if (!line.role.empty() && !headIconSprites.count(line.role))
            headIconSprites[line.role] = framework::SpriteLoader::LoadSprite("HeadIcon/" + line.role);
        _direction.push_back(SideOf(line.direction));
    }
    for (const Line& line : _datas)
        if (!line.interaction.empty()) RegisterTapObject(line.interaction);
}

// A tap object named by two lines is the one the first registered (and hid).
void LevelStoryBase::RegisterTapObject(const std::string& name) {
    if (_interactionGo.count(name)) return;
    if (eng::Node* found = world().Find(name)) {
        _interactionGo[name] = found;
        found->Activate(false);
        if (auto* touch = found->Get<gameplay::SpriteTouch>()) WireTap(touch);
        return;
    }
    eng::LogError("缺少交互对象: {}", name);
    eng::LogError("已经创建好，编辑器状态下复制保存即可！ ");
    eng::Node* placeholder = eng::Node::Create(name, node());
    placeholder->SetLocalScale(eng::vec3(1));
    placeholder->Add<eng::CircleCollider>()->isTrigger = true;
    placeholder->Add<gameplay::SpriteTouch>()->layerMask = eng::LayerMask{1};
}

void LevelStoryBase::WireTap(gameplay::SpriteTouch* touch) {
    eng::Ref<gameplay::SpriteTouch> ref = touch;
    touch->onClick().Add(this, [this, ref] {
        if (ref) OnInteraction(ref.get());
    });
}

void LevelStoryBase::StartStory() { node()->Activate(true); }

eng::Routine LevelStoryBase::StartDialogue() {
    const uint64_t serial = ++m_line;  // whatever line played before is over now
    if (_datas.empty()) {
        SkipAll();
        co_return;
    }
    co_await eng::Wait(0.1f);
    // The line leaves the queue only after the 0.1 s wait, so a Skip within that time starts the
    // same line again instead of losing it. It is copied because erase destroys the element.
    Line line = _datas.front();
    _datas.erase(_datas.begin());
    DD side = DD::NONE;
    if (!_direction.empty()) {
        side = _direction.front();
        _direction.erase(_direction.begin());
    }
    const bool right = side != DD::LEFT;
    CheckRoleAnimation(line);
    auto* voices = framework::AudioHelper::Instance();
    // Cues count from here, before the voice's delay: with a delay of 2 and a cue at 0.5, the cue
    // is due 1.5 s ahead of the voice.
    for (auto& cue : line.soundEffects) voices->PlaySoundEffect(cue.path, 1, cue.delay);
    // A line without a voice, or below without a subtitle, does not lead to LineVoiceEnded, so
    // going on takes a tap or a Skip.
    if (line.filePath.empty()) {
        co_await eng::Wait(0.5f);
        co_return;
    }
    if (line.text.empty()) {
        voices->PlaySoundEffect(line.filePath, 1, line.delay);
        co_await eng::Wait(0.5f);
        co_return;
    }
    // Waited out here, not passed on as above, so the subtitle is held back with the voice and a
    // Skip meanwhile keeps both from starting.
    if (line.delay > 0) co_await eng::Wait(line.delay);
    eng::Ref<LevelStoryBase> self = this;
    float length = voices->PlaySoundEffectWithText(line.filePath, line.text, right, [self, line, serial] {
        if (self) self->LineVoiceEnded(line, serial);
    });
    co_await eng::Wait(length + 0.5f);
}

void LevelStoryBase::LineVoiceEnded(const Line& line, uint64_t serial) {
    if (!Current(serial) || !bottomText) return;
    if (line.interaction.empty())
        bottomText->ShowNext();
    else
        bottomText->HideText();
}

// Runs after StartDialogue has raised m_line, so the serial read here is this line's. An armature
// reports its own end; a skeleton's is timed by a routine of the animation's duration, which
// StopAllRoutines also cancels.
void LevelStoryBase::CheckRoleAnimation(const Line& line) {
    const uint64_t serial = m_line;
    eng::Ref<LevelStoryBase> self = this;
    for (auto& ref : _armatures) {
        eng::Armature* armature = ref.get();
        if (!armature) continue;
        eng::Node* character = armature->node();
        for (const std::string& name : armature->animationNames()) {
            // Recorded once per character name, before the first scaling to zero; try_emplace
            // keeps that value when later lines find the character hidden. Characters of the same
            // name share it.
            auto recorded = _armaturesScale.try_emplace(character->name(), character->localScale()).first;
            // Names are tried in turn: if the character has idle and fever and the line asks for
            // fever, idle scales it to zero and fever restores it at once. With no match it stays
            // at zero.
            if (name != line.animation) {
                character->SetLocalScale(eng::vec3(0));
                continue;
            }
            character->Activate(true);
            character->SetLocalScale(recorded->second);
            OnPlayAnimationCallBack.Invoke(character, name);
            eng::Ref<eng::Armature> played = armature;
            armature->Play(name, [self, line, serial, played] {
                if (self && played) self->EndStep(line, serial, played.get(), nullptr);
            });
            break;
        }
    }
    for (auto& ref : _skAnimations) {
        eng::Skeleton* skeleton = ref.get();
        if (!skeleton) continue;
        eng::Node* character = skeleton->node();
        for (const auto& animation : skeleton->data().animations) {
            auto recorded = _armaturesScale.try_emplace(character->name(), character->localScale()).first;
            if (animation.name != line.animation) {
                character->SetLocalScale(eng::vec3(0));
                continue;
            }
            character->Activate(true);
            character->SetLocalScale(recorded->second);
            OnPlayAnimationCallBack.Invoke(character, animation.name);
            skeleton->PlayOnTrack(0, animation.name, false);
            eng::Ref<eng::Skeleton> played = skeleton;
            StartRoutine(DelayCall(animation.duration, [this, line, serial, played] {
                if (played) EndStep(line, serial, nullptr, played.get());
            }));
            break;
        }
    }
    // Copied because the line belongs to StartDialogue, which may have returned when the picture
    // changes. The half second equals the wait before the head slides in, in BottomText::ShowPage.
    std::string role = line.role;
    StartRoutine(DelayCall(0.5f, [this, role] {
        if (role.empty() || !bottomText || !bottomText->headIcon) return;
        bottomText->headIcon->sprite = headIconSprites[role];
    }));
}

// The tap object is shown from here, so a line that names one needs a character that has the
// line's animation.
void LevelStoryBase::EndStep(const Line& line, uint64_t serial, eng::Armature* armature, eng::Skeleton* skeleton) {
    if (!Current(serial)) return;
    if (!line.endAnimation.empty()) {
        if (armature) armature->Play(line.endAnimation);
        if (skeleton) skeleton->PlayOnTrack(0, line.endAnimation, false);
    }
    if (line.interaction.empty()) return;
    auto it = _interactionGo.find(line.interaction);
    // Several characters may end the same line: the first shows the object and the hand, the
    // others find it active and stop here.
    if (it == _interactionGo.end() || !it->second || it->second->activeItself()) return;
    it->second->Activate(true);
    ShowHandClickTip(it->second->position());
}

void LevelStoryBase::OnInteraction(gameplay::SpriteTouch* touch) {
    framework::AudioManager::Instance()->PlaySoundEffect("UI/button", 1, 0);
    touch->onClick().RemoveAllListeners();
    // A later line that names the same object taps it again.
    for (const Line& line : _datas) {
        auto it = _interactionGo.find(line.interaction);
        if (it != _interactionGo.end() && it->second.get() == touch->node()) {
            // Wired once however many later lines name the object; a second listener would answer
            // the same tap again.
            WireTap(touch);
            break;
        }
    }
    touch->node()->Activate(false);
    HideHandClickTip();
    if (!m_finished) StartRoutine(StartDialogue());
}

bool LevelStoryBase::StopForNextLine() {
    StopAllRoutines();
    if (m_finished) return false;
    if (!_datas.empty()) return true;
    OnStoryFinish();
    return false;
}

void LevelStoryBase::Skip() {
    if (StopForNextLine()) StartRoutine(StartDialogue());
}

void LevelStoryBase::SkipAll() {
    StopAllRoutines();
    ++m_line;  // the line being cut is over: its completion below acts on nothing
    if (bottomText) bottomText->HideText();
    framework::Messenger::DispatchEvent(BottomText::EVENT_SKIP_TEXT);
    // m_finished is still false up to here, so during the dispatch above it is the raised m_line
    // that makes Current refuse the old line's reports.
    OnStoryFinish();
}

void LevelStoryBase::OnStoryFinish() {
    if (m_finished) return;
    // Set before the listeners run, so one that calls SkipAll from OnStoryEnd gets no further than
    // the test above and the end is not raised twice.
    m_finished = true;
    HideHandClickTip();
    if (bottomText) {
        bottomText->OnNextClick.Remove(this, &LevelStoryBase::Skip);
        bottomText->HideNext();
    }
    if (eng::Node* skip = world().Find("SkipBtn")) skip->Activate(false);
    CallStoryEnd();
}

void LevelStoryBase::CallStoryEnd() {
    if (OnStoryEnd.HasListeners()) OnStoryEnd.Invoke();
}

// Both arguments are taken by value: the coroutine outlives the call that made it, and a reference
// to the caller's temporary lambda would dangle after the wait.
eng::Routine LevelStoryBase::DelayCall(float seconds, std::function<void()> action) {
    co_await eng::Wait(seconds);
    if (action) action();
}

namespace {
// Null when there is no page or its controller is of another type; the two hand calls below then
// do nothing.
gameplay::BaseGameUIController* PageUI() {
    auto* page = framework::GamePageManager::gamePageInstance.get();
    return page ? dynamic_cast<gameplay::BaseGameUIController*>(page->baseGameUIController.get()) : nullptr;
}
}  // namespace

void LevelStoryBase::ShowHandClickTip(eng::vec3 position) {
    if (auto* ui = PageUI()) ui->ShowHandClickTip(position);
}

void LevelStoryBase::HideHandClickTip() {
    if (auto* ui = PageUI()) ui->HideHandClickTip();
}

}  // namespace story
