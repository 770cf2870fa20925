// Preloading of pages and views: records from the store and from the streaming folder, the
// waits before completion, what is cached or missing, dynamic assets, and what goes with a page
// or a view (its own images) and what stays (the store's, the cached ones).
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "framework/pages/base_page_manager.h"
#include "framework/resources/dynamic_asset.h"
#include "framework/views/base_view.h"
#include "resources_fixture.h"

using framework::BasePageManager;
using framework::BaseView;
using Asset = BasePageManager::Asset;
using Path = BasePageManager::AssetPath;
using Kind = BasePageManager::AssetType;

namespace {

// Only the pivot and the other fields not named here keep the defaults of Asset, so a test that
// needs another pivot sets it on the returned record.
Asset Record(std::string path, Path folder, Kind type = Kind::Sprite, bool cache = false) {
    Asset a;
    a.path = std::move(path);
    a.folder = folder;
    a.type = type;
    a.cache = cache;
    return a;
}

// The tables of loaded and cached images are static members of BasePageManager, so they outlive a
// page and would carry entries from one test into the next. They are emptied on both sides of each
// test. The base fixture is built before this constructor and torn down after this destructor, so
// its world and store are there both times.
class PreloadTest : public restest::ResourcesTest {
protected:
    PreloadTest() {
        BasePageManager::DestroyLoaded();
        BasePageManager::DestroyCached();
    }
    ~PreloadTest() override {
        BasePageManager::DestroyLoaded();
        BasePageManager::DestroyCached();
    }
    // Nothing loads until the test calls StartPreLoad, which leaves it room to add dynamic assets
    // or read the clock first.
    BasePageManager* Page(std::vector<Asset> records) {
        auto* page = eng::Node::Create("Page")->Add<BasePageManager>();
        page->preLoadTextures = std::move(records);
        return page;
    }
    double Now() { return world.time().time; }
    // Keys come in the table's own order, which is the order of storing and not the alphabet: the
    // tests below expect "pics/plain.png" behind "props/star". That lets a test tell which record
    // arrived first.
    std::vector<std::string> Keys(const framework::SpriteTable& table) {
        std::vector<std::string> keys;
        for (auto& [key, sprite] : table) keys.push_back(key);
        return keys;
    }
};

}  // namespace

TEST_F(PreloadTest, APageWithNothingToLoadIsPreloadedInsideStartPreLoad) {
    BasePageManager* page = Page({});
    page->StartPreLoad();
    // No frame has run since the call, so the tenth of a second that follows real records must not
    // apply here.
    EXPECT_TRUE(page->preLoaded());
}

TEST_F(PreloadTest, RecordsLoadSideBySideAndThePageCompletesATenthAfterTheLast) {
    Asset streamed = Record("pics/plain.png", Path::StreamingAssets);
    // A corner instead of the centre, so that the check below can tell the record's pivot was
    // used.
    streamed.pivot = {0, 1};
    BasePageManager* page = Page({streamed, Record("Backdrops/wide", Path::Resources, Kind::Texture2D),
                                  Record("props", Path::Resources, Kind::Sprites)});
    page->StartPreLoad();
    // A set is stored at once, so ahead of everything that loads later.
    EXPECT_EQ(Keys(BasePageManager::loadedSprite), (std::vector<std::string>{"props/shell", "props/star"}));
    // The sheet's texture is filed under the bare set name, while its sprites have the set name
    // and a slash before their own.
    EXPECT_TRUE(BasePageManager::loadedTexture2D.Get("props"));
    ASSERT_TRUE(FramesUntil([&] {
        return BasePageManager::loadedSprite.Contains("pics/plain.png") &&
               BasePageManager::loadedTexture2D.Contains("Backdrops/wide");
    }));
    double last = Now();
    // Both late records are in and the page still isn't done, which shows that the wait is real
    // and not just the time of loading.
    EXPECT_FALSE(page->preLoaded());
    ASSERT_TRUE(FramesUntil([&] { return page->preLoaded(); }));
    // Completion is only seen at a frame, so one frame of 1/60 second is allowed either way, and
    // 1e-6 for rounding: about 0.083 to 0.117 seconds pass.
    EXPECT_NEAR(Now() - last, 0.1, 1.0 / 60 + 1e-6);

    auto sprite = BasePageManager::loadedSprite.Get("pics/plain.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (eng::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pivot, eng::vec2(0, 1));
    // Sprite and texture tables share one texture object under the same key, so both have to let
    // go before it can be freed.
    EXPECT_EQ(sprite->texture, BasePageManager::loadedTexture2D.Get("pics/plain.png"));
    EXPECT_FALSE(sprite->texture->readable);
    EXPECT_EQ(Keys(BasePageManager::loadedSprite).back(), "pics/plain.png");
    EXPECT_TRUE(BasePageManager::cachedSprite.empty());
}

TEST_F(PreloadTest, ARecordCachedByAnEarlierPageIsCountedAtOnceAndNotLoadedAgain) {
    auto earlier = std::make_shared<eng::Sprite>();
    // A bare sprite put in by hand plays the earlier page's result. A second load would replace
    // it, and the identity check below would fail.
    BasePageManager::cachedSprite.Set("pics/plain.png", earlier);
    BasePageManager* page = Page({Record("pics/plain.png", Path::StreamingAssets, Kind::Sprite, true)});
    page->StartPreLoad();
    double asked = Now();
    ASSERT_TRUE(FramesUntil([&] { return page->preLoaded(); }));
    // A record that needs no fetch still brings the tenth of a second, unlike a page with no
    // records at all.
    EXPECT_NEAR(Now() - asked, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(BasePageManager::cachedSprite.Get("pics/plain.png"), earlier);
    EXPECT_TRUE(BasePageManager::loadedSprite.empty());
}

TEST_F(PreloadTest, MissingFailedAndStreamedSheetRecordsStillLetThePageStart) {
    // One record for each way to come out empty: a picture the store lacks, a file that isn't
    // there, a file that can't be decoded, and a sheet asked from the streaming folder.
    BasePageManager* page =
        Page({Record("Backdrops/none", Path::Resources), Record("pics/none.png", Path::StreamingAssets),
              Record("pics/broken.png", Path::StreamingAssets),
              Record("sheets/atlas.xml", Path::StreamingAssets, Kind::Sprites)});
    page->StartPreLoad();
    ASSERT_TRUE(FramesUntil([&] { return page->preLoaded(); }));
    // A missing picture of the store is an empty entry; a failed file leaves nothing.
    EXPECT_EQ(Keys(BasePageManager::loadedSprite), std::vector<std::string>{"Backdrops/none"});
    EXPECT_FALSE(BasePageManager::loadedSprite.Get("Backdrops/none"));
    EXPECT_TRUE(BasePageManager::loadedTexture2D.empty());
    // Four records give no picture but only two errors are logged, so the log can't be used to
    // count them.
    EXPECT_EQ(Errors(), 2);
}

TEST_F(PreloadTest, ThePageWaitsForItsDynamicAssetsWhenTheFirstOnesObjectIsActive) {
    for (bool active : {true, false}) {
        eng::Node* holder = eng::Node::Create("Sticker");
        holder->Add<eng::ui::Image>();
        auto* dynamic = holder->Add<framework::DynamicAsset>();
        dynamic->SetUrl("pics/n0.png");
        holder->Activate(active);
        BasePageManager* page = Page({});
        page->dynamicAssets = {dynamic};
        page->StartPreLoad();
        // With the holder active the page must still be waiting right after the call. With it
        // inactive the page is complete before StartPreLoad returns, as if it had no dynamic
        // asset.
        EXPECT_EQ(page->preLoaded(), !active);
        if (active) {
            ASSERT_TRUE(FramesUntil([&] { return page->preLoaded(); }));
            // The picture is already on the Image when the page reports itself complete, so a page
            // never starts with this one blank.
            EXPECT_TRUE(holder->Get<eng::ui::Image>()->sprite);
        }
    }
}

TEST_F(PreloadTest, APageThatGoesTakesItsOwnImagesAndLeavesTheStoresAndTheCachedOnes) {
    // One record for each kind of owner: a streamed file that belongs to the page, a picture of
    // the store, and a streamed file marked for the cache.
    BasePageManager* page =
        Page({Record("pics/plain.png", Path::StreamingAssets), Record("props#shell", Path::Resources),
              Record("pics/n1.png", Path::StreamingAssets, Kind::Sprite, true)});
    page->StartPreLoad();
    ASSERT_TRUE(FramesUntil([&] { return page->preLoaded(); }));
    // A weak pointer, because a shared one held by the test would itself keep the texture alive
    // and hide a release that didn't happen.
    std::weak_ptr<eng::Texture> own = BasePageManager::loadedTexture2D.Get("pics/plain.png");
    auto stores = BasePageManager::loadedSprite.Get("props#shell");
    ASSERT_TRUE(stores);
    eng::Destroy(page->node());
    // Destroy is given a frame to take effect before the tables are read.
    Frames(1);
    EXPECT_TRUE(BasePageManager::loadedSprite.empty());
    EXPECT_TRUE(BasePageManager::loadedTexture2D.empty());
    EXPECT_TRUE(own.expired());
    EXPECT_EQ(eng::FindSprite(*store, "props#shell"), stores);  // the store's, whole
    // The test's own pointer keeps the sprite object alive in any case, so what counts is that its
    // texture wasn't taken out of it.
    EXPECT_TRUE(stores->texture);
    EXPECT_TRUE(BasePageManager::cachedSprite.Get("pics/n1.png"));
}

// Views --------------------------------------------------------------------------------------

TEST_F(PreloadTest, AViewWithNothingToLoadIsPreloadedBeforeAnyoneCanListen) {
    auto* view = eng::Node::Create("View")->Add<BaseView>();
    int heard = 0;
    view->StartPreLoad();
    // The listener comes after the event has gone out, and the event isn't repeated for it. Code
    // that needs the signal must listen before StartPreLoad or ask isPreloaded.
    view->OnPreloaded.Add(nullptr, [&] { ++heard; });
    // Ten frames are about 0.17 seconds, longer than a tenth, so a delayed completion would be
    // heard here.
    Frames(10);
    EXPECT_TRUE(view->isPreloaded());
    EXPECT_EQ(heard, 0);
}

TEST_F(PreloadTest, AViewKeepsEveryRecordToItselfAndReleasesOnlyItsOwnReferences) {
    auto* view = eng::Node::Create("View")->Add<BaseView>();
    // Both records ask for the cache, yet the shared cache stays empty below: a view puts them in
    // its own tables whatever the flag says.
    view->preLoadTextures = {Record("pics/plain.png", Path::StreamingAssets, Kind::Sprite, true),
                             Record("props#star", Path::Resources, Kind::Sprite, true)};
    int heard = 0;
    view->OnPreloaded.Add(nullptr, [&] { ++heard; });
    view->StartPreLoad();
    ASSERT_TRUE(FramesUntil([&] { return view->isPreloaded(); }));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(BasePageManager::cachedSprite.empty());
    ASSERT_TRUE(view->loadedSprite.Get("pics/plain.png"));
    // Weak for the streamed texture, which must die with the view, while the store's sprite below
    // is held outright to compare identities.
    std::weak_ptr<eng::Texture> own = view->loadedTexture2D.Get("pics/plain.png");
    // A picture the store shares, shown elsewhere too.
    auto star = view->loadedSprite.Get("props#star");
    auto* elsewhere = eng::Node::Create("Elsewhere")->Add<eng::SpriteView>();
    elsewhere->sprite = eng::FindSprite(*store, "props#star");
    eng::Destroy(view->node());
    Frames(1);
    EXPECT_TRUE(own.expired());
    // Releasing the view drops its references only. Had it destroyed the shared picture, the other
    // renderer would lose it too.
    EXPECT_EQ(elsewhere->sprite, star);
    EXPECT_EQ(eng::FindSprite(*store, "props#star"), star);
    EXPECT_TRUE(star->texture);
}

TEST_F(PreloadTest, AStreamedPictureReplacesARenderersOneAndAFailedOneLeavesItEmpty) {
    auto* view = eng::Node::Create("View")->Add<BaseView>();
    auto* renderer = eng::Node::Create("Renderer")->Add<eng::SpriteView>();
    auto shell = eng::FindSprite(*store, "props#shell");
    // Kept apart from the sprite, so the check below can notice if the replacement wrote the new
    // texture into the store's shared sprite instead of making another one.
    std::shared_ptr<eng::Texture> shellTexture = shell->texture;
    renderer->sprite = shell;
    std::vector<std::shared_ptr<eng::Texture>> handed;
    // Empty results are kept as well, so the size of the list counts finished loads, failed ones
    // included.
    auto keep = [&](std::shared_ptr<eng::Texture> t) { handed.push_back(t); };
    view->StartRoutine(view->LoadSpriteAndReplace("pics/plain.png", renderer, keep));
    ASSERT_TRUE(FramesUntil([&] { return handed.size() == 1; }));
    ASSERT_TRUE(handed[0]);
    EXPECT_EQ(renderer->sprite->texture, handed[0]);
    EXPECT_EQ(renderer->sprite->rect, (eng::Rect{0, 0, 4, 2}));
    EXPECT_EQ(shell->texture, shellTexture);  // the store's picture is left as it was

    view->StartRoutine(view->LoadSpriteAndReplace("pics/none.png", renderer, keep));
    ASSERT_TRUE(FramesUntil([&] { return handed.size() == 2; }));
    EXPECT_FALSE(handed[1]);
    // The renderer showed the streamed picture until now. A failure clears it and doesn't leave
    // the old picture standing.
    EXPECT_FALSE(renderer->sprite);
    EXPECT_EQ(Errors(), 1);
}
