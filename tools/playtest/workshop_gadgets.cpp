// The Workshop's gadget stations (the template "WorkshopGadgets"): what each station does when
// it is touched, on the game's own gadgets. Each station ends by telling its StationDone, which
// says it on the trace, ticks it and sparkles.
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "framework/bus/messenger.h"
#include "framework/particles/particle2d_components.h"
#include "framework/particles/particle_files.h"
#include "framework/resources/images.h"
#include "framework/resources/res_manager.h"
#include "framework/widgets/skewed_sprite.h"
#include "framework/widgets/ui_touch_scale.h"
#include "gameplay/drag/sprite_drag.h"
#include "gameplay/paint/masks.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/common_tool_logic.h"
#include "gameplay/tools/gravity_lean_tool.h"
#include "gameplay/tools/indicators.h"
#include "gameplay/tools/small_parts.h"
#include "gameplay/tools/tweezers.h"
#include "playtest/testkit.h"
#include "story/talk/talk_ui_controller.h"

namespace playtest {

namespace {

using eng::Node;
using eng::Ref;
using framework::Messenger;

void Finish(const Ref<Node>& done) {
    if (done) done->Message("Done");
}

// The hints: the tapping hand shows the hungry fish; a tap feeds it (its mouth scatters flakes),
// a tap on the starfish gives it a star burst, and the bulb opens a tip.
class HintsStation final : public eng::Component {
public:
    static void Describe(eng::Type<HintsStation>& t) {
        t.Field("fish", &HintsStation::fish)
            .Field("mouth", &HintsStation::mouth)
            .Field("star", &HintsStation::star)
            .Field("fed", &HintsStation::fed)
            .Field("starred", &HintsStation::starred)
            .Field("tipped", &HintsStation::tipped)
            .Handler("FeedFish", &HintsStation::FeedFish)
            .Handler("PraiseStar", &HintsStation::PraiseStar)
            .Handler("ShowTip", &HintsStation::ShowTip);
    }
    Ref<gameplay::SwitchChild> fish;
    Ref<Node> mouth, star, fed, starred, tipped;

    // The hand points at the fish while the page shows and the fish is hungry.
    void OnFirstFrame() override { PointAtFish(); }
    void OnEnabled() override {
        if (started()) PointAtFish();
    }
    void OnDisabled() override { Messenger::DispatchEvent("EVENT_HIDE_TAP"); }
    void FeedFish() {
        if (!fish || fish->curIndex == 1) return;
        Messenger::DispatchEvent("EVENT_HIDE_TAP");
        Messenger::DispatchEvent("EVENT_SHOW_EAT_PARTICLE", mouth ? mouth->position() : fish->node()->position());
        fish->ChangeChildActive(1);
        Finish(fed);
    }
    void PraiseStar() {
        if (!star) return;
        Messenger::DispatchEvent("EVENT_SHOW_STAR", star->position());
        Finish(starred);
    }
    void PointAtFish() {
        if (fish && fish->curIndex != 1) Messenger::DispatchEvent("EVENT_SHOW_TAP", fish->node()->position());
    }
    void ShowTip() {
        auto* tip = gameplay::GameTipPopUpController::CreateAlert();
        if (!tip) return;
        Ref<Node> done = tipped;
        tip->Show("Tap the fish to feed it!", [done] { Finish(done); });
    }
};

// The tilt: tipping the device (or a tap on the hint) turns the watering can over the bud;
// once it stands tipped, water runs and the bud opens.
class TiltStation final : public eng::Component {
public:
    static void Describe(eng::Type<TiltStation>& t) {
        t.Field("tilt", &TiltStation::tilt)
            .Field("water", &TiltStation::water)
            .Field("flower", &TiltStation::flower)
            .Field("done", &TiltStation::done)
            .Handler("Pour", &TiltStation::Pour);
    }
    Ref<gameplay::GravityLeanTool> tilt;
    Ref<eng::Particles> water;
    Ref<gameplay::SwitchChild> flower;
    Ref<Node> done;

    // Armed, with its hint, while the page shows and the can stands.
    void OnFirstFrame() override { Arm(); }
    void OnEnabled() override {
        if (started()) Arm();
    }
    void OnDisabled() override {
        if (tilt && tilt->_enableRotate) tilt->end();
    }
    void Pour() {
        poured_ = true;
        if (water) water->Play();
        Ref<TiltStation> self(this);
        DelayCall(1.4f, [self] {
            if (!self) return;
            if (self->water) self->water->Stop();
            if (self->flower) self->flower->ChangeChildActive(1);
            Finish(self->done);
        });
    }

private:
    void Arm() {
        if (tilt && !poured_) tilt->begin();
    }
    bool poured_ = false;
};

// The tweezers: dragged onto a pearl in the clam they pick it up; a moment later it hops into
// the next free dip of the tray, which slid in when the page opened.
class TweezersStation final : public eng::Component {
public:
    static void Describe(eng::Type<TweezersStation>& t) {
        t.Field("tweezers", &TweezersStation::tweezers)
            .Field("tray", &TweezersStation::tray)
            .Field("done", &TweezersStation::done)
            .Handler("OnPick", &TweezersStation::OnPick);
    }
    Ref<gameplay::TweezerLogic> tweezers;
    Ref<gameplay::TweezerPlate> tray;
    Ref<Node> done;

    // The tray hides itself on its first frame; it slides in once it has.
    void OnFirstFrame() override {
        Ref<gameplay::TweezerPlate> plate = tray;
        DelayCall(0.3f, [plate] {
            if (plate) plate->Show();
        });
    }
    void OnPick(gameplay::CollisionTriggerTool* tool) {
        if (!tool || !tool->currentCollider() || holding_ || !tweezers) return;
        Node* pearl = tool->currentCollider()->node();
        auto* picture = pearl->Get<eng::SpriteView>();
        if (!picture) return;
        holding_ = true;
        tweezers->AddItem(picture);
        pearl->Activate(false);
        Ref<gameplay::CollisionTriggerTool> held(tool);
        bool last = false;
        tool->RemoveCurrentCollider([&last] { last = true; });
        Ref<TweezersStation> self(this);
        DelayCall(0.6f, [self, held, last] {
            if (!self || !self->tweezers || !self->tray) return;
            auto* tip = self->tweezers->tweezerItemImage.get();
            if (tip) self->tray->AddSpriteToPlate(tip->node()->position(), tip->sprite);
            self->tweezers->ClearItem();
            self->holding_ = false;
            if (!last) return;
            if (held) held->CancelDrag();
            self->DelayCall(0.6f, [self] {
                if (self) Finish(self->done);
            });
        });
    }

private:
    bool holding_ = false;
};

// The bowl: each treat dragged into it drops onto its seat there; three fill it.
class BowlStation final : public eng::Component {
public:
    static void Describe(eng::Type<BowlStation>& t) {
        t.Field("seat", &BowlStation::seat)
            .Field("done", &BowlStation::done)
            .Handler("OnTreatIn", &BowlStation::OnTreatIn);
    }
    Ref<Node> seat, done;

    void OnTreatIn(Node* treat, Node*) {
        auto* drag = treat ? treat->Get<gameplay::SpriteDrag>() : nullptr;
        if (!drag || !seat) return;
        eng::vec3 at =
            seat->position() + eng::vec3(0.5f * static_cast<float>(count_), 0.12f * static_cast<float>(count_ % 2), 0);
        drag->EndDragAndBackPosition(at);
        drag->SetCanDrag(false);
        if (++count_ == 3) Finish(done);
    }

private:
    int count_ = 0;
};

// The pad: while an arrow is held the submarine goes that way; at the chest it is done.
class PadStation final : public eng::Component {
public:
    static void Describe(eng::Type<PadStation>& t) {
        t.Field("sub", &PadStation::sub)
            .Field("chest", &PadStation::chest)
            .Field("done", &PadStation::done)
            .Handler("Steer", &PadStation::Steer);
    }
    Ref<Node> sub, chest, done;
    static constexpr float kSpeed = 1.6f;  // world units a second

    void Steer(framework::UITouchScale* button) {
        if (!button || !sub || finished_) return;
        const std::string& way = button->name();
        eng::vec3 step{way == "Right"  ? 1.0f
                       : way == "Left" ? -1.0f
                                       : 0.0f,
                       way == "Up"     ? 1.0f
                       : way == "Down" ? -1.0f
                                       : 0.0f,
                       0};
        eng::vec3 at = sub->position() + step * kSpeed * world().time().frameStep();
        at.x = std::clamp(at.x, -3.2f, 3.2f);
        at.y = std::clamp(at.y, -1.4f, 4.2f);
        sub->SetPosition(at);
        if (step.x != 0)
            sub->SetLocalScale({step.x < 0 ? -std::fabs(sub->localScale().x) : std::fabs(sub->localScale().x),
                                sub->localScale().y, 1});
        if (chest && glm::distance(eng::vec2(at), eng::vec2(chest->position())) < 0.8f) {
            finished_ = true;
            Finish(done);
        }
    }

private:
    bool finished_ = false;
};

// The reveals: a tap unrolls the treasure map (a sprite mask wiped open) or opens the porthole
// on the night (a round texture mask that grows).
class RevealStation final : public eng::Component {
public:
    static void Describe(eng::Type<RevealStation>& t) {
        t.Field("rolled", &RevealStation::rolled)
            .Field("map", &RevealStation::map)
            .Field("porthole", &RevealStation::porthole)
            .Field("glass", &RevealStation::glass)
            .Handler("OpenMap", &RevealStation::OpenMap)
            .Handler("OpenPorthole", &RevealStation::OpenPorthole);
    }
    Ref<Node> rolled, glass;
    Ref<gameplay::SpriteMaskTweener> map;
    Ref<gameplay::SpriteTextureRectMaskTweener> porthole;

    void OpenMap() {
        if (!map || mapOpen_) return;
        mapOpen_ = true;
        if (rolled) eng::tween::Scale(rolled.get(), 0.0f, 0.3f);
        map->play(1.2f, eng::tween::Ease::InOutSine);
    }
    void OpenPorthole() {
        if (!porthole || portOpen_) return;
        portOpen_ = true;
        if (glass)
            if (auto* view = glass->Get<eng::SpriteView>())
                eng::tween::FadeAlpha(
                    view, [view] { return view->color; }, [view](eng::Color c) { view->color = c; }, 0, 0.8f);
        porthole->play(1.0f, eng::tween::Ease::OutQuad);
    }

private:
    bool mapOpen_ = false, portOpen_ = false;
};

// The pennant: a tap sends a gust that shears it to and fro; the card turns to show its tilt.
class FlagStation final : public eng::Component {
public:
    static void Describe(eng::Type<FlagStation>& t) {
        t.Field("flag", &FlagStation::flag)
            .Field("card", &FlagStation::card)
            .Field("waved", &FlagStation::waved)
            .Field("turned", &FlagStation::turned)
            .Handler("Gust", &FlagStation::Gust)
            .Handler("Turn", &FlagStation::Turn);
    }
    Ref<framework::USprite> flag;
    Ref<framework::USpriteKGUI> card;
    Ref<Node> waved, turned;

    void Gust() {
        if (!flag) return;
        framework::USprite* f = flag.get();
        Ref<Node> done = waved;
        eng::tween::To<float>(
            f, [f] { return f->m_skewY; }, [f](float v) { f->m_skewY = v; }, 0.35f, 0.35f)
            .From(-0.35f)
            .Repeat(6, eng::tween::RepeatMode::Mirror)
            .Eased(eng::tween::Ease::InOutSine)
            .Done([f, done] {
                f->m_skewY = 0.08f;
                Finish(done);
            });
    }
    void Turn() {
        if (!card) return;
        Ref<Node> done = turned;
        eng::Node* n = card->node();
        eng::tween::LocalRotate(n, eng::vec3(0, 50, 0), 0.6f)
            .Repeat(2, eng::tween::RepeatMode::Mirror)
            .Eased(eng::tween::Ease::InOutSine)
            .Done([done] { Finish(done); });
    }
};

// The garden: the common tool reactions on a hook, a comb and a cloth.
class GardenStation final : public eng::Component {
public:
    static void Describe(eng::Type<GardenStation>& t) {
        t.Field("weeded", &GardenStation::weeded)
            .Field("combed", &GardenStation::combed)
            .Field("wiped", &GardenStation::wiped)
            .Handler("OnHook", &GardenStation::OnHook)
            .Handler("OnComb", &GardenStation::OnComb)
            .Handler("OnWipe", &GardenStation::OnWipe);
    }
    Ref<Node> weeded, combed, wiped;

    void OnHook(gameplay::CollisionTriggerTool* tool) {
        Ref<Node> done = weeded;
        Manager()->HandleHookTool(
            tool, [done] { Finish(done); }, 0.25f);
    }
    void OnComb(gameplay::CollisionTriggerTool* tool) {
        Ref<Node> done = combed;
        Manager()->HandleCombHair(tool, [done] { Finish(done); });
    }
    void OnWipe(gameplay::CollisionTriggerTool* tool) {
        Ref<Node> done = wiped;
        Manager()->HandleEraseSlot(
            tool, [done] { Finish(done); }, 0.04f, true, false);
    }

private:
    static gameplay::CommonToolLogicManager* Manager() { return gameplay::CommonToolLogicManager::Instance(); }
};

// The talk: the crab tells of the pearl it found, the fish answers with a cake, and at the
// last next both go.
class TalkStation final : public eng::Component {
public:
    static void Describe(eng::Type<TalkStation>& t) {
        t.Field("talk", &TalkStation::talk)
            .Field("leftWords", &TalkStation::leftWords)
            .Field("rightWords", &TalkStation::rightWords)
            .Field("done", &TalkStation::done);
    }
    Ref<story::TalkUIController> talk;
    Ref<eng::ui::Text> leftWords, rightWords;  // the panels beside the right and the left speaker
    Ref<Node> done;

    void OnFirstFrame() override { Line(0); }

private:
    void Line(int n) {
        if (!talk) return;
        static const struct {
            bool left;
            const char* picture;
            const char* words;
        } kLines[] = {{true, "gadgets/talk-pearl.png", "I found a pearl!"},
                      {false, "gadgets/talk-cake.png", "Let us have a party!"},
                      {true, "gadgets/talk-star.png", "With stars!"}};
        if (n >= 3) {
            talk->Hide();
            Finish(done);
            return;
        }
        const auto& line = kLines[n];
        if (line.left) {
            if (leftWords) leftWords->text = line.words;
            talk->ShowLeft(line.picture, "", true);
        } else {
            if (rightWords) rightWords->text = line.words;
            talk->ShowRight(line.picture, "", true);
        }
        eng::Trace("text", line.words);
        Ref<TalkStation> self(this);
        talk->onNext = [self, n] {
            if (self) self->Line(n + 1);
        };
        talk->ShowNextBtn();
    }
};

// A 2D emitter set up from a particle file of the streaming folder; a tap plays it again.
class ParticleFromFile final : public eng::Component {
public:
    static void Describe(eng::Type<ParticleFromFile>& t) {
        t.Field("file", &ParticleFromFile::file)
            .Field("emitter", &ParticleFromFile::emitter)
            .Field("done", &ParticleFromFile::done)
            .Handler("Puff", &ParticleFromFile::Puff);
    }
    std::string file;  // ".pex" or ".plist", in the streaming folder
    Ref<framework::Particle2DKGUI> emitter;
    Ref<Node> done;

    void OnFirstFrame() override { StartRoutine(Load()); }
    void Puff() {
        if (emitter && loaded_) emitter->Play();
    }

private:
    eng::Routine Load() {
        auto fetch = framework::FetchStreamingFile(framework::ResManager::streamingAssetPath() + file);
        co_await eng::WaitFor(fetch->completion);
        if (!fetch->error.empty() || !emitter) {
            eng::LogError("{}: {}", file, fetch->error);
            co_return;
        }
        std::string text(fetch->bytes.begin(), fetch->bytes.end());
        bool plist = file.size() > 6 && file.substr(file.size() - 6) == ".plist";
        auto config =
            plist ? framework::PlistConfig::ParsePlistConfig(text) : framework::PexConfig::ParsePexConfig(text);
        if (!config) co_return;
        // The file gives the motion; the picture is the component's own.
        config->sprite = emitter->configValues.sprite;
        config->texture = emitter->configValues.texture;
        emitter->configValues = *config;
        emitter->ResetParticle();
        emitter->Play();
        loaded_ = true;
        Finish(done);
    }
    bool loaded_ = false;
};

}  // namespace

void RegisterWorkshopGadgetTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Add<HintsStation>("HintsStation");
    r.Add<TiltStation>("TiltStation");
    r.Add<TweezersStation>("TweezersStation");
    r.Add<BowlStation>("BowlStation");
    r.Add<PadStation>("PadStation");
    r.Add<RevealStation>("RevealStation");
    r.Add<FlagStation>("FlagStation");
    r.Add<GardenStation>("GardenStation");
    r.Add<TalkStation>("TalkStation");
    r.Add<ParticleFromFile>("ParticleFromFile");
}

}  // namespace playtest
