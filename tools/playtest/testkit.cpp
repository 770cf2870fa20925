#include "playtest/testkit.h"

#include <algorithm>
#include <map>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/input/input.h"
#include "engine/render/immediate.h"
#include "engine/render/texture.h"
#include "engine/rig/armature.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "framework/popups/dialogs.h"
#include "playtest/line_player.h"
#include "playtest/workshop.h"

namespace playtest {

namespace {

using namespace eng;

// Turns its node at a steady speed (degrees a second).
class Spinner final : public Component {
public:
    static void Describe(Type<Spinner>& t) { t.Field("speed", &Spinner::speed); }
    float speed = 90;
    void OnFrame() override {
        vec3 e = node()->localAngles();
        node()->SetLocalAngles({e.x, e.y, e.z + speed * world().time().frameStep()});
    }
};

// Follows the finger from the press, and says where it was dropped.
class DragAround final : public Component,
                         public ui::PressHandler,
                         public ui::DragMoveHandler,
                         public ui::DragEndHandler {
public:
    static void Describe(Type<DragAround>&) {}
    void OnPress(ui::PointerData& data) override {
        data.dragging = true;
        grab_ = node()->position() - data.worldPosition;
    }
    void OnDragMove(ui::PointerData& data) override { node()->SetPosition(data.worldPosition + grab_); }
    void OnDragEnd(ui::PointerData&) override {
        vec3 p = node()->position();
        LogInfo("{} dropped at {:.2f},{:.2f}", node()->name(), p.x, p.y);
    }

private:
    vec3 grab_{0};
};

// Counts the taps bound to Tap and shows the count.
class TapCounter final : public Component {
public:
    static void Describe(Type<TapCounter>& t) { t.Field("label", &TapCounter::label).Handler("Tap", &TapCounter::Tap); }
    Ref<ui::Text> label;
    void Tap() {
        ++taps_;
        std::string text = "Taps: " + std::to_string(taps_);
        if (label) label->text = text;
        Trace("text", text);
    }

private:
    int taps_ = 0;
};

// A canvas the finger paints on: strokes go into a render texture shown by the raw image.
class PaintPad final : public Component,
                       public ui::PressHandler,
                       public ui::DragMoveHandler,
                       public ui::ReleaseHandler {
public:
    static void Describe(Type<PaintPad>& t) {
        t.Field("penColor", &PaintPad::penColor).Field("penSize", &PaintPad::penSize);
    }
    Color penColor{0.95f, 0.35f, 0.55f, 1};
    float penSize = 14;

    void OnWake() override {
        vec2 size = node()->rectSize();
        canvas_ = RenderTexture::Create(std::max(2, static_cast<int>(size.x)), std::max(2, static_cast<int>(size.y)),
                                        "paint");
        if (auto* image = Get<ui::RawImage>()) image->texture = canvas_;
        Immediate& im = Immediate::Current();
        im.SetRenderTarget(canvas_.get());
        im.Clear(Color(1, 1, 1, 0.85f));
        im.SetRenderTarget(nullptr);
    }
    void OnPress(ui::PointerData& data) override {
        data.dragging = true;
        last_ = ToCanvas(data.worldPosition);
        Dab(last_, last_);
    }
    void OnDragMove(ui::PointerData& data) override {
        vec2 p = ToCanvas(data.worldPosition);
        Dab(last_, p);
        last_ = p;
    }
    void OnRelease(ui::PointerData&) override { LogInfo("painted on {}", node()->name()); }

private:
    // Canvas pixels, y down from the top left.
    vec2 ToCanvas(vec3 world) const {
        vec3 local = node()->ToLocalPoint(world);
        Rect r = node()->localRect();
        return {(local.x - r.x) / r.width * canvas_->width(), (r.yMax() - local.y) / r.height * canvas_->height()};
    }
    void Dab(vec2 from, vec2 to) {
        Immediate& im = Immediate::Current();
        im.PushMatrix();
        im.LoadPixelMatrix(0, static_cast<float>(canvas_->width()), static_cast<float>(canvas_->height()), 0);
        im.SetRenderTarget(canvas_.get());
        std::vector<Vertex> strip;
        float r = penSize * 0.5f;
        for (vec2 c : {from, to}) {
            for (int k = 0; k <= 24; ++k) {
                float a = static_cast<float>(k) / 24 * 6.2831853f;
                strip.push_back({vec3(c, 0), {0.5f, 0.5f}, penColor});
                strip.push_back({vec3(c.x + r * std::cos(a), c.y + r * std::sin(a), 0), {0.5f, 0.5f}, penColor});
            }
        }
        vec2 d = to - from;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        std::vector<Vertex> band;
        if (len > 0) {
            vec2 side = vec2(-d.y, d.x) / len * r;
            for (vec2 v : {from + side, from - side, to + side, to - side})
                band.push_back({vec3(v, 0), {0.5f, 0.5f}, penColor});
        }
        im.Draw(Primitive::TriangleStrip, strip, nullptr);
        if (!band.empty()) im.Draw(Primitive::TriangleStrip, band, nullptr);
        im.SetRenderTarget(nullptr);
        im.PopMatrix();
    }

    std::shared_ptr<RenderTexture> canvas_;
    vec2 last_{0};
};

// Plays staged shots one after another, as a story plays its lines: each shot on every
// armature below that has an animation of its name, and every other armature scaled to zero.
class ShotPlayer final : public Component {
public:
    static void Describe(Type<ShotPlayer>& t) {
        t.Field("shots", &ShotPlayer::shots).Handler("Next", &ShotPlayer::Next);
    }
    std::vector<std::string> shots;

    void OnFirstFrame() override { Show(); }
    void Next() {
        if (shots.empty()) return;
        shot_ = (shot_ + 1) % static_cast<int>(shots.size());
        Show();
    }

private:
    void Show() {
        if (shots.empty()) return;
        const std::string& name = shots[shot_];
        LogInfo("shot {}", name);
        for (Armature* a : node()->FindAllBelow<Armature>()) {
            auto names = a->animationNames();
            bool has = std::find(names.begin(), names.end(), name) != names.end();
            auto [it, fresh] = scales_.emplace(a->node()->name(), a->node()->localScale());
            a->node()->SetLocalScale(has ? it->second : vec3(0));
            if (has) a->Play(name);
        }
    }
    int shot_ = 0;
    std::map<std::string, vec3> scales_;
};

// Shows one child at a time, as a look scene steps through the states of a mini-game: Next
// makes the following child the only active one (after the last, the first again) and logs its
// name, so a walkthrough can wait for it.
class StepShow final : public Component {
public:
    static void Describe(Type<StepShow>& t) { t.Handler("Next", &StepShow::Next); }
    void OnFirstFrame() override { Show(); }
    void Next() {
        if (node()->childCount() == 0) return;
        step_ = (step_ + 1) % node()->childCount();
        Show();
    }

private:
    void Show() {
        for (int i = 0; i < node()->childCount(); ++i) node()->child(i)->Activate(i == step_);
        if (Node* shown = node()->child(step_)) LogInfo("step {}", shown->name());
    }
    int step_ = 0;
};

// Asks each dialog that appears in the scene its template's own question, as the game's callers
// do after making one, and says the answer it got: "answer yes" or "answer no".
class DialogAsker final : public Component {
public:
    static void Describe(Type<DialogAsker>&) {}
    void OnFrame() override {
        world().ForEachRoot([this](Node* root) {
            for (auto* dialog : root->FindAllBelow<framework::YesNoDialog>()) {
                if (std::find(asked_.begin(), asked_.end(), dialog) != asked_.end()) continue;
                asked_.emplace_back(dialog);
                dialog->Show("", [](bool yes) { Trace("text", yes ? "answer yes" : "answer no"); });
            }
        });
        std::erase_if(asked_, [](const Ref<framework::YesNoDialog>& d) { return !d; });
    }

private:
    std::vector<Ref<framework::YesNoDialog>> asked_;
};

}  // namespace

void RegisterTestkitTypes() {
    RegisterLinePlayer();
    auto& r = TypeRegistry::Instance();
    r.Add<Spinner>("Spinner");
    r.Add<DragAround>("DragAround");
    r.Add<TapCounter>("TapCounter");
    r.Add<PaintPad>("PaintPad");
    r.Add<ShotPlayer>("ShotPlayer");
    r.Add<DialogAsker>("DialogAsker");
    r.Add<StepShow>("StepShow");
    RegisterWorkshopTypes();
    RegisterWorkshopKitTypes();
    RegisterWorkshopGadgetTypes();
}

}  // namespace playtest
