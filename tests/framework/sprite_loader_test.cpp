// One image at a time: from the store at once, from the streaming folder later, onto a sprite
// view, a UI image or a callback; what a failed file hands on; what a second load frees.
#include "framework/resources/sprite_loader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "resources_fixture.h"

using namespace framework;
using Source = SpriteLoader::ResourceType;

namespace {

// Has no behaviour or described fields; it exists because a routine needs a component to run on.
class Runner : public eng::Component {
public:
    static void Describe(eng::Type<Runner>&) {}
};

class SpriteLoaderTest : public restest::ResourcesTest {
protected:
    // Initialised after the base constructor has finished, so the world and the store are ready
    // when the node is made.
    Runner* runner = eng::Node::Create("Runner")->Add<Runner>();
};

}  // namespace

TEST_F(SpriteLoaderTest, LoadSpriteGivesTheWholePictureAboutItsMiddle) {
    auto sprite = SpriteLoader::LoadSprite("Backdrops/wide");
    ASSERT_TRUE(sprite);
    // 256 x 128 pixels at 100 to the unit. A name that is not in the store gives a null sprite and
    // exactly one error line.
    EXPECT_EQ(sprite->size() / sprite->pixelsPerUnit, eng::vec2(2.56f, 1.28f));
    EXPECT_EQ(sprite->pivot, eng::vec2(0.5f, 0.5f));
    EXPECT_EQ(Errors(), 0);
    EXPECT_FALSE(SpriteLoader::LoadSprite("Backdrops/none"));
    EXPECT_EQ(Errors(), 1);
}

TEST_F(SpriteLoaderTest, EveryFormFromTheStoreAtOnceAndFromTheStreamingFolderLater) {
    for (Source source : {Source::Resources, Source::StreamingAssets}) {
        // Store pictures are named without their ending, streaming files with it. The two colours
        // differ, so a picture from the wrong source would be noticed.
        std::string url = source == Source::Resources ? "Backdrops/wide" : "pics/plain.png";
        restest::Rgba colour = source == Source::Resources ? restest::kYellow : restest::kRed;
        eng::Node* object = eng::Node::Create("Sprite");
        auto* view = object->Add<eng::SpriteView>();
        auto* image = eng::Node::Create("Image")->Add<eng::ui::Image>();
        int calls = 0;
        std::shared_ptr<eng::Sprite> handed;
        std::shared_ptr<eng::Texture> texture;
        // The four loads cover a node, a UI image, a sprite callback and a texture callback. The
        // callbacks hold references to locals of this pass, so all of them must have run before
        // the pass ends; waiting for calls to reach 4 ensures that.
        runner->StartRoutine(SpriteLoader::LoadTexture(source, url, object, [&] { ++calls; }));
        runner->StartRoutine(SpriteLoader::LoadTexture(source, url, image, [&] { ++calls; }));
        runner->StartRoutine(SpriteLoader::LoadTexture(source, url, [&](std::shared_ptr<eng::Sprite> s) {
            ++calls;
            handed = s;
        }));
        runner->StartRoutine(SpriteLoader::LoadTexture(source, url, [&](std::shared_ptr<eng::Texture> t) {
            ++calls;
            texture = t;
        }));
        if (source == Source::Resources) {
            EXPECT_EQ(calls, 4) << "before the first wait";
        } else {
            EXPECT_EQ(calls, 0) << "never in the frame it starts";
            ASSERT_TRUE(FramesUntil([&] { return calls == 4; }));
        }
        for (auto* s : {view->sprite.get(), image->sprite.get(), handed.get()}) {
            ASSERT_TRUE(s) << url;
            // The sprite must span its whole texture: for plain.png that is 0, 0, 4, 2.
            EXPECT_EQ(s->rect, (eng::Rect{0, 0, static_cast<float>(s->texture->width()),
                                          static_cast<float>(s->texture->height())}));
            EXPECT_EQ(s->pivot, eng::vec2(0.5f, 0.5f));
            EXPECT_EQ(FirstPixel(*s->texture), colour);
        }
        ASSERT_TRUE(texture);
        EXPECT_EQ(FirstPixel(*texture), colour);
        EXPECT_EQ(texture->readable, source == Source::Resources) << "a fetched picture frees its pixels once drawn";
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SpriteLoaderTest, ASecondLoadIntoAnImageFreesOnlyWhatTheFirstMade) {
    auto* image = eng::Node::Create("Image")->Add<eng::ui::Image>();
    auto shared = eng::FindSprite(*store, "props#shell");
    // The image starts with a sprite it did not load itself. The first load must replace it
    // without freeing it, and the second must free what the first load made.
    image->sprite = shared;
    bool done = false;
    runner->StartRoutine(
        SpriteLoader::LoadTexture(Source::StreamingAssets, "pics/plain.png", image, [&] { done = true; }));
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    // The store's picture, which the scene may show elsewhere, stays whole.
    EXPECT_EQ(eng::FindSprite(*store, "props#shell"), shared);
    // The local pointer keeps the sprite object alive in any case, so the pixels are read too, to
    // show that its texture was not emptied.
    EXPECT_EQ(FirstPixel(*shared->texture), restest::kBlue);

    // Weak pointers, because a shared one held by the test would itself keep the first sprite and
    // texture alive and they could never expire.
    std::weak_ptr<eng::Sprite> first = image->sprite;
    std::weak_ptr<eng::Texture> firstTexture = image->sprite->texture;
    done = false;
    runner->StartRoutine(
        SpriteLoader::LoadTexture(Source::StreamingAssets, "pics/both.png", image, [&] { done = true; }));
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_TRUE(first.expired() && firstTexture.expired());
    // Blue is the plain both.png; the reversed file beside it is yellow.
    EXPECT_EQ(FirstPixel(*image->sprite->texture), restest::kBlue);
}

TEST_F(SpriteLoaderTest, AFailedFileLeavesTargetsAsTheyWereAndIsLogged) {
    for (Source source : {Source::Resources, Source::StreamingAssets}) {
        for (std::string url : {"pics/missing.png", "pics/broken.png"}) {
            // Cleared for each pass, so that the four errors expected below are one for each of
            // this pass's loads.
            log.lines.clear();
            eng::Node* object = eng::Node::Create("Sprite");
            auto* view = object->Add<eng::SpriteView>();
            auto* image = eng::Node::Create("Image")->Add<eng::ui::Image>();
            auto before = eng::FindSprite(*store, "props#star");
            view->sprite = before;
            image->sprite = before;
            int plain = 0, sprites = 0, textures = 0;
            // Starts as a real sprite, so finding it null afterwards proves that the callback was
            // handed null and not merely skipped.
            std::shared_ptr<eng::Sprite> handed = before;
            runner->StartRoutine(SpriteLoader::LoadTexture(source, url, object, [&] { ++plain; }));
            runner->StartRoutine(SpriteLoader::LoadTexture(source, url, image, [&] { ++plain; }));
            runner->StartRoutine(SpriteLoader::LoadTexture(source, url, [&](std::shared_ptr<eng::Sprite> s) {
                ++sprites;
                handed = s;
            }));
            runner->StartRoutine(
                SpriteLoader::LoadTexture(source, url, [&](std::shared_ptr<eng::Texture>) { ++textures; }));
            // A fixed number of frames, since the texture callback must never come and there is
            // nothing to wait for. After a failure the plain callbacks still run, the sprite
            // callback runs once with null, and the texture callback does not run.
            Frames(5);
            EXPECT_EQ(plain, 2) << url;
            EXPECT_EQ(sprites, 1) << url;
            EXPECT_FALSE(handed) << url;
            EXPECT_EQ(textures, 0) << url;
            EXPECT_EQ(view->sprite, before);
            EXPECT_EQ(image->sprite, before);
            EXPECT_EQ(Errors(), 4) << url;
        }
    }
}
