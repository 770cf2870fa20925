// What the Workshop's painting and foam stations need beyond the game's own tools: pages to
// keep a dozen stations readable, and a mark that says, by itself, when a station is done.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/particles/particle_system.h"
#include "engine/render/immediate.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "engine/ui/graphic.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/paint/render_texture_painter.h"
#include "playtest/testkit.h"
#include "story/chapter3/level3_seats.h"

namespace playtest {

namespace {

using namespace eng;

// Shows one of its children at a time. Next and Back turn the pages; the button that would lead
// off either end is hidden, and `last`, when given, shows on the last page only (a way on to
// what comes after the pages).
class StationPages final : public Component {
public:
    static void Describe(Type<StationPages>& t) {
        t.Field("back", &StationPages::back)
            .Field("next", &StationPages::next)
            .Field("last", &StationPages::last)
            .Field("page", &StationPages::page)
            .Handler("Next", &StationPages::Next)
            .Handler("Back", &StationPages::Back);
    }
    Ref<Node> back, next, last;
    int page = 0;

    void OnFirstFrame() override { Show(); }
    void Next() { Turn(page + 1); }
    void Back() { Turn(page - 1); }

private:
    int count() const { return static_cast<int>(node()->children().size()); }
    void Turn(int to) {
        if (to < 0 || to >= count() || to == page) return;
        page = to;
        Show();
        framework::AudioManager::Instance()->PlaySoundEffect("UI/RopeSwing");
    }
    void Show() {
        page = std::clamp(page, 0, std::max(0, count() - 1));
        int i = 0;
        for (auto& child : node()->children()) child->Activate(i++ == page);
        if (back) back->Activate(page > 0);
        if (next) next->Activate(page < count() - 1);
        if (last) last->Activate(page == count() - 1);
        LogInfo("{} shows page {}", node()->name(), page + 1);
    }
};

// A station that says when its task is done. Once, it traces its line (a "text" the walkthrough
// waits for), pops its done mark, plays its sparkles and the finished sound, fades out what the
// task has cleaned away, fills in the last of a picture that painting revealed, and brings in
// what comes next. Given a canvas to watch, it finds out by
// itself: now and then it reads the canvas back, and it is done once no more than watchLeft of
// the ink the canvas first held is still there.
class StationDone final : public Component {
public:
    static void Describe(Type<StationDone>& t) {
        t.Field("says", &StationDone::says)
            .Field("mark", &StationDone::mark)
            .Field("sparkles", &StationDone::sparkles)
            .Field("clear", &StationDone::clear)
            .Field("show", &StationDone::show)
            .Field("complete", &StationDone::complete)
            .Field("watch", &StationDone::watch)
            .Field("watchLeft", &StationDone::watchLeft)
            .Field("road", &StationDone::road)
            .Handler("Done", &StationDone::Done);
    }
    std::string says;
    Ref<Node> mark;
    Ref<Particles> sparkles;
    std::vector<Ref<Node>> clear;
    std::vector<Ref<Node>> show;
    std::vector<Ref<gameplay::RenderTexturePainter>> complete;
    Ref<gameplay::RenderTexturePainter> watch;
    float watchLeft = 0.1f;
    Ref<story::Level3::FindSeat> road;  // a figure of the road grid: done once at its seat

    void Done() {
        if (done_) return;
        done_ = true;
        Trace("text", says);
        framework::AudioManager::Instance()->PlaySoundEffect("UI/tool_done");
        if (mark) Pop(mark.get());
        if (sparkles) {
            sparkles->node()->Activate(true);
            sparkles->Play();
        }
        for (auto& n : clear)
            if (n) FadeAway(n.get());
        for (auto& n : show)
            if (n) Pop(n.get());
        for (auto& canvas : complete)
            if (canvas) canvas->ShowScribbleComplete();
    }

    void OnFrame() override {
        if (!done_ && road && road->isFinished) Done();
        if (done_ || !watch || !watch->isInited() || ++frames_ % 15 != 0) return;
        int ink = InkOf(*watch);
        if (firstInk_ <= 0) {
            firstInk_ = ink;
            return;
        }
        if (static_cast<float>(ink) <= watchLeft * static_cast<float>(firstInk_)) Done();
    }

private:
    static void Pop(Node* n) {
        vec3 size = n->localScale();
        if (size == vec3(0)) size = vec3(1);
        n->Activate(true);
        n->SetLocalScale(vec3(0));
        tween::Scale(n, size, 0.45f).Eased(tween::Ease::OutBack);
    }
    // What the task took away goes softly, then is put away.
    static void FadeAway(Node* n) {
        Ref<Node> keep(n);
        auto gone = [keep] {
            if (keep) keep->Activate(false);
        };
        if (auto* canvas = n->Get<gameplay::RenderTexturePainter>()) {
            tween::To<float>(
                canvas, [canvas] { return canvas->canvasAlpha(); }, [canvas](float a) { canvas->SetCanvasAlpha(a); }, 0,
                0.8f)
                .Done(gone);
        } else if (auto* sprite = n->Get<SpriteView>()) {
            tween::To<float>(
                sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0, 0.8f)
                .Done(gone);
        } else {
            tween::Scale(n, 0.0f, 0.5f).Done(gone);
        }
    }
    // Pixels at least a quarter opaque.
    static int InkOf(const gameplay::RenderTexturePainter& canvas) {
        const auto& rt = canvas.renderTexture();
        if (!rt) return 0;
        auto pixels = Texture::FromPixels(rt->width(), rt->height(), {});
        Immediate& im = Immediate::Current();
        im.SetRenderTarget(rt.get());
        bool read = im.ReadPixels({0, 0, rt->width(), rt->height()}, *pixels);
        im.SetRenderTarget(nullptr);
        if (!read) return 0;
        const auto& px = pixels->pixels();
        int ink = 0;
        for (size_t i = 3; i < px.size(); i += 4) ink += px[i] >= 64;
        return ink;
    }

    bool done_ = false;
    int frames_ = 0;
    int firstInk_ = 0;
};

}  // namespace

void RegisterWorkshopKitTypes() {
    auto& r = TypeRegistry::Instance();
    r.Add<StationPages>("StationPages");
    r.Add<StationDone>("StationDone");
}

}  // namespace playtest
