/*
 * Runs a jigsaw popup whose ending depends on its node's name. The pieces scatter from the solved
 * layout, each one dropped on a slot is settled by its own Place routine, and the last to settle
 * starts Complete. The bone then closes by itself, the music box leads through a chain of taps
 * kept in order by box_, and the necklace asks for five tears and then five gems. These endings
 * finish in ReportAndClose, which reports when the popup closes. Tap targets are mostly shown and
 * hidden by scale 1 and 0, and one handler reads that scale as state.
 */
#include "minigames/jigsaw/jigsaw_second_pop_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/rig/armature.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/effects/hand_hint.h"
#include "framework/popups/popup_util.h"
#include "framework/views/block_layer.h"
#include "gameplay/drag/ui_drag.h"
#include "minigames/kit/game_view_report.h"

namespace minigames {

namespace tween = eng::tween;
using eng::Node;
using eng::Ref;
using eng::vec3;
using gameplay::CollisionTriggerTool;

namespace {

void Say(const std::string& path, float delay = 0) { framework::PlayUiSound(path, delay); }

// A piece without the drag component is passed over.
void SetDrag(Node* piece, bool on) {
    if (auto* drag = piece->Get<gameplay::KGUIDrag>()) drag->SetEnabled(on);
}

eng::ui::Image* ImageOf(Node* node) { return node ? node->Get<eng::ui::Image>() : nullptr; }

// Done when the rig's animation of that index ends by itself.
eng::CompletionPtr PlayIndexToEnd(eng::Armature* rig, int index) {
    // Without a rig the completion is already done, so a routine that awaits it goes on instead of
    // hanging. The callback shares ownership, which keeps the completion alive until the animation
    // ends.
    auto ended = std::make_shared<eng::Completion>();
    if (rig)
        rig->Play(index, [ended] { ended->Complete(); });
    else
        ended->Complete();
    return ended;
}

}  // namespace

void JigsawSecondPopController::Describe(eng::Type<JigsawSecondPopController>& type) {
    // The handler strings carry the same spelling as the methods, "OnCliclStart" and
    // "OnClisckTessa" included; anything that binds by name depends on it.
    type.Base<framework::BasePopUp>()
        .Field("topPartsPoints", &JigsawSecondPopController::topPartsPoints)
        .Field("topParts", &JigsawSecondPopController::topParts)
        .Field("bottomPartsPoints", &JigsawSecondPopController::bottomPartsPoints)
        .Field("maskLight", &JigsawSecondPopController::maskLight)
        .Field("maskLights", &JigsawSecondPopController::maskLights)
        .Field("handTip", &JigsawSecondPopController::handTip)
        .Field("handClickTip", &JigsawSecondPopController::handClickTip)
        .Field("currentText", &JigsawSecondPopController::currentText)
        .Field("totalText", &JigsawSecondPopController::totalText)
        .Field("doneImage", &JigsawSecondPopController::doneImage)
        .Field("OnFinished", &JigsawSecondPopController::OnFinished)
        .Field("doneParticle", &JigsawSecondPopController::doneParticle)
        .Field("crackSoundName", &JigsawSecondPopController::crackSoundName)
        .Field("placeSoundName", &JigsawSecondPopController::placeSoundName)
        .Field("finishShowDoneImage", &JigsawSecondPopController::finishShowDoneImage)
        .Field("jigsawFinishedEvent", &JigsawSecondPopController::jigsawFinishedEvent)
        .Handler("OnPartHover", &JigsawSecondPopController::OnPartHover)
        .Handler("ShowLight", &JigsawSecondPopController::ShowLight)
        .Handler("HideLight", &JigsawSecondPopController::HideLight)
        .Handler("OnClickOpen", &JigsawSecondPopController::OnClickOpen)
        .Handler("OnCliclStart", &JigsawSecondPopController::OnCliclStart)
        .Handler("OnClisckTessa", &JigsawSecondPopController::OnClisckTessa)
        .Handler("OnClickPaper", &JigsawSecondPopController::OnClickPaper)
        .Handler("OnClickLove", &JigsawSecondPopController::OnClickLove)
        .Handler("OnClickTear", &JigsawSecondPopController::OnClickTear)
        .Handler("OnTearHover", &JigsawSecondPopController::OnTearHover);
}

// The goal is the number of scatter points, not of pieces. Place compares its count with this, so
// the template needs one point for each piece.
int JigsawSecondPopController::total() const { return bottomPartsPoints ? bottomPartsPoints->childCount() : 0; }

// A missing node gives null, and callers test for it, so a variant may lack parts that only the
// others use.
Node* JigsawSecondPopController::Part(const std::string& path) const {
    return container ? container->Find(path) : nullptr;
}

eng::Armature* JigsawSecondPopController::MusicBox() const {
    Node* box = Part("Content/anim/music_box");
    return box ? box->FindBelow<eng::Armature>() : nullptr;
}

// An index beyond the list gives null and the burst is left out. Indexes 0 to 4 serve the placed
// pieces and 5 to 7 the endings.
eng::Particles* JigsawSecondPopController::Burst(int index) const {
    return index >= 0 && index < static_cast<int>(doneParticle.size()) ? doneParticle[index].get() : nullptr;
}

void JigsawSecondPopController::ShowTapAt(const std::string& path) {
    Node* target = Part(path);
    if (!target) return;
    // The scale makes the target appear, and OnClickPaper takes it as the sign that the paper may
    // be tapped.
    target->SetLocalScale(vec3(1));
    ShowHandClickTip(target->position());
}

// ---- hands and lights

void JigsawSecondPopController::ShowHandTip(vec3 start, vec3 end, float during) {
    // The running loop is stopped first, so that two loops never pull at the same hand.
    m_HandTipQue.Stop();
    if (handTip) m_HandTipQue = framework::LoopHand(handTip.get(), start, end, during);
}

void JigsawSecondPopController::HideHandTip() { framework::StopHand(m_HandTipQue, handTip.get()); }

void JigsawSecondPopController::ShowHandClickTip(vec3 position) {
    framework::ShowTapHand(handClickTip.get(), position);
}

void JigsawSecondPopController::HideHandClickTip() {
    if (handClickTip) handClickTip->Activate(false);
}

void JigsawSecondPopController::ShowLight() {
    auto light = [](eng::ui::Image* image) {
        if (!image) return;
        // Stopping the tweens also cancels a fade-out that HideLight has queued, which would
        // otherwise darken the light again.
        tween::StopAll(image);
        tween::Fade(image, 1, 0.2f);
    };
    light(maskLight.get());
    for (auto& each : maskLights) light(each.get());
}

void JigsawSecondPopController::HideLight() {
    auto dim = [](eng::ui::Image* image) {
        if (!image) return;
        tween::StopAll(image);
        // The 0.4 s wait keeps the light from blinking: if ShowLight comes within it, the light
        // never starts to dim.
        tween::Fade(image, 0, 0.2f).After(0.4f);
    };
    dim(maskLight.get());
    for (auto& each : maskLights) dim(each.get());
}

// ---- opening

void JigsawSecondPopController::OnStart() {
    BasePopUp::OnStart();
    // The pieces are locked here and stay so until Init has scattered them.
    if (totalText) totalText->text = std::to_string(total());
    if (topParts)
        for (auto& piece : topParts->children()) SetDrag(piece.get(), false);
}

void JigsawSecondPopController::OnShow() {
    BasePopUp::OnShow();
    const std::string& name = node()->name();
    // "JigsawBonePopup" gives "JigsawBone", and anything after "Popup" is cut too. A name without
    // "Popup" is kept whole.
    variant_ = name.substr(0, name.find("Popup"));
    // The box keeps its pieces until the child taps it open; OpenBox then runs Init itself.
    if (variant_ == "JigsawBox") {
        ShowTapAt("Content/anim/clickOpen");
        return;
    }
    StartRoutine(Init());
}

// The pieces fly from the solved layout to their scatter points; then the hand shows the first.
eng::Routine JigsawSecondPopController::Init() {
    co_await eng::Wait(0.3f);
    Say(crackSoundName);
    if (!topParts || !bottomPartsPoints) co_return;
    // Pieces and scatter points are paired by name. A piece without a point is logged and left out
    // of m_Childs, so it neither flies nor becomes draggable.
    for (auto& child : topParts->children()) {
        Node* piece = child.get();
        Node* point = bottomPartsPoints->Find(piece->name());
        if (!point) {
            eng::LogError("{}: no scatter point for the piece '{}'", node()->name(), piece->name());
            continue;
        }
        tween::LocalMove(piece, point->localPosition(), 2).Eased(tween::Ease::InOutQuart);
        tween::Scale(piece, point->localScale(), 2);
        tween::LocalRotate(piece, point->localAngles(), 2, tween::RotateMode::Beyond);
        SetDrag(piece, false);
        m_Childs.emplace_back(piece);
    }
    // As long as the three tweens above. Dragging is allowed only now, since a piece caught in
    // flight would be pulled both by the finger and by its tweens.
    co_await eng::Wait(2);
    for (auto& piece : m_Childs)
        if (piece) SetDrag(piece.get(), true);
    co_await eng::Wait(0.3f);
    if (handTip && bottomPartsPoints->childCount() > 0 && topPartsPoints && topPartsPoints->childCount() > 0) {
        // The hand goes from the first scatter point to the first solved point, so the first
        // children of both groups should belong to the same piece.
        handTip->SetPosition(bottomPartsPoints->child(0)->position());
        handTip->Activate(true);
        if (auto* rig = handTip->FindBelow<eng::Armature>()) rig->Play("hold");  // the node moves, not the finger
        tween::Move(handTip.get(), topPartsPoints->child(0)->position(), 2).Repeat(-1);
    }
}

// ---- placing

void JigsawSecondPopController::OnPartHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    // The nodes are kept before the tool and the collider are destroyed, because Place still needs
    // both nodes afterwards.
    Ref<Node> piece(tool->node());
    Ref<Node> slot(tool->currentCollider()->node());
    // The piece lets go of the finger and can no more be dragged; its slot takes no other piece.
    tool->SetDragEnable(false);
    HideLight();
    eng::Destroy(tool->currentCollider());
    if (auto* drag = piece->Get<gameplay::KGUIDrag>()) eng::Destroy(drag);
    eng::Destroy(tool);
    StartRoutine(Place(piece, slot));
}

// The moves overlap on one clock: glide from 0 to 0.5 s, swell to 1.2 until 0.9 s, then from 1 s
// to 2.5 s shrink and turn. Several pieces can be settling at once, each in its own routine.
eng::Routine JigsawSecondPopController::Place(Ref<Node> piece, Ref<Node> slot) {
    Node* p = piece.get();
    tween::Move(p, slot->position(), 0.5f);
    tween::Scale(p, 1.2f, 0.4f).After(0.5f);
    Say("UI/Click");
    tween::Scale(p, 1.0f, 1.5f).After(1).Eased(tween::Ease::InBack);
    // Two full turns are added to the slot's angle: a slot at 90 is turned to 810, which looks
    // like 90 again. This tween ends last, at 2.5 s, so awaiting it is enough before the piece is
    // counted.
    auto turn = tween::LocalRotate(p, slot->localAngles() + vec3(0, 0, 720), 1.5f, tween::RotateMode::Beyond)
                    .After(1)
                    .Eased(tween::Ease::InOutQuart);
    co_await turn;
    // The piece must be under topParts before Sort, which gives a place only to the pieces it
    // finds there.
    if (topParts) p->SetParent(topParts.get());
    Sort();
    if (!placeSoundName.empty()) Say(placeSoundName);
    // Runs through 0 to 4 and round again, so after 4 comes 0, and the later bursts stay for the
    // endings. It advances before the burst is taken.
    partIndex = partIndex >= 4 ? 0 : partIndex + 1;
    if (eng::Particles* burst = Burst(partIndex)) {
        burst->node()->SetPosition(p->position());
        burst->Play();
    }
    Say("UI/shiny");
    ++m_Count;
    if (currentText) currentText->text = std::to_string(m_Count);
    // Counted after the turn, so the ending starts when the last piece has settled, not when it is
    // dropped.
    if (m_Count != total()) co_return;
    framework::BlockLayer::Show("BlockLayer2");
    framework::BlockLayer::Remove(1);
    StartRoutine(Complete());
}

void JigsawSecondPopController::Sort() {
    // Puts the pieces back in the order of their names, so that they overlap the same way whatever
    // the order of placing. Names compare as text: "10" comes before "2". The index is the rank
    // among all living pieces, so with a, b and c, where b is elsewhere, a gets 0 and c gets 2.
    std::vector<Node*> pieces;
    for (auto& each : m_Childs)
        if (each) pieces.push_back(each.get());
    std::stable_sort(pieces.begin(), pieces.end(), [](Node* a, Node* b) { return a->name() < b->name(); });
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i]->parent() == topParts.get()) pieces[i]->SetSiblingIndex(static_cast<int>(i));
}

// ---- the endings

eng::Routine JigsawSecondPopController::Complete() {
    if (variant_ == "JigsawBone") {
        if (finishShowDoneImage) {
            // The pieces fade out in 0.3 s while the finished picture comes in over 1 s.
            for (auto& piece : m_Childs)
                if (auto* image = piece ? ImageOf(piece.get()) : nullptr) tween::Fade(image, 0, 0.3f);
            if (doneImage) tween::Fade(doneImage.get(), 1, 1);
        }
        jigsawFinishedEvent.Invoke();
        // With the wait below, the solved picture stays for 2.7 s before the popup closes.
        co_await eng::Wait(1.2f);
        if (eng::Particles* burst = Burst(5)) burst->Play();
        Say("UI/shiny");
        co_await eng::Wait(1.5f);
        ReportAndClose();
    } else if (variant_ == "JigsawBox") {
        co_await eng::Wait(1.2f);
        for (int i = 0; i < 5; ++i)
            if (eng::Particles* burst = Burst(i)) burst->Play();
        Say("Magic/magic_potion_ready_on_table");
        if (eng::Armature* box = MusicBox()) box->Play(2);
        // The puzzle is hidden by scale and its nodes stay active.
        for (const char* path : {"Content/TopPartsPosition", "Content/TopParts", "Content/BottomPartsPosition"})
            if (Node* part = Part(path)) part->SetLocalScale(vec3(0));
        // From here on OnCliclStart accepts the tap; before this step it ignores it.
        box_ = BoxStep::Solved;
        ShowTapAt("Content/anim/clickStart");
    } else if (variant_ == "JigsawNecklace") {
        Say("Sounds/LV5/cry");
        if (Node* rain = Part("Content/Water_rain"))
            if (auto* drops = rain->Get<eng::Particles>()) drops->Play();
        // The tears start to fade in after 1 s and are full after 2 s. Only then do their marks
        // show and does tearsReady_ let taps count, so an early tap on a half-seen tear is
        // ignored.
        co_await eng::Wait(1);
        Node* water = Part("Content/water");
        if (!water) co_return;
        for (auto& tear : water->children())
            if (auto* image = ImageOf(tear.get())) tween::Fade(image, 1, 1);
        co_await eng::Wait(1);
        for (auto& tear : water->children())
            if (Node* mark = tear->Find("click")) mark->SetLocalScale(vec3(1));
        tearsReady_ = true;
        if (water->childCount() > 0) ShowHandClickTip(water->child(0)->position());
    } else {
        co_await eng::Wait(1.2f);  // another name has no ending: the popup stays open
    }
}

void JigsawSecondPopController::Report() {
    // Reports at most once. All the branches follow one pattern: "JigsawBone" gives
    // "OnJigsawBoneDone".
    if (reported_) return;
    reported_ = true;
    OnFinished.Invoke();
    ReportToGameView(variant_ == "JigsawBox"        ? "OnJigsawBoxDone"
                     : variant_ == "JigsawNecklace" ? "OnJigsawNecklaceDone"
                                                    : "On" + variant_ + "Done",
                     this);
}

void JigsawSecondPopController::ReportAndClose() {
    // A popup already closing gets no second listener. The report hangs on the close event and is
    // added before Close(), so the event can't pass unheard. A popup closed without coming through
    // here has no such listener.
    if (closing()) return;
    onCloseEvent.Add(this, [this] { Report(); });
    Close();
}

// ---- the music box

void JigsawSecondPopController::OnClickOpen() {
    // The box's steps run Closed, Opening, Solved, Playing, Tessa, Paper, Note, Gone. Each tap
    // handler accepts its own step only and moves on before it starts anything, so a double tap
    // does nothing more.
    if (variant_ != "JigsawBox" || box_ != BoxStep::Closed) return;
    box_ = BoxStep::Opening;
    HideHandClickTip();
    StartRoutine(OpenBox());
}

eng::Routine JigsawSecondPopController::OpenBox() {
    if (eng::Armature* box = MusicBox()) box->Play(1, [] {});
    co_await eng::Wait(1);
    if (Node* lid = Part("Content/TopParts")) {
        // Awaited so that the pieces are at full size before Init scatters them.
        auto grow = tween::Scale(lid, 1, 1);
        co_await grow;
    }
    co_await Init();
}

void JigsawSecondPopController::BgMusicVolume(float volume) {
    // Volume 0 sets the flag that OnDestroyed looks at, and another value clears it. Without audio
    // the flag stays as it was.
    if (!framework::AudioManager::IsInited()) return;
    framework::AudioManager::Instance()->SetBgMusicVolume(volume);
    musicMuted_ = volume == 0;
}

void JigsawSecondPopController::OnCliclStart() {
    if (box_ != BoxStep::Solved) return;
    box_ = BoxStep::Playing;
    HideHandClickTip();
    StartRoutine(PlayBox());
}

eng::Routine JigsawSecondPopController::PlayBox() {
    Say("Sounds/LV3/spring");
    Say("Sounds/LV3/musicbox", 0.8f);
    // The game's music is silent while the box plays: through the animation and 8 s beyond it. The
    // step stays Playing all that time, so no tap counts until it turns to Tessa.
    BgMusicVolume(0);
    co_await PlayIndexToEnd(MusicBox(), 3);
    co_await eng::Wait(8);
    BgMusicVolume(1);
    box_ = BoxStep::Tessa;
    ShowTapAt("Content/anim/clickTessa");
}

void JigsawSecondPopController::OnClisckTessa() {
    if (box_ != BoxStep::Tessa) return;
    box_ = BoxStep::Paper;  // the paper's tap waits until the dance has shown it
    HideHandClickTip();
    if (eng::Particles* burst = Burst(7)) burst->Play();
    Say("Magic/magic7");
    // The paper's tap appears when the dance ends, or at once if there is no rig, so the chain
    // can't stop here.
    if (eng::Armature* box = MusicBox())
        box->Play(4, [this] { ShowTapAt("Content/anim/clickPaper"); });
    else
        ShowTapAt("Content/anim/clickPaper");
}

void JigsawSecondPopController::OnClickPaper() {
    Node* paper = Part("Content/anim/clickPaper");
    Node* note = Part("Content/anim/love");
    // The step is already Paper during the dance, so it can't tell whether the paper has been
    // shown; a scale of 0 means not yet. Without the paper or the note the step doesn't change.
    if (box_ != BoxStep::Paper || !paper || paper->localScale().x == 0 || !note) return;
    box_ = BoxStep::Note;
    HideHandClickTip();
    paper->SetLocalScale(vec3(0));
    tween::Scale(note, 1, 2.2f);
    Say("Vo/57");
    if (eng::Particles* burst = Burst(6)) burst->Play();
    Ref<Node> held(note);
    // The note can be tapped while it is still growing. If it has been, the step is Gone by now,
    // and the pulse and the hand must not start on a note that is flying away.
    tween::LocalMove(note, {-41, 96, note->localPosition().z}, 2.2f).Done([this, held] {
        if (!held || box_ != BoxStep::Note) return;
        tween::Scale(held.get(), 0.9f, 1.2f).Repeat(-1, tween::RepeatMode::Mirror);
        ShowHandClickTip(held->position());
    });
}

void JigsawSecondPopController::OnClickLove() {
    Node* note = Part("Content/anim/love");
    if (box_ != BoxStep::Note || !note) return;
    box_ = BoxStep::Gone;
    HideHandClickTip();
    StartRoutine(SendNote(note));
}

eng::Routine JigsawSecondPopController::SendNote(Ref<Node> note) {
    // The note leaves, then the box plays its last animation to the end, and only then does the
    // popup report and close.
    auto away = tween::LocalMoveY(note.get(), 800, 1.2f);
    co_await away;
    co_await PlayIndexToEnd(MusicBox(), 5);
    ReportAndClose();
}

// ---- the necklace

void JigsawSecondPopController::OnClickTear(Node* tear) {
    if (!tearsReady_ || !tear || tearIndex >= 5) return;
    HideHandClickTip();
    Say("Magic/place" + std::to_string(world().random().Range(1, 4)));
    if (auto* image = ImageOf(tear)) tween::Fade(image, 0, 0.2f);
    if (Node* joy = tear->Find("GoodJob22"))
        if (auto* sparkle = joy->FindBelow<eng::Particles>()) sparkle->Play();
    // Taps one to four end here. The fifth clears the marks and turns to the gems, and the guard
    // at the top drops any later tap.
    if (++tearIndex != 5) return;
    // Every tap counts, on a tear already wiped too; once five are counted the marks go.
    if (Node* water = Part("Content/water"))
        for (auto& each : water->children())
            if (Node* mark = each->Find("click")) mark->SetLocalScale(vec3(0));
    if (eng::Particles* burst = Burst(5)) burst->Play();
    Say("Magic/magic_line");
    if (auto* done2 = ImageOf(Part("Content/Done2"))) tween::Fade(done2, 1, 0.3f);
    if (Node* point2 = Part("Content/Point2")) point2->Activate(true);
    // The old picture and the pieces make way for "Done2", which fades in at the same time.
    for (const char* path : {"Content/Done", "Content/TopParts"})
        if (Node* part = Part(path)) part->SetLocalScale(vec3(0));
    Node* gem = Part("Content/gem");
    if (!gem) return;
    gem->SetLocalScale(vec3(1));
    Ref<Node> gems(gem);
    // The hand's path is read when the slide ends, since the gems' position is only final then.
    tween::LocalMoveX(gem, 0, 0.6f).Done([this, gems] {
        if (gems) ShowHandTip(gems->position(), gems->position() + vec3(0, 1.5f, 0), 1.5f);
    });
}

void JigsawSecondPopController::OnTearHover(CollisionTriggerTool* gem) {
    if (!gem || !gem->currentCollider() || tear2Index >= 5) return;
    // Both references are taken before the collider is destroyed, because the routine needs the
    // place's node afterwards.
    Ref<CollisionTriggerTool> held(gem);
    Ref<Node> place(gem->currentCollider()->node());
    gem->SetDragEnable(false);
    // One gem a place: the gem's own drag is off now, and nothing else leads there.
    eng::Destroy(gem->currentCollider());
    StartRoutine(SetGem(held, place));
}

eng::Routine JigsawSecondPopController::SetGem(Ref<CollisionTriggerTool> gem, Ref<Node> place) {
    HideHandTip();
    // The place's own mark vanishes as the gem comes in. The gem named "gem1" takes full size and
    // the others half.
    Node* g = gem->node();
    place->SetLocalScale(vec3(0));
    tween::Scale(g, g->name() == "gem1" ? 1.0f : 0.5f, 0.2f);
    auto move = tween::Move(g, place->position(), 0.3f);
    co_await move;
    if (eng::Particles* burst = Burst(6)) {
        burst->node()->SetPosition(g->position());
        burst->Play();
    }
    Say("Magic/magic_" + std::to_string(world().random().Range(1, 6)));
    // Counted when the gem has arrived, so gems let go shortly after each other each finish their
    // move. The fifth shows "Content/Point", waits 2 s and closes.
    if (++tear2Index != 5) co_return;
    if (Node* point = Part("Content/Point")) point->Activate(true);
    co_await eng::Wait(2);
    if (eng::Particles* burst = Burst(7)) burst->Play();
    Say("Magic/magic_door");
    ReportAndClose();
}

// musicMuted_ is on only between PlayBox's two volume calls, so a popup destroyed at another time
// leaves the volume alone. The hand's loop is stopped here too, before the base tears down.
void JigsawSecondPopController::OnDestroyed() {
    // Closed while the music box played: the game's music comes back.
    if (musicMuted_) BgMusicVolume(1);
    m_HandTipQue.Stop();
    BasePopUp::OnDestroyed();
}

}  // namespace minigames
