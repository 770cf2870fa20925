// The image cache: the ".txt" variants, sheets, slots and shared loads, groups, failures that
// still call back, and what a scene load releases.
#include <locale>

#include "resources_fixture.h"

using namespace framework;
using restest::Rgba;
using Type = ResManager::AssetType;
using Path = ResManager::AssetPath;

namespace {

class ResManagerTest : public restest::ResourcesTest {
protected:
    // Loads one request to its end; the record it was called back with (nullptr too).
    ResManager::AssetPtr Load(ResManager::AssetPtr asset) {
        ResManager::AssetPtr got;
        // The result alone can't tell a callback with nullptr from no callback at all, so the call
        // itself is noted.
        bool called = false;
        manager->LoadAsset(asset, [&](ResManager::AssetPtr a) {
            got = a;
            called = true;
        });
        // An EXPECT, since a fatal assertion can't be used in a function that returns a value. The
        // test goes on with an empty record.
        EXPECT_TRUE(FramesUntil([&] { return called; })) << asset->url << " never called back";
        return got;
    }
};

// ',' for the point, as some devices' languages have it.
struct CommaPoint : std::numpunct<char> {
    // Streams ask this facet for the decimal point. Under it a stream reading "0.5" as a number
    // stops after the 0.
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(ResManagerBytes, ReverseBytes) {
    EXPECT_EQ(ResManager::ReverseBytes(std::vector<uint8_t>{1, 2, 3}), (std::vector<uint8_t>{3, 2, 1}));
    EXPECT_TRUE(ResManager::ReverseBytes(std::vector<uint8_t>{}).empty());
}

TEST_F(ResManagerTest, TheTxtVariantComesFirstAndIsReadBackToFront) {
    // Each file has its own colour, so the first pixel tells which one was read and whether it was
    // reversed properly.
    struct Case {
        const char* url;
        bool priorityLoadEncrypted;
        Rgba colour;
    } cases[] = {
        {"pics/plain.png", true, restest::kRed},    // the ".txt" fails, the plain file is read as it is
        {"pics/twin.png", true, restest::kGreen},   // only the ".txt", reversed
        {"pics/both.png", true, restest::kYellow},  // the ".txt" wins
        {"pics/both.png", false, restest::kBlue},   // the plain file wins
        {"pics/twin.png", false, restest::kGreen},  // falls back to the ".txt"
    };
    for (auto& c : cases) {
        // Some urls come twice with another priority. Without emptying the cache the second
        // request would be answered with the first one's record and no file would be read.
        manager->DisposeAll(true);
        manager->priorityLoadEncrypted = c.priorityLoadEncrypted;
        auto asset = Load(Request(c.url));
        ASSERT_TRUE(asset && asset->texture) << c.url;
        EXPECT_EQ(FirstPixel(*asset->texture), c.colour) << c.url << " " << c.priorityLoadEncrypted;
    }
    // In the first and last rows the preferred variant fails and the other one is used. Such a
    // fallback isn't logged as an error.
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ResManagerTest, AStreamedFileBecomesASpriteOrATexture) {
    auto sprite = Load(Request("pics/plain.png"));
    ASSERT_TRUE(sprite && sprite->sprite);
    // The texture is named after the file alone, without its folder.
    EXPECT_EQ(sprite->texture->name(), "plain.png");
    EXPECT_EQ(sprite->sprite->texture, sprite->texture);
    EXPECT_EQ(sprite->sprite->rect, (eng::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->sprite->pivot, eng::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->sprite->pixelsPerUnit, 100);
    EXPECT_TRUE(sprite->sprite->outline.empty());
    EXPECT_FALSE(sprite->texture->readable);
    EXPECT_EQ(manager->GetAsset("pics/plain.png", Path::StreamingAssets), sprite);
    // The key is the name of the place and the url with nothing between them, so equal urls in the
    // store and in the streaming folder don't collide.
    EXPECT_EQ(sprite->key(), "StreamingAssetspics/plain.png");

    auto texture = Request("pics/both.png", Type::Texture2D);
    // Wrap mode and readability are set on the request before loading and must reach the finished
    // texture. The sprite above shows the default, a texture that can't be read.
    texture->warpMode = eng::WrapMode::Repeat;
    texture->textureReadonly = false;
    texture = Load(texture);
    ASSERT_TRUE(texture && texture->texture);
    EXPECT_FALSE(texture->sprite);
    EXPECT_EQ(texture->texture->wrap, eng::WrapMode::Repeat);
    EXPECT_TRUE(texture->texture->readable);
}

TEST_F(ResManagerTest, ATightMeshHugsWhatThePictureDraws) {
    // A diamond on a clear square: the outline cuts the corners and holds every drawn pixel.
    auto asset = Request("pics/diamond.png");
    asset->meshType = ResManager::SpriteMeshType::Tight;
    asset = Load(asset);
    ASSERT_TRUE(asset && asset->sprite);
    const auto& outline = asset->sprite->outline;
    ASSERT_GE(outline.size(), 4u);
    double area = 0;
    // The shoelace sum gives twice the signed area, positive when the points run
    // counter-clockwise. The outline is in fractions of the picture, so a plain full square would
    // sum to 2, an area of 1, and fail the 0.8 limit below.
    for (size_t i = 0; i < outline.size(); ++i) {
        auto a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
        EXPECT_TRUE(a.x >= 0 && a.x <= 1 && a.y >= 0 && a.y <= 1);
    }
    EXPECT_GT(area, 0) << "counter-clockwise";
    EXPECT_LT(area / 2, 0.8) << "the clear corners are cut away";
    eng::Image diamond = Diamond();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The fourth byte of a pixel is its alpha, and clear pixels may lie outside. For x 2
            // and y 1 the index is (16 + 2) * 4 + 3 = 75.
            if (!diamond.rgba[(y * 16 + x) * 4 + 3]) continue;
            // The middle of the pixel is tested. The top left one, x 0 and y 0, becomes (0.03125,
            // 0.96875).
            eng::vec2 p{(x + 0.5f) / 16, 1 - (y + 0.5f) / 16};  // y up, as the outline
            for (size_t i = 0; i < outline.size(); ++i) {
                auto a = outline[i], b = outline[(i + 1) % outline.size()];
                // The cross product is negative when the point lies to the right of the edge,
                // which is outside for a counter-clockwise outline. Asking this of each edge also
                // demands a convex outline. The small negative limit forgives rounding for points
                // on an edge.
                ASSERT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), -1e-5) << x << "," << y;
            }
        }
}

TEST_F(ResManagerTest, SheetSpritesAreCutWithYFromTheTopWhateverTheLocale) {
    // The locale owns the facet and deletes it, so there is no delete here. Streams made while it
    // is the global locale pick up the comma.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    auto sheet = Load(Request("sheets/atlas.xml", Type::Sprites));
    // Put back before the first assertion, since a failed ASSERT leaves the test at once and would
    // pass the comma on to later tests.
    std::locale::global(old);
    ASSERT_TRUE(sheet && sheet->sprites && sheet->texture);
    EXPECT_FALSE(sheet->sprite);
    auto& sprites = *sheet->sprites;
    ASSERT_EQ(sprites.size(), 3u);
    // The file counts y down from the top, the rect counts it up from the bottom: y is the
    // texture's height less the sprite's top less its height. Here 196 + 40 puts the sprite's
    // upper edge 236 above the bottom.
    EXPECT_EQ(sprites["a_b"]->rect, (eng::Rect{10, 196, 30, 40}));
    EXPECT_EQ(sprites["a_b"]->name, "a_b");
    EXPECT_EQ(sprites["a_b"]->texture, sheet->texture);
    EXPECT_EQ(sprites["a_b"]->pivot, eng::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprites["star"]->rect.x, 16) << "a later element of the same name replaces the earlier";
    // The fractions must survive the comma locale and must not be rounded to whole pixels.
    EXPECT_EQ(sprites["half"]->rect, (eng::Rect{0.5f, 246.5f, 8.25f, 8}));
    EXPECT_EQ(FirstPixel(*sheet->texture), restest::kGreen);

    // Only the ".txt" of the XML: the same text, not reversed; its image is the plain ".png".
    auto hidden = Load(Request("sheets/hidden.xml", Type::Sprites));
    ASSERT_TRUE(hidden && hidden->sprites);
    EXPECT_EQ(hidden->sprites->size(), 3u);
    EXPECT_EQ(FirstPixel(*hidden->texture), restest::kRed);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ResManagerTest, AFailedLoadIsLoggedAndCallsItsRequestAndItsWaitersBackEmpty) {
    // The second request waits for the first where the first is being fetched; a sheet of the
    // store is read at once, so there each request fails by itself.
    struct Case {
        const char* url;
        Type type;
        Path path;
        // Errors logged for the two requests together: 1 when they share a fetch, 2 when each runs
        // into the failure.
        int errors;
    } cases[] = {
        {"pics/missing.png", Type::Sprite, Path::StreamingAssets, 1},
        {"pics/broken.png", Type::Texture2D, Path::StreamingAssets, 1},
        {"sheets/bad.xml", Type::Sprites, Path::StreamingAssets, 1},       // not XML
        {"sheets/nameless.xml", Type::Sprites, Path::StreamingAssets, 1},  // no "TextureAtlas"
        {"sheets/comma.xml", Type::Sprites, Path::StreamingAssets, 1},     // "0,5" is no number
        {"sheets/lonely.xml", Type::Sprites, Path::StreamingAssets, 1},    // no image beside it
        {"pics/plain.png", Type::Sprites, Path::StreamingAssets, 1},       // a sheet must be XML
        {"Backdrops/none", Type::Sprite, Path::Resources, 1},
        {"nosuchset", Type::Sprites, Path::Resources, 2},
    };
    for (auto& c : cases) {
        // The log is emptied for each row, so the count below belongs to this row alone.
        log.lines.clear();
        int calls = 0, empty = 0;
        auto count = [&](ResManager::AssetPtr a) {
            ++calls;
            empty += a == nullptr;
        };
        // Both requests go out with no frame between them, so the first one can't have finished
        // through a fetch when the second arrives.
        manager->LoadAsset(Request(c.url, c.type, c.path), count);
        manager->LoadAsset(Request(c.url, c.type, c.path), count);
        EXPECT_TRUE(FramesUntil([&] { return calls == 2; })) << c.url;
        EXPECT_EQ(empty, 2) << c.url;
        EXPECT_EQ(Errors(), c.errors) << c.url;
        // A failure leaves no record under its key, so it can't be taken for a loaded asset later.
        EXPECT_FALSE(manager->GetAsset(c.url, c.path)) << c.url;
        EXPECT_EQ(manager->loadingCount(), 0) << c.url << ": its slot is given back";
    }
}

TEST_F(ResManagerTest, FiveLoadsAtOnceTheSixthWaitsForASlot) {
    std::vector<ResManager::AssetPtr> done;
    for (int i = 0; i < 6; ++i)
        manager->LoadAsset(Request("pics/n" + std::to_string(i) + ".png"),
                           [&](ResManager::AssetPtr a) { done.push_back(a); });
    // Slots are taken inside LoadAsset, before any frame runs. The pending count shows that each
    // of the five has one fetch under way and the sixth hasn't asked the store for anything.
    EXPECT_EQ(manager->loadingCount(), 5);
    EXPECT_EQ(store->pendingCount(), 5u);
    world.Frame();
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(manager->loadingCount(), 5) << "the sixth still waits";
    ASSERT_TRUE(FramesUntil([&] { return done.size() == 6; }));
    // The sixth could only start once another load had given its slot back, so it finishes last.
    EXPECT_EQ(done.back()->url, "pics/n5.png");
    EXPECT_EQ(manager->loadingCount(), 0);
}

TEST_F(ResManagerTest, RequestsForOneFileShareOneFetchAndOneRecord) {
    std::vector<ResManager::AssetPtr> got;
    manager->LoadAsset(Request("pics/plain.png"), [&](ResManager::AssetPtr a) { got.push_back(a); });
    // One frame lets the first load get under way, so the second request meets it in the middle of
    // its fetch.
    world.Frame();
    size_t fetches = store->pendingCount();
    manager->LoadAsset(Request("pics/plain.png"), [&](ResManager::AssetPtr a) { got.push_back(a); });
    EXPECT_EQ(store->pendingCount(), fetches) << "the second request fetches nothing";
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 2; }));
    // Both callbacks get the same record, so disposing it through one holder empties it for the
    // other.
    EXPECT_EQ(got[0], got[1]);

    // Once loaded, a request is answered before LoadAsset returns, with the registered record.
    auto other = Request("pics/plain.png");
    ResManager::AssetPtr now;
    manager->LoadAsset(other, [&](ResManager::AssetPtr a) { now = a; });
    EXPECT_EQ(now, got[0]);
    // The late request's own record stays blank. Callers must use the record handed to the
    // callback and not the one they passed in.
    EXPECT_FALSE(other->texture);
}

TEST_F(ResManagerTest, AGroupReportsProgressThenCompletesEvenWithAFailure) {
    // The third request has no file, so the group must count a failure as a finished step or it
    // would never complete.
    ResManager::Group group{Request("pics/plain.png"), Request("pics/twin.png"), Request("pics/missing.png"),
                            Request("sheets/atlas.xml", Type::Sprites)};
    std::vector<float> progress;
    int completions = 0;
    manager->LoadGroup(
        group,
        [&](const ResManager::Group& g) {
            EXPECT_EQ(g, group);
            ++completions;
        },
        [&](const ResManager::Group&, float p) { progress.push_back(p); });
    ASSERT_TRUE(FramesUntil([&] { return completions > 0; }));
    // Four requests make steps of 1/4, the failed one included. Quarters are exact in binary, so
    // the floats can be compared directly.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(completions, 1);
    // These were the first requests for their files, so the group's own records are the ones
    // filled.
    EXPECT_TRUE(group[0]->sprite && group[3]->sprites);

    int empty = 0;
    // No progress callback is passed, and completion comes before LoadGroup returns.
    manager->LoadGroup({}, [&](const ResManager::Group&) { ++empty; });
    EXPECT_EQ(empty, 1) << "an empty group completes at once";
}

TEST_F(ResManagerTest, ASceneLoadReleasesWhatIsNotCachedAndForgetsEveryKey) {
    auto plain = Load(Request("pics/plain.png"));
    auto kept = Request("pics/twin.png");
    // The mark is set on the request before it is loaded, and decides below whether the record
    // keeps its images.
    kept->cached = true;
    kept = Load(kept);
    ASSERT_TRUE(plain && kept);
    std::weak_ptr<eng::Texture> plainTexture = plain->texture;

    world.LoadScene("Next");
    // The record the test still holds is emptied in place. Holding the record doesn't keep its
    // texture over a scene load, only holding the texture itself does.
    EXPECT_FALSE(plain->texture || plain->sprite);
    EXPECT_TRUE(plainTexture.expired()) << "nothing else held it";
    EXPECT_TRUE(kept->texture && kept->sprite) << "whoever shows a cached asset keeps it";
    EXPECT_FALSE(manager->GetAsset("pics/plain.png", Path::StreamingAssets));
    // The cached record keeps its images but loses its key too, so the manager no longer finds it
    // by url.
    EXPECT_FALSE(manager->GetAsset("pics/twin.png", Path::StreamingAssets));

    // With this off the scene load touches nothing, and the same record is found under its key
    // afterwards.
    manager->disposeAssetsOnSceneLoad = false;
    auto again = Load(Request("pics/plain.png"));
    world.LoadScene("Other");
    EXPECT_EQ(manager->GetAsset("pics/plain.png", Path::StreamingAssets), again);
}

TEST_F(ResManagerTest, ResourceStorePicturesAreSharedAndOnlyLetGo) {
    auto picture = Load(Request("Backdrops/wide", Type::Sprite, Path::Resources));
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->texture, picture->sprite->texture);
    auto shell = Load(Request("props#shell", Type::Sprite, Path::Resources));
    ASSERT_TRUE(shell && shell->sprite);
    // The record points to the store's own sprite and not to a copy, which is why disposing may
    // only drop the reference.
    EXPECT_EQ(shell->sprite, eng::FindSprite(*store, "props#shell"));
    auto texture = Load(Request("Backdrops/wide", Type::Texture2D, Path::Resources));
    ASSERT_TRUE(texture && texture->texture);
    EXPECT_EQ(texture->key(), "ResourcesBackdrops/wide");
    auto sheet = Load(Request("props", Type::Sprites, Path::Resources));
    ASSERT_TRUE(sheet && sheet->sprites);
    // Here the sprites go by their bare names, without the "props/" that the page's table puts in
    // front.
    EXPECT_EQ(sheet->sprites->size(), 2u);
    EXPECT_TRUE(sheet->sprites->count("shell") && sheet->sprites->count("star"));

    // Disposing lets go of the record's hold; the store's picture stays whole for the scene.
    auto shared = eng::FindSprite(*store, "props#shell");
    // Two ways to let go: through the manager by url and place, which also forgets the key, and on
    // the record itself.
    manager->DisposeAsset("props", Path::Resources);
    shell->Dispose();
    EXPECT_FALSE(sheet->sprites || shell->sprite);
    EXPECT_FALSE(manager->GetAsset("props", Path::Resources));
    EXPECT_EQ(eng::FindSprite(*store, "props#shell"), shared);
    // Finding the sprite isn't enough, as it could have lost its picture. Reading a pixel shows
    // that the texture is still there with its content.
    EXPECT_EQ(FirstPixel(*shared->texture), restest::kBlue);
    EXPECT_EQ(Errors(), 0);
}
