// The popup base: Show under the canvas, each way in and out with its timings and poses, the
// pause and resume events, one closing however often Close is called, the blocker of the way
// out, the popup's own preloaded pictures and those loaded from the streaming folder.
#include "framework/popups/base_popup.h"

#include "engine/render/sprite_sheet.h"
#include "engine/resources/store.h"
#include "framework/popups/dialogs.h"
#include "framework/views/base_view.h"
#include "framework/views/block_layer.h"
#include "popup_fixture.h"

using namespace framework;
using AnimType = BasePopUp::AnimType;

namespace {

// The two ways the tests read this template: the container's offset of (0, 40) is the resting
// place that the poses below are measured against, and the mask starts as opaque white, so a black
// or clear mask in a test was set by the popup. The ~ in animDisables is a YAML null, so the popup
// also has to get past an empty entry in that list.
constexpr const char* kPopup = R"(
name: TestPopUp
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
BasePopUp: {mask: Mask, container: Container, animDisables: [Container/Button, ~]}
children:
  - name: Mask
    rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
    Graphic: {color: "#ffffffff"}
  - name: Container
    rect: {size: [500, 400]}
    at: [0, 40]
    children:
      - {name: Button, Graphic: {}}
)";

class BasePopUpTest : public popuptest::PopupFixture {
protected:
    // Maps template names and file paths to their text. The pictures are written as width and
    // height, so "4 2" is later expected as a 4 by 2 sprite, while "no picture" exists as a file
    // but fails to load. The tests also ask for missing.png, which must stay out of this table.
    BasePopUpTest()
        : PopupFixture({{"TestPopUp", kPopup},
                        {"BlockLayer2", "name: BlockLayer2\nBlockLayer: {}\n"},
                        {"Ask", "name: Ask\nrect: {size: [10, 10]}\nConfirmPopUpController: {}\n"},
                        {"streaming/pic.png", "4 2"},
                        {"streaming/broken.png", "no picture"},
                        {"Pictures/old.png", "8 8"}}) {}

    // Setting the type and the listeners after Show works because the popup does nothing before
    // its first frame, so no event is missed. The strings given to Put are the names that At and
    // Count look up later. The canvas must exist, as Show returns null without one and the result
    // is used at once.
    BasePopUp* Open(AnimType type, eng::Node* centre = nullptr) {
        BasePopUp* popup = BasePopUp::Show<BasePopUp>("TestPopUp", centre);
        popup->animType = type;
        popup->onStartEvent.Add(popup, [this] { Put("OnStart"); });
        popup->onShowEvent.Add(popup, [this] { Put("OnShow"); });
        popup->closeEvent.Add(popup, [this] { Put("closeEvent"); });
        popup->onCloseEvent.Add(popup, [this] { Put("OnClose"); });
        return popup;
    }
    static eng::Node* Content(BasePopUp* popup) { return popup->container.get(); }
    // The button is the one real entry in animDisables, so its flag tells whether the popup is
    // still holding back touches during its way in.
    static bool ButtonTakesTouches(BasePopUp* popup) {
        return Content(popup)->Find("Button")->Get<eng::ui::Graphic>()->takesTouches;
    }
};

}  // namespace

TEST_F(BasePopUpTest, EachWayInHasItsStartingPoseAndTiming) {
    struct Case {
        AnimType type;
        eng::vec2 startAt, endAt;  // anchored positions; the template puts the content at (0, 40)
        float startScale;
        // This is the wait before OnStart, plus 0.05, plus the tween. For TopToCenter 1.15 - 0.05
        // - 0.6 leaves a wait of 0.5 s; for Scale 1.65 - 0.05 - 0.8 leaves 0.8 s.
        double shownAfter;  // from the pause event
        double tweenLength;
        float dim;
    };
    // TopToCenter ends at (0, 0) and drops the template's offset of 40, while the other two come
    // to rest at (0, 40). LeftToRight starts at x = 800 and leaves the mask fully clear, so its
    // expected dim is 0.
    for (const Case& c : {Case{AnimType::TopToCenter, {0, 1200}, {0, 0}, 1, 1.15, 0.6, 0.5f},
                          Case{AnimType::LeftToRight, {800, 40}, {0, 40}, 1, 1.15, 0.6, 0},
                          Case{AnimType::Scale, {0, 40}, {0, 40}, 0, 1.65, 0.8, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // At searches the whole log, so entries of the previous case would otherwise be found
        // first and end the waits below too early.
        log.clear();
        BasePopUp* popup = Open(c.type);
        EXPECT_EQ(popup->node()->parent(), canvas);
        EXPECT_TRUE(log.empty()) << "it opens on its first frame";
        // This one frame puts the content in its starting pose and turns the button's touches off;
        // both are checked before the tween has begun.
        world().Frame();
        EXPECT_EQ(Content(popup)->anchorOffset(), c.startAt);
        EXPECT_EQ(Content(popup)->localScale().x, c.startScale);
        EXPECT_FALSE(ButtonTakesTouches(popup));
        Until([&] { return At("OnShow") >= 0; });
        double paused = At("DIRECTOR_ON_PAUSE_EVENT");
        EXPECT_NEAR(At("OnShow") - paused, c.shownAfter, 0.03);
        EXPECT_NEAR(At("OnShow") - At("OnStart"), 0.05 + c.tweenLength, 0.03);
        EXPECT_NEAR(At("UI/pop_up_open") - At("OnStart"), 0.05, 0.02);
        EXPECT_EQ(Content(popup)->anchorOffset(), c.endAt);
        EXPECT_EQ(Content(popup)->localScale(), eng::vec3(1));
        EXPECT_FLOAT_EQ(popup->mask->color.a, c.dim);
        EXPECT_EQ(popup->mask->color.r, 0) << "the dimmer is black";
        EXPECT_TRUE(ButtonTakesTouches(popup));
        // Destroyed without Close, so no closing events, sounds or blocker run on into the next
        // case.
        eng::DestroyNow(popup->node());
    }
}

TEST_F(BasePopUpTest, AScalePopupZoomsOutOfItsCentreAndBackIntoIt) {
    eng::Node* tool = eng::Node::Create("Tool", canvas);
    tool->SetLocalPosition({-250, -300, 0});
    // The null centre is the control case: the same zoom, but the content must stay in its place
    // throughout.
    for (eng::Node* centre : {tool, static_cast<eng::Node*>(nullptr)}) {
        log.clear();
        BasePopUp* popup = Open(AnimType::Scale, centre);
        world().Frame();
        // A Scale popup still stands at its template position after the first frame, as the test
        // above shows, so this is the resting place to compare with.
        eng::vec3 home = Content(popup)->position();
        Until([&] { return At("UI/pop_up_open") >= 0; });
        // The opening sound marks the start of the zoom, and one more frame lets the content be
        // placed. It may already be on its way back by then, so with a centre the check is a lower
        // bound and not an exact position.
        world().Frame();
        float off = glm::distance(Content(popup)->position(), home);
        if (centre)
            EXPECT_GT(off, 2) << "it starts from the tool";
        else
            EXPECT_NEAR(off, 0, 1e-4);
        Until([&] { return At("OnShow") >= 0; });
        EXPECT_NEAR(glm::distance(Content(popup)->position(), home), 0, 1e-4);
        popup->Close();
        // The Ref turns false when the popup is destroyed, whereas the plain pointer would go on
        // pointing at freed memory.
        eng::Ref<BasePopUp> ref(popup);
        eng::vec3 last = home;
        // The position is saved on every poll while the popup lives, so after the loop it holds
        // the last one before destruction. Testing ref first matters, because Content reads
        // through the plain pointer.
        Until([&] {
            if (ref) last = Content(popup)->position();
            return !ref;
        });
        EXPECT_NEAR(glm::distance(last, centre ? tool->position() : home), 0, 1e-4);
    }
}

TEST_F(BasePopUpTest, OneClosingBehindABlockerThenThePopupGoes) {
    for (AnimType type : {AnimType::TopToCenter, AnimType::LeftToRight, AnimType::Scale}) {
        SCOPED_TRACE(static_cast<int>(type));
        log.clear();
        BasePopUp* popup = Open(type);
        Until([&] { return At("OnShow") >= 0; });
        eng::Ref<BasePopUp> ref(popup);
        double closed = Now();
        popup->Close();
        // The second call comes while the first closing is running and must add nothing: OnClose
        // and the resume event are each counted once below.
        popup->Close();
        // The stack entry and the blocker's node have different lifetimes: the entry is gone as
        // soon as Close returns, while the node stays in the world and goes on blocking.
        EXPECT_TRUE(BlockLayer::blocks.empty()) << "popped at once, destroyed 1.5 s later";
        ASSERT_NE(world().Find("BlockLayer2"), nullptr);
        // Until returns the seconds it ran, and no frame has passed since Close, so this is the
        // time from Close to the popup's destruction.
        double gone = Until([&] { return !ref; });
        EXPECT_NEAR(gone, 1.45, 0.04);
        EXPECT_NEAR(At("UI/pop_up_close") - closed, 0.5, 0.02);
        EXPECT_EQ(Count("OnClose"), 1);
        EXPECT_EQ(Count("DIRECTOR_ON_RESUME_EVENT"), 1);
        // Both can fall in the same frame and carry the same time, so equality is allowed.
        EXPECT_LE(At("OnClose"), At("DIRECTOR_ON_RESUME_EVENT"));
        // LeftToRight raises closeEvent, half a second after Close, together with the closing
        // sound. The other two types never raise it.
        if (type == AnimType::LeftToRight)
            EXPECT_NEAR(At("closeEvent") - closed, 0.5, 0.02);
        else
            EXPECT_EQ(Count("closeEvent"), 0);
        EXPECT_NE(world().Find("BlockLayer2"), nullptr) << "taps stay blocked for 1.5 s";
        // The popup went at about 1.45 s and the blocker goes at 1.5 s, so 0.1 s more leads to
        // about 1.55 s, just past its end.
        Seconds(0.1f);
        EXPECT_EQ(world().Find("BlockLayer2"), nullptr);
    }
}

TEST_F(BasePopUpTest, ShowGivesWhatTheTemplateCarriesOrNothing) {
    ConfirmPopUpController* dialog = BasePopUp::Show<ConfirmPopUpController>("Ask", nullptr);
    ASSERT_NE(dialog, nullptr);
    // Two seconds is longer than the slowest way in measured above (1.65 s), so a dialog that
    // opened by itself would have left its pause event or sound in the log.
    Seconds(2);
    EXPECT_TRUE(log.empty()) << "a dialog waits to be asked";
    // This template exists but carries a plain BasePopUp, so asking for a more derived class gives
    // null and not a wrongly typed pointer.
    EXPECT_EQ(BasePopUp::Show<ConfirmPopUpController>("TestPopUp"), nullptr);
    EXPECT_EQ(BasePopUp::Show<BasePopUp>("Nothing"), nullptr);
    // Has to come last: without a canvas even a template that worked before gives null.
    eng::DestroyNow(canvas);
    EXPECT_EQ(BasePopUp::Show<BasePopUp>("TestPopUp"), nullptr);
}

TEST_F(BasePopUpTest, StreamingPicturesReplaceWhatWasShown) {
    BasePopUp* popup = Open(AnimType::Scale);
    std::shared_ptr<eng::Sprite> stored = runtime->store().Load<eng::Sprite>("Pictures/old");
    ASSERT_TRUE(stored && stored->texture);
    eng::ui::Image* image = Content(popup)->Find("Button")->Add<eng::ui::Image>();
    auto* raw = eng::Node::Create("Raw", Content(popup))->Add<eng::ui::RawImage>();
    std::vector<std::shared_ptr<eng::Texture>> got;
    // The lambda holds got by reference, so the routines it is passed to have to finish inside
    // this test; the wait after each start gives them that time.
    auto keep = [&](std::shared_ptr<eng::Texture> t) { got.push_back(t); };
    for (auto* shown : {static_cast<eng::ui::Graphic*>(image), static_cast<eng::ui::Graphic*>(raw)}) {
        got.clear();
        // Both targets go back to the store's picture before each round, so the first load always
        // replaces something the popup does not own.
        image->sprite = stored;
        raw->texture = stored->texture;
        // The order matters: the good picture comes first, so the two failures after it have
        // something to clear. The check after the loop finds the target empty, not still showing
        // pic.png.
        for (const char* url : {"pic.png", "broken.png", "missing.png"}) {
            if (shown == image)
                popup->StartRoutine(popup->LoadSpriteAndReplace(url, eng::Ref<eng::ui::Image>(image), keep));
            else
                popup->StartRoutine(popup->LoadSpriteAndReplace(url, eng::Ref<eng::ui::RawImage>(raw), keep));
            Seconds(0.1f);
            // Each load calls keep once, even on failure, so a size of 1 means that pic.png has
            // just finished.
            if (got.size() == 1) {
                ASSERT_TRUE(got[0]);
                EXPECT_EQ(got[0]->name(), "pic.png");
                EXPECT_FALSE(got[0]->readable);
                EXPECT_EQ(got[0]->wrap, eng::WrapMode::Clamp);
                if (shown == image) {
                    EXPECT_EQ(image->sprite->texture, got[0]);
                    EXPECT_EQ(image->sprite->rect, (eng::Rect{0, 0, 4, 2}));
                    EXPECT_EQ(image->node()->sizeOffset(), eng::vec2(4, 2)) << "at its native size";
                } else {
                    EXPECT_EQ(raw->texture, got[0]);
                }
            }
        }
        EXPECT_EQ(got.size(), 3u);
        EXPECT_FALSE(got[1] || got[2]) << "a picture that fails hands on nothing";
        EXPECT_FALSE(shown == image ? static_cast<bool>(image->sprite) : static_cast<bool>(raw->texture));
        // The picture the store owns was only let go of.
        EXPECT_EQ(runtime->store().Load<eng::Sprite>("Pictures/old"), stored);
        EXPECT_EQ(stored->texture->width(), 8);
    }
}

TEST_F(BasePopUpTest, ItsOwnPicturesFirstThenTheShowAndTheyGoWithIt) {
    using Asset = BasePageManager::Asset;
    BasePopUp* popup = Open(AnimType::Scale);
    // Set before the first frame, when the popup has not yet begun to load. The three records
    // cover a picture owned by the store, a cached streaming picture and one that fails.
    popup->preLoadTextures = {Asset{.path = "Pictures/old", .folder = BasePageManager::AssetPath::Resources},
                              Asset{.path = "pic.png", .cache = true}, Asset{.path = "missing.png"}};
    eng::Ref<BasePopUp> ref(popup);
    double last = -1;
    Until([&] {
        // The index reaches 3 after the last record although missing.png fails, so a failed
        // picture does not hold the popup back. The -1 makes sure that just the first such moment
        // is kept.
        if (last < 0 && popup->m_loadIndex == 3) last = Now();
        return At("OnStart") >= 0;
    });
    EXPECT_NEAR(At("OnStart") - last, 0.1, 0.02) << "0.1 s after the last record";
    // The bound is the 0.8 s wait of the Scale way in, less a little for frame rounding.
    EXPECT_GT(last - At("DIRECTOR_ON_PAUSE_EVENT"), 0.79) << "preloading starts once the popup is in place";
    std::shared_ptr<eng::Sprite> stored = popup->loadedSprite.Get("Pictures/old");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored, runtime->store().Load<eng::Sprite>("Pictures/old"));
    ASSERT_TRUE(popup->loadedTexture2D.Get("pic.png")) << "a cached record lands in the popup's own table";
    // BasePageManager's table is static and would outlive this popup, so a picture landing there
    // would not go with it.
    EXPECT_FALSE(BasePageManager::cachedTexture2D.Contains("pic.png"));
    EXPECT_FALSE(popup->loadedTexture2D.Contains("missing.png"));

    // A weak pointer, since a shared one held by the test would keep the texture alive and the
    // expiry check below could never pass.
    std::weak_ptr<eng::Texture> made = popup->loadedTexture2D.Get("pic.png");
    Until([&] { return At("OnShow") >= 0; });
    popup->Close();
    Until([&] { return !ref; });
    EXPECT_TRUE(made.expired()) << "what the popup made itself is freed";
    EXPECT_EQ(runtime->store().Load<eng::Sprite>("Pictures/old"), stored) << "what the store owns stays whole";
    EXPECT_EQ(stored->texture->width(), 8);
}

TEST_F(BasePopUpTest, APopupWaitsForTheViewItIsGivenToPreload) {
    auto* view = eng::Node::Create("GameView")->Add<BaseView>();
    BasePopUp* popup = Open(AnimType::TopToCenter);
    popup->checkViewLoaded = view;
    // Far longer than the waits before OnStart seen above (0.5 s and 0.8 s), so the view is what
    // holds the popup back.
    Seconds(3);
    EXPECT_LT(At("OnStart"), 0) << "the view has not preloaded";
    // This view has nothing to load, so it counts as preloaded as soon as the call returns, and
    // the popup notices within 0.05 s.
    view->StartPreLoad();
    EXPECT_TRUE(view->isPreloaded());
    Seconds(0.05f);
    EXPECT_GE(At("OnStart"), 0);
}

// A chain that holds its blocker lets it go however it ends: at its release, at its end, or when
// it is stopped half-way.
TEST_F(BasePopUpTest, AHeldBlockerGoesWithTheChainThatHoldsIt) {
    struct Chain final : eng::Component {
        eng::Routine Run(bool release) {
            // The handle lives in the coroutine's frame, so it is destroyed when the routine ends,
            // is stopped or loses its owner. That is what lets the blocker go without an explicit
            // Release.
            auto blocked = BlockLayer::Hold("BlockLayer2");
            co_await eng::Wait(1);
            if (release) blocked.Release();
            co_await eng::Wait(1);
        }
    };
    auto* chain = eng::Node::Create("Chain")->Add<Chain>();
    chain->StartRoutine(chain->Run(true));
    // The routine runs up to its first wait inside StartRoutine, so the blocker is already up
    // before a frame has passed.
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    Seconds(1.1f);
    EXPECT_TRUE(BlockLayer::blocks.empty()) << "released";
    chain->StartRoutine(chain->Run(false));
    // 1.1 s is past the point where Release would have been called, yet before the end of the 2 s
    // chain. One second more makes 2.1 s, past the end.
    Seconds(1.1f);
    EXPECT_EQ(BlockLayer::blocks.size(), 1u) << "held to the end";
    Seconds(1);
    EXPECT_TRUE(BlockLayer::blocks.empty()) << "the end";
    chain->StartRoutine(chain->Run(false));
    Seconds(0.5f);
    chain->StopAllRoutines();
    EXPECT_TRUE(BlockLayer::blocks.empty()) << "stopped half-way";
    chain->StartRoutine(chain->Run(false));
    eng::DestroyNow(chain->node());
    EXPECT_TRUE(BlockLayer::blocks.empty()) << "its owner gone";
}
