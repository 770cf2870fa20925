// Images fetched at run time onto UI images, sprite views and materials: a page's group, the
// url and frame name setters, caching across scene loads, failures and disposal.
#include "framework/resources/dynamic_asset.h"
#include "engine/app/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/image.h"
#include "resources_fixture.h"

using namespace framework;
using Path = ResManager::AssetPath;

namespace {

class DynamicAssetTest : public restest::ResourcesTest {
protected:
    // The engine's types must be registered before Build can turn names such as Image in its text
    // into components.
    DynamicAssetTest() { eng::RegisterEngineTypes(); }
    // UI images with dynamic assets, as a page's file sets them: nothing is loaded yet.
    std::vector<DynamicAsset*> Build(const std::string& text) {
        // The lookup finds no other file, so the text given to Build has to be complete in itself.
        eng::SceneFiles files([](const std::string&) { return std::nullopt; });
        auto roots = files.BuildFromText(text, "page.yaml");
        // A mistake in a test's scene text shows up here, not as a puzzling failure further on.
        EXPECT_EQ(files.errors(), std::vector<std::string>{});
        std::vector<DynamicAsset*> assets;
        for (auto& root : roots) {
            // The plain pointer is taken before the move, because AddRoot takes over ownership and
            // leaves root empty.
            eng::Node* node = root.get();
            world.activeScene().AddRoot(std::move(root));
            node->UpdateActiveInTree();
            // The results follow the order of the roots in the text, so assets[1] is the second
            // node. The asset is looked for on the root itself, not on its children.
            assets.push_back(node->Get<DynamicAsset>());
        }
        return assets;
    }
    DynamicAsset* One(const std::string& fields) {
        return Build("name: Icon\nImage: {}\nDynamicAsset: " + fields + "\n").front();
    }
    static std::shared_ptr<eng::Sprite> Shown(DynamicAsset* a) { return a->Get<eng::ui::Image>()->sprite; }
    // Looks in the manager's table under the streaming path, so it answers whether the file is
    // registered there, not whether some component still holds it.
    bool Loaded(const std::string& url) { return manager->GetAsset(url, Path::StreamingAssets) != nullptr; }
};

}  // namespace

TEST_F(DynamicAssetTest, APageGroupAsksForEachFileOnceThenShowsEveryImage) {
    auto assets = Build(R"(
nodes:
  - {name: A, Image: {}, DynamicAsset: {url: sheets/atlas.xml, frameName: a_b}}
  - {name: B, Image: {}, DynamicAsset: {url: sheets/atlas.xml, frameName: star}}
  - {name: C, Image: {}, DynamicAsset: {url: pics/plain.png}}
)");
    ASSERT_EQ(assets.size(), 3u);
    for (auto* a : assets) EXPECT_EQ(Shown(a), DynamicAsset::transparentSprite()) << "no white box meanwhile";
    int inited = 0, raised = 0;
    std::vector<float> progress;
    for (auto* a : assets) a->onInited.Add(a, [&] { ++raised; });
    // The first callback fires once when the whole group has ended, the second after each file. A
    // and B share atlas.xml, so three images make two files, and progress goes 1/2 = 0.5, then 2/2
    // = 1.
    DynamicAsset::Init(
        assets, [&] { ++inited; }, [&](float p) { progress.push_back(p); });
    EXPECT_EQ(store->pendingCount(), 2u) << "two files, two fetches";
    ASSERT_TRUE(FramesUntil([&] { return inited > 0; }));
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(raised, 3);
    auto sheet = manager->GetAsset("sheets/atlas.xml", Path::StreamingAssets);
    // A sheet fills the sprites table by frame name, while a plain picture has a single sprite for
    // the whole image, which is what C is compared with below.
    ASSERT_TRUE(sheet && sheet->sprites);
    EXPECT_EQ(Shown(assets[0]), sheet->sprites->at("a_b"));
    EXPECT_EQ(Shown(assets[1]), sheet->sprites->at("star"));
    // Both images hold the same asset object, so disposing it through one would take the picture
    // from the other.
    EXPECT_EQ(assets[0]->asset(), assets[1]->asset());
    EXPECT_EQ(Shown(assets[2]), manager->GetAsset("pics/plain.png", Path::StreamingAssets)->sprite);
}

TEST_F(DynamicAssetTest, AFailedFileLeavesTheImageAndStillEndsTheGroup) {
    // Good loads, Bad names a file that does not exist, and Empty has no url at all. The group has
    // to end in spite of the last two.
    auto assets = Build(R"(
nodes:
  - {name: Good, Image: {}, DynamicAsset: {url: pics/plain.png}}
  - {name: Bad, Image: {sprite: "props#shell"}, DynamicAsset: {url: pics/missing.png}}
  - {name: Empty, Image: {}, DynamicAsset: {}}
)");
    // Bad starts with a sprite of its own, so keeping it can be told apart from being cleared or
    // given the transparent one.
    auto before = Shown(assets[1]);
    ASSERT_TRUE(before);
    int inited = 0, raised = 0;
    assets[1]->onInited.Add(assets[1], [&] { ++raised; });
    DynamicAsset::Init(assets, [&] { ++inited; });
    ASSERT_TRUE(FramesUntil([&] { return inited > 0; }));
    EXPECT_EQ(Shown(assets[1]), before);
    EXPECT_FALSE(assets[1]->asset());
    EXPECT_EQ(raised, 1) << "its listeners hear that the load has ended";
    EXPECT_TRUE(Shown(assets[0]) && Shown(assets[0]) != DynamicAsset::transparentSprite());
    // The extra frames give a retry time to show up; the count stays at one, which also means that
    // the empty url logged nothing.
    Frames(10);
    EXPECT_EQ(Errors(), 1) << "logged once, not asked for again";
}

TEST_F(DynamicAssetTest, UrlAndFrameNameLoadShowOrClear) {
    DynamicAsset* a = One("{url: sheets/atlas.xml, frameName: a_b, autoLoad: true}");
    // Building the node starts nothing even with autoLoad; the load begins on a frame.
    EXPECT_FALSE(Loaded("sheets/atlas.xml"));
    ASSERT_TRUE(FramesUntil([&] { return a->asset() != nullptr; })) << "loads on its first frame";
    // A reference into the asset now shown, so it is good for the frame checks here but not to be
    // used once the url has moved to another file.
    auto& sprites = *a->asset()->sprites;
    EXPECT_EQ(Shown(a), sprites.at("a_b"));

    a->SetFrameName("star");
    EXPECT_EQ(Shown(a), sprites.at("star"));
    // An unknown frame falls back to the whole-image sprite. A plain picture would show itself
    // here, but a sheet has none, so the transparent sprite is left.
    a->SetFrameName("nothing");
    EXPECT_EQ(Shown(a), DynamicAsset::transparentSprite()) << "a sheet has no whole-image sprite";
    a->SetFrameName("");
    EXPECT_EQ(Shown(a), DynamicAsset::transparentSprite());

    a->SetUrl("sheets/atlas.xml");
    EXPECT_EQ(store->pendingCount(), 0u) << "the same url again is not loaded again";
    a->SetUrl("pics/plain.png");
    // The condition reads through asset() on every frame, so it depends on the old asset staying
    // in place until the new one has arrived.
    ASSERT_TRUE(FramesUntil([&] { return a->asset()->url == "pics/plain.png"; }));
    EXPECT_EQ(Shown(a), a->asset()->sprite);
    a->SetUrl("");
    EXPECT_EQ(Shown(a), DynamicAsset::transparentSprite());

    // On a sprite view, the whole image of a plain file.
    eng::Node* node = eng::Node::Create("Sprite");
    auto* view = node->Add<eng::SpriteView>();
    // The file is already in the manager's table, so SetUrl shows it within the call and the check
    // needs no frame in between.
    node->Add<DynamicAsset>()->SetUrl("pics/plain.png");
    EXPECT_EQ(view->sprite, manager->GetAsset("pics/plain.png", Path::StreamingAssets)->sprite) << "from the cache";
}

TEST_F(DynamicAssetTest, ACachedAssetOutlivesASceneLoadButItsKeyIsForgotten) {
    DynamicAsset* kept = One("{url: pics/plain.png, cacheAsset: true}");
    // Keeps the node itself through the scene change. That is separate from cacheAsset, which
    // keeps the texture, and this case needs both.
    world.KeepAcrossLoads(kept->node());
    DynamicAsset* plain = One("{url: pics/both.png}");
    kept->LoadSprite();
    plain->LoadSprite();
    ASSERT_TRUE(FramesUntil([&] { return kept->asset() && plain->asset(); }));
    // Held by the test because the component goes with its scene; the asset object can then still
    // be asked whether its texture was released.
    auto plainAsset = plain->asset();

    world.LoadScene("Next");
    EXPECT_TRUE(kept->asset()->texture && Shown(kept) == kept->asset()->sprite);
    EXPECT_FALSE(plainAsset->texture);
    // The manager forgets the key even of an asset that is kept, so the component's copy lives on
    // while the table no longer knows it. That is why the next load has to fetch the file again.
    EXPECT_FALSE(Loaded("pics/plain.png"));
    kept->LoadSprite();
    EXPECT_GT(store->pendingCount(), 0u) << "the file is fetched again";
}

TEST_F(DynamicAssetTest, DisposingReleasesTheAssetOnlyThroughALiveManager) {
    DynamicAsset* a = One("{url: pics/plain.png, autoDisposeAsset: true}");
    a->LoadSprite();
    ASSERT_TRUE(FramesUntil([&] { return a->asset() != nullptr; }));
    // With autoDisposeAsset the component's destruction also disposes the asset, so the manager no
    // longer finds it.
    eng::DestroyNow(a->node());
    EXPECT_FALSE(Loaded("pics/plain.png")) << "gone with its component";

    DynamicAsset* b = One("{url: pics/plain.png}");
    b->LoadSprite();
    ASSERT_TRUE(FramesUntil([&] { return b->asset() != nullptr; }));
    // Removes the manager while b still holds an asset, as can happen when everything is torn
    // down.
    eng::DestroyNow(manager->node());
    ASSERT_FALSE(ResManager::IsInited());
    // Asks for the asset to be disposed as well. With no manager left that part is skipped and the
    // texture stays, but the image is still cleared.
    b->RemoveSprite(true);
    EXPECT_TRUE(b->asset() && b->asset()->texture) << "no manager is made to dispose it";
    EXPECT_EQ(Shown(b), DynamicAsset::transparentSprite());
}

TEST_F(DynamicAssetTest, AMaterialTakesTheTextureAndGetsItsOwnBack) {
    DynamicAsset* a = One("{url: pics/twin.png, replaceMatTexture: true, restoreOnDisable: true, nameId: _Skin}");
    auto material = std::make_shared<eng::Material>("sprite");
    auto own = eng::Texture::FromPixels(1, 1, {0, 0, 0, 255});
    material->SetTexture("_Skin", own);
    // The material is handed over after the node was built, so the texture to give back is set by
    // hand along with it.
    a->material = material;
    a->prevTex = own;
    auto shown = Shown(a);
    a->LoadSprite();
    ASSERT_TRUE(FramesUntil([&] { return a->asset() != nullptr; }));
    // nameId chooses the slot: the new texture goes to _Skin, the same slot that held the
    // material's own.
    EXPECT_EQ(material->GetTexture("_Skin"), a->asset()->texture);
    EXPECT_EQ(Shown(a), shown) << "the image is left alone";
    // Disabling is enough to give the old texture back, because restoreOnDisable is set; the
    // component is not destroyed here.
    a->SetEnabled(false);
    EXPECT_EQ(material->GetTexture("_Skin"), own);
}
