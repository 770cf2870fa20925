/*
 * Runs ResourceStore over real files in a temporary folder, from path lookup and typed loading to
 * caching and loads spread over frames. The fixture writes the files and installs a fake picture
 * codec, and Open builds a store with the standard loaders on top. Extra files have to be written
 * before Open, because the store checks the folder as it starts. Deferred requests land only when
 * a world the store is attached to runs its frames. The codec, the current store and the
 * registered resolvers are global, so tests must not leave pointers to dead objects there.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/render/texture.h"
#include "engine/resources/image_codec.h"
#include "engine/resources/loaders.h"
#include "engine/resources/paths.h"
#include "engine/resources/store.h"
#include "engine/resources/text_asset.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "resources_test_util.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// "W H r g b a": one colour over the whole picture; anything else is not an image.
class FakeCodec : public ImageCodec {
public:
    // Parses the text and repeats its colour for each pixel, so "4 2 0 0 255 255" becomes 8 blue
    // pixels in 32 bytes. The pixels are appended, so out.rgba has to be empty on entry.
    bool Decode(std::span<const uint8_t> bytes, Image& out, std::string& error) override {
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        int r, g, b, a;
        if (!(in >> out.width >> out.height >> r >> g >> b >> a)) {
            error = "not a picture";
            return false;
        }
        for (int i = 0; i < out.width * out.height; ++i)
            out.rgba.insert(out.rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
        return true;
    }
    bool EncodeJpeg(const Image&, int, std::vector<uint8_t>&, std::string& error) override {
        error = "no";
        return false;
    }
    bool EncodePng(const Image&, std::vector<uint8_t>&, std::string& error) override {
        error = "no";
        return false;
    }
};

// Stores are locals of the tests, so they are gone before the folder and the codec they use.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageCodec::Set(&codec);
        data.Write("Pictures/Sea.png", "4 2 0 0 255 255");
        data.Write("Pictures/broken.png", "garbage");
        data.Write("Sounds/LV1/Hello.opus", "x");
        data.Write("Sounds/LV1/unlisted.wav", "x");
        data.Write("Levels/one.yaml", "name: one\n");
        data.Write("Levels/two.txt", "two");
        // Files under streaming are what FetchFile reads, with paths relative to that folder.
        data.Write("streaming/Pages/p1.jpg", "2 2 1 2 3 4");
        // Each line is a path, a tab and the clip's length. unlisted.wav is left out so that a
        // test can load a clip without an entry.
        data.Write("sound.index", "Sounds/LV1/Hello.opus\t1.25\n");
    }
    // The codec is a member of the fixture, so the global pointer must be cleared before it dies.
    void TearDown() override { ImageCodec::Set(nullptr); }
    std::unique_ptr<ResourceStore> Open() {
        auto store = std::make_unique<ResourceStore>(data.path());
        AddStandardLoaders(*store);
        return store;
    }

    testutil::TempFolder data;
    FakeCodec codec;
};

TEST_F(StoreTest, FindsPathsWithoutRegardToCase) {
    auto store = Open();
    EXPECT_TRUE(store->errors().empty());
    // A path without an extension is tried with the extensions given to Find. One that has an
    // extension must match it, so Hello.wav does not fall back to Hello.opus. Folders and mere
    // beginnings of a name are not matches.
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Sounds/LV1/Hello", "Sounds/LV1/Hello.opus"},
        {"sounds/lv1/hello", "Sounds/LV1/Hello.opus"},
        {"SOUNDS/Lv1/HELLO.OPUS", "Sounds/LV1/Hello.opus"},
        {"./Sounds//LV1/hello", "Sounds/LV1/Hello.opus"},
        {"Sounds/LV1/Hello.wav", nullptr},
        {"Sounds/LV1", nullptr},
        {"Sounds/LV1/Hell", nullptr},
    };
    for (auto& c : cases) {
        auto found = store->Find(c.asked, {".opus", ".wav"});
        EXPECT_EQ(found.value_or("(none)"), c.found ? c.found : "(none)") << c.asked;
    }
    auto a = store->Load<SoundClip>("Sounds/LV1/Hello");
    auto b = store->Load<SoundClip>("sounds/lv1/HELLO");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b) << "one file, one cached asset";
    EXPECT_EQ(a->name(), "Sounds/LV1/Hello") << "the clip keeps the path as first asked";
}

// Needs a file system that tells case apart, where Levels and levels are two folders. Lookup
// ignores case and could not choose between such names, so each clash is reported: one for the
// folders and one for the two yaml files, both also logged.
TEST_F(StoreTest, FilesThatDifferOnlyByCaseAreAnErrorAtStartUp) {
    data.Write("Levels/One.yaml", "name: other\n");
    data.Write("levels/three.txt", "3");
    testutil::LogCatcher log;
    auto store = Open();
    ASSERT_EQ(store->errors().size(), 2u);
    std::string all = store->errors()[0] + "\n" + store->errors()[1];
    EXPECT_NE(all.find("'Levels' and 'levels' differ only by case"), std::string::npos) << all;
    EXPECT_NE(all.find("'Levels/One.yaml' and 'Levels/one.yaml' differ only by case"), std::string::npos) << all;
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(StoreTest, NoPathLeavesTheDataFolder) {
    // Files next to the data folder that an escape would reach.
    fs::path outside = data.path().parent_path() / (data.path().filename().string() + "_secret.txt");
    // The file lies beside the data folder and its path begins with the folder's full path, so
    // comparing the paths as plain strings would take it for a file inside. The unnamed stream
    // closes at the end of the statement, so the text is on disk before the store opens.
    std::ofstream(outside) << "secret";
    // The first link leads out and must be reported and ignored. The second stays inside and must
    // load like a plain file.
    fs::create_symlink(outside, data.path() / "Levels/link.txt");
    fs::create_symlink(data.path() / "Levels/two.txt", data.path() / "Levels/inner.txt");
    testutil::LogCatcher log;
    auto store = Open();
    ASSERT_EQ(store->errors().size(), 1u) << store->errors()[1];
    EXPECT_NE(store->errors()[0].find("Levels/link.txt"), std::string::npos);
    EXPECT_NE(store->Load<TextAsset>("Levels/inner"), nullptr) << "a link that stays inside is fine";

    std::string up = "../" + data.path().filename().string() + "_secret.txt";
    const char* attempts[] = {
        up.c_str(), "Levels/../../secret.txt", "/etc/passwd", "Levels\\..\\..\\x", "C:/Windows/x", "Levels/link",
        "",         "Levels/\x01two",          "..",          "Levels/.."};
    for (const char* path : attempts) {
        // A path may be stopped at either step: some are refused for their form, while Levels/link
        // is well formed and has to be missing from the lookup.
        EXPECT_FALSE(SafeRelativePath(path) && store->Find(path, {".txt"})) << path;
        EXPECT_EQ(store->Load<TextAsset>(path), nullptr) << path;
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(store->ReadFile("../" + outside.filename().string(), bytes));
    EXPECT_EQ(SafeRelativePath("./a//b/./c").value_or(""), "a/b/c");

    World world;
    store->Attach(world);
    // The file exists in the data folder but outside streaming, so the fetch must be refused. It
    // still lands after a frame, with an error and no bytes, so a caller waiting on it is not left
    // hanging.
    auto fetch = store->FetchFile("../Levels/two.txt");
    world.Frame();
    EXPECT_TRUE(fetch->landed);
    EXPECT_FALSE(fetch->error.empty());
    EXPECT_TRUE(fetch->bytes.empty());
    // The file is not inside the temporary folder, so it has to be removed separately.
    fs::remove(outside);
}

TEST_F(StoreTest, LoadsTheStandardTypes) {
    testutil::LogCatcher log;
    auto store = Open();
    auto sea = store->Load<Texture>("pictures/sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->width(), 4);
    EXPECT_EQ(sea->height(), 2);
    // Byte 2 is the blue of the first pixel, which the fixture's picture sets to 255.
    EXPECT_EQ(sea->pixels()[2], 255);
    EXPECT_EQ(store->Load<Texture>("Pictures/broken"), nullptr);
    EXPECT_EQ(store->Load<Texture>("Pictures/none"), nullptr);

    auto yaml = store->Load<TextAsset>("Levels/one");
    ASSERT_NE(yaml, nullptr);
    EXPECT_EQ(yaml->text(), "name: one\n");

    auto hello = store->Load<SoundClip>("Sounds/LV1/Hello");
    EXPECT_DOUBLE_EQ(hello->length(), 1.25);
    EXPECT_NE(hello->data(), nullptr);
    auto unlisted = store->Load<SoundClip>("Sounds/LV1/unlisted");
    ASSERT_NE(unlisted, nullptr) << "a clip missing from the index still loads";
    // With no entry in the index the length is unknown and reads as 0, but the clip itself is
    // usable.
    EXPECT_EQ(unlisted->length(), 0);
    // Errors: the broken picture and the unlisted clip; a missing file is the caller's to report.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
    EXPECT_NE(log.lines[1].find("not in the sound index"), std::string::npos);

    // Scene files name assets by path through the resolver.
    store->MakeCurrent();
    EXPECT_EQ(AssetResolver::Resolve<TextAsset>("levels/ONE"), yaml);
    store.reset();
    EXPECT_EQ(AssetResolver::Resolve<TextAsset>("levels/ONE"), nullptr);
}

// Later types register their own loader.
struct Template {
    std::string text;
};

TEST_F(StoreTest, OtherTypesRegisterTheirOwnLoaders) {
    data.Write("Templates/kit/tool.yaml", "tool");
    auto store = Open();
    // The loader receives the path as spelled on disk, not as asked, which the text checked below
    // shows. Adding a loader after the store is open is enough for later loads.
    store->AddLoader<Template>({".yaml"}, [](const AssetFile& f) {
        std::vector<uint8_t> bytes;
        f.ReadBytes(bytes);
        return std::make_shared<Template>(Template{f.path + ":" + std::string(bytes.begin(), bytes.end())});
    });
    auto t = store->Load<Template>("templates/KIT/tool");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Templates/kit/tool.yaml:tool");
    EXPECT_NE(store->Load<TextAsset>("templates/kit/tool"), nullptr) << "one file may load as several types";
    // The cache keeps a separate entry for each type loaded from a file, here Template and
    // TextAsset. Unload takes only the path and drops both.
    EXPECT_EQ(store->cachedCount(), 2u);
    EXPECT_TRUE(store->Unload("Templates/kit/tool"));
    EXPECT_EQ(store->cachedCount(), 0u);
}

struct Note {
    std::string text;
};

// A layer above the engine gives each store its loader when the store is first asked, so scene
// files find the type in every store, not only in the first one that took it.
TEST_F(StoreTest, AResolverOfTheTypesOwnOutlastsTheStoresThatTakeItsLoader) {
    data.Write("Notes/a.yaml", "a");
    // The resolver stays registered after a store has gone, so it asks for the current store on
    // each call and captures none. With no store it gives null.
    AssetResolver::Register<Note>([](const std::string& path) -> std::shared_ptr<Note> {
        ResourceStore* store = ResourceStore::Current();
        if (!store) return nullptr;
        // Each store has its own loaders. The check adds this one on the first request to a store
        // and skips it on later ones.
        if (!store->HasLoader(typeid(Note)))
            store->AddLoader<Note>({".yaml"}, [](const AssetFile&) { return std::make_shared<Note>(Note{"read"}); });
        return store->Load<Note>(path);
    });
    // The second round is the one that counts: its store is new and has no loader for Note until
    // the resolver adds it.
    for (int run = 0; run < 2; ++run) {
        auto store = Open();
        store->MakeCurrent();
        auto note = AssetResolver::Resolve<Note>("notes/a");
        ASSERT_NE(note, nullptr) << "store " << run;
        EXPECT_EQ(note->text, "read");
    }
}

TEST_F(StoreTest, UnloadUnusedKeepsWhatIsHeld) {
    auto store = Open();
    auto held = store->Load<TextAsset>("Levels/one");
    // The returned pointer is a temporary, so after this line only the cache owns the asset and
    // the weak pointer can show when it is freed.
    std::weak_ptr<TextAsset> dropped = store->Load<TextAsset>("Levels/two");
    EXPECT_FALSE(dropped.expired()) << "the cache holds it";
    // Unused means that nobody but the cache holds the asset. Levels/two goes and is counted,
    // while Levels/one stays because of held and is returned again as the same object.
    EXPECT_EQ(store->UnloadUnused(), 1u);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(store->Load<TextAsset>("Levels/one"), held);
    EXPECT_EQ(store->cachedCount(), 1u);
}

// Notes the frame before and after the wait, so the test can tell that the load did not finish in
// the frame that asked. The load is kept in a member so its asset can be read afterwards.
class Waiter : public Component {
public:
    std::shared_ptr<AssetLoad<TextAsset>> load;
    uint64_t askedIn = 0, doneIn = 0;
    Routine Run(ResourceStore* store) {
        askedIn = world().time().frameNumber;
        load = store->LoadLater<TextAsset>("Levels/one");
        co_await load->completion;
        doneIn = world().time().frameNumber;
    }
};

TEST_F(StoreTest, AsyncLoadsTakeAFrameAndFinishInOrder) {
    auto store = Open();
    World world;
    store->Attach(world);
    std::vector<std::string> order;
    std::vector<std::shared_ptr<LoadRequest>> requests;
    for (const char* path : {"Levels/two", "Levels/one", "Levels/missing", "Levels/two", "Levels/one"}) {
        auto r = store->LoadLater<TextAsset>(path);
        // Each request gets its completion before it can land, so the test can check that landing
        // also marks it done.
        r->completion = std::make_shared<Completion>();
        requests.push_back(r);
    }
    auto fetch = store->FetchFile("pages/P1.JPG");
    requests.push_back(fetch);
    // Six requests at four a frame take two frames: numbers 0 to 3 land in the first, 4 and the
    // file fetch in the second.
    store->loadsPerFrame = 4;
    auto cached = store->Load<TextAsset>("Levels/two");
    // Passes the number of the frame in which the requests were made, so none may land yet.
    store->FinishPending(world.time().frameNumber);
    EXPECT_FALSE(requests[0]->landed) << "not in the frame that asked, even when cached";

    world.Frame();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(requests[i]->landed, i < 4) << i;
    world.Frame();
    for (auto& r : requests) EXPECT_TRUE(r->landed && r->completion->done);
    auto first = std::static_pointer_cast<AssetLoad<TextAsset>>(requests[0]);
    EXPECT_EQ(first->asset, cached);
    // A missing file lands in its turn with a null asset, and does not hold up the requests behind
    // it.
    EXPECT_EQ(std::static_pointer_cast<AssetLoad<TextAsset>>(requests[2])->asset, nullptr);
    EXPECT_EQ(fetch->text(), "2 2 1 2 3 4");
    EXPECT_TRUE(fetch->error.empty());
    auto page = DecodeTexture(fetch->bytes, "p1");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), 2);

    // A routine that awaits a load goes on in a later frame than it asked in.
    Node* n = Node::Create("Loader");
    auto* waiter = n->Add<Waiter>();
    waiter->StartRoutine(waiter->Run(store.get()));
    // One frame is enough for the routine to start, ask, and go on after the load, because it
    // finishes with a higher frame number than it began with.
    world.Frame();
    EXPECT_GT(waiter->doneIn, waiter->askedIn);
    ASSERT_NE(waiter->load->asset, nullptr);
    EXPECT_EQ(waiter->load->asset->text(), "name: one\n");

    auto missing = store->FetchFile("pages/none.jpg");
    world.Frame();
    EXPECT_NE(missing->error.find("no file"), std::string::npos);

    // Closing the store releases whoever still waits.
    auto orphan = store->FetchFile("pages/p1.jpg");
    // Destroying the store lands what is still pending, with an error and the completion done, so
    // a waiting routine can go on.
    store.reset();
    EXPECT_TRUE(orphan->landed && orphan->completion->done);
    EXPECT_FALSE(orphan->error.empty());
    // The world was attached to the store that has just gone, so this frame must run without
    // calling into it.
    world.Frame();
}

}  // namespace
