// The photo popups through the real GLES back end and the real image codec: the kept photo holds
// the picture that was on screen (the play, not the buttons over it; the background alone in the
// menu popup), the album copy follows a granted permission only, and a refused permission or a
// folder that cannot be written gives the failure alert and no file.
#include <fstream>
#include <iterator>

#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/image_codec.h"
#include "framework/resources/images.h"
#include "gameplay/register.h"
#include "gl_fixture.h"
#include "host/image_sdl.h"
#include "platform/popups/menu_popup.h"
#include "platform/popups/photo_popup.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using platform::MenuPopup;
using platform::PhotoAlerts;
using platform::PhotoPopUp;

// The camera shows 10.24 units from top to bottom, and 128 / 10.24 = 12.5. The 96 pixels across
// are then 7.68 units.
constexpr int kWidth = 96, kHeight = 128;  // the design at 1/8: 12.5 pixels to the unit

// ShotCamera is disabled, so it takes no part in ordinary frames. Its mask 512 is 1 << 9, the bit
// of the layer the fixture names "ScreenShot", so it sees that layer and nothing else. The capture
// size of 4 by 4 units gives a photo of 50 by 50 pixels.
const char* kMenu = R"(
name: MenuPopup
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
MenuPopup: {container: Stage, bg: Stage/Bg, screenCaptureRect: Stage/Capture}
children:
  - name: Stage
    rect: {size: [768, 1024]}
    children:
      - {name: Bg, scale: 100, SpriteView: {}}
      - {name: Capture, ScreenCaptureRect: {renderCamera: Stage/ShotCamera, captureSize: [4, 4]}}
      - {name: ShotCamera, Camera: {enabled: false, visibleLayers: 512, clearColor: false}}
)";

// logoPrefab refers to the template below by its name, so that template must be among the files
// the fixture writes.
const char* kPhoto = R"(
name: PhotoPopUp
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
PhotoPopUp: {container: Frame, pic: Frame/Pic, photoIn: Frame, logoPrefab: PhotoLogo}
children:
  - name: Frame
    rect: {size: [300, 300]}
    children:
      - {name: Pic, rect: {size: [200, 200]}, RawImage: {}, KeepAspect: {mode: FitParent}}
)";

// A yellow corner over the whole screen, a root of its own.
const char* kLogo = R"(
name: PhotoLogo
Canvas: {drawOrder: 50}
children:
  - {name: Mark, rect: {anchors: [0, 1, 0, 1], pivot: [0, 1], size: [160, 160]}, Graphic: {color: "#ffff00"}}
)";

struct Rgb {
    int r, g, b;
};
// gtest uses this to print the two colours when an EXPECT_PRED2 with Near fails.
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << c.r << "," << c.g << "," << c.b; }
// Each channel may differ by up to 39, which absorbs small losses in drawing and encoding while
// the pure colours used here, 255 apart in at least one channel, stay distinct.
bool Near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

class PhotoPixels : public PlatformFixture {
protected:
    // The drawing context is made once for the suite, and before any fixture is constructed,
    // because the constructor hands gl_.gpu to the base class.
    static void SetUpTestSuite() {
        gameplay::RegisterGameplayTypes();
        gl_.Make(kWidth, kHeight);
    }
    static void TearDownTestSuite() { gl_.Drop(); }

    PhotoPixels()
        : PlatformFixture({{"MenuPopup", kMenu},
                           {"PhotoPopUp", kPhoto},
                           {"PhotoLogo", kLogo},
                           {"BlockLayer2", "name: BlockLayer2\nBlockLayer: {}\n"}},
                          gl_.gpu.get()) {
        // The codec in use is a plain pointer to a member of this fixture. The destructor's body
        // sets it back to null before that member is destroyed.
        eng::ImageCodec::Set(&codec);
        eng::Screen::SetSize(kWidth, kHeight);
        // "ScreenShot" must stay at index 9, since the menu template's camera mask selects that
        // bit. The empty strings hold the places between.
        eng::SetLayerNames({"Default", "", "", "", "", "UI", "", "", "", "ScreenShot"});
        eng::App().saveFolder = (folder / "save").string();
        native->storage = (folder / "pictures").string();
        // Only the bridge is made, not the full set from MakeServices, so probe, mediator and
        // global are null in these tests.
        bridge = eng::Node::Create("[PluginManager]")->Add<platform::PluginManager>();
        eng::Node::Create("Main Camera")->Add<eng::Camera>()->backgroundColor = eng::Color(0, 0, 0, 1);
        // The play: red on the left, green on the right; over it a blue button on the canvas.
        Square(nullptr, {-1.92f, 0}, {3.84f, 10.24f}, eng::Color(1, 0, 0, 1));
        // Each square is 3.84 units wide and centred 1.92 from the middle. The two meet at x = 0
        // and together cover the 7.68 units of the screen.
        Square(nullptr, {1.92f, 0}, {3.84f, 10.24f}, eng::Color(0, 1, 0, 1));
        eng::Node* button = eng::Node::Create("Button", canvas);
        // 200 canvas units are 2 world units, or 25 pixels, in the middle of the screen. A sample
        // taken in that area shows whether the button got into the photo.
        button->rect().sizeOffset = {200, 200};
        button->Add<eng::ui::Graphic>()->color = eng::Color(0, 0, 1, 1);
        native->calls.clear();
    }
    ~PhotoPixels() override {
        eng::ImageCodec::Set(nullptr);
        // The screen size, layer names and save folder outlive the fixture, so they are put back
        // for whichever test runs next.
        eng::Screen::SetSize(768, 1024);
        eng::SetLayerNames({"Default"});
        eng::App().saveFolder.clear();
    }
    // A fatal failure in SetUp keeps the test body from running. Without a drawing back end the
    // constructor still completes, as the base class accepts a null one, but there would be no
    // pictures to read.
    void SetUp() override { ASSERT_TRUE(gl_.gpu) << gl_.error; }

    eng::Node* Square(eng::Node* parent, eng::vec2 at, eng::vec2 size, eng::Color c) {
        eng::Node* n = eng::Node::Create("Square", parent);
        n->SetPosition({at.x, at.y, 0});
        std::vector<uint8_t> px;
        // Sixteen pixels of four channels make the 64 bytes of a 4 by 4 texture.
        for (int i = 0; i < 16; ++i)
            for (float v : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<uint8_t>(v * 255));
        auto sprite = framework::WholeSprite(eng::Texture::FromPixels(4, 4, std::move(px)), "square");
        n->Add<eng::SpriteView>()->sprite = sprite;
        // Unscaled, the 4-pixel sprite is 0.04 units wide, at 100 pixels to the unit. A width of
        // 3.84 therefore needs a scale of 96.
        n->SetLocalScale({size.x / 0.04f, size.y / 0.04f, 1});
        return n;
    }
    // An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
    // and the image returned as it is. Callers assert the size before they read pixels from it.
    eng::Image Decode(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        eng::Image image;
        std::string error;
        EXPECT_TRUE(codec.Decode(bytes, image, error)) << file << ": " << error;
        return image;
    }
    // Rows are stored one after another with four bytes to a pixel: (42, 25) in a photo 50 wide
    // starts at byte (25 * 50 + 42) * 4 = 5168. The position is not checked and must lie inside
    // the image.
    static Rgb At(const eng::Image& image, int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // An album folder that was not made counts as an empty album.
    std::vector<fs::path> Album(const std::string& name) const {
        std::vector<fs::path> out;
        fs::path album = folder / "pictures" / name;
        if (fs::exists(album))
            for (auto& entry : fs::directory_iterator(album)) out.push_back(entry.path());
        return out;
    }
    int Alerts(const std::string& text) const { return native->Count("popAlertDialog " + text); }
    // The request carries arguments after its name, so the line is matched by its start and not
    // compared whole.
    bool Asked() const {
        for (auto& call : native->calls)
            if (call.rfind("requestRuntimePermissionsForKivra3D", 0) == 0) return true;
        return false;
    }
    // The popup takes its photo by itself after opening. Half a second is 30 frames, in which the
    // photo is drawn, read back and written to the save folder.
    PhotoPopUp* TakePhoto() {
        auto* popup = eng::MakeFromTemplate("PhotoPopUp", canvas)->Get<PhotoPopUp>();
        Seconds(0.5f);
        return popup;
    }
    fs::path Kept() const { return folder / "save" / "screenshot.png"; }

    host::SdlImageCodec codec;
    // Shared by all tests of the suite: SetUpTestSuite fills it and TearDownTestSuite lets it go.
    static inline gltest::SuiteGl gl_;
};

TEST_F(PhotoPixels, AZonePhotoKeepsThePlayInItsRectangleAndTheAlbumGetsItOnYes) {
    eng::Node* zone = eng::Node::Create("Zone");
    zone->SetTag("CameraZone");
    // The corners are found by the names of the zone's children. They are 4 units apart both ways,
    // and 4 * 12.5 gives the 50 pixels checked below.
    eng::Node::Create("TopLeft", zone)->SetPosition({-2, 2, 0});
    eng::Node::Create("BottomRight", zone)->SetPosition({2, -2, 0});
    PhotoPopUp* popup = TakePhoto();
    ASSERT_EQ(popup->m_tempPath, Kept().string());
    eng::Image kept = Decode(Kept());
    ASSERT_EQ(kept.width, 50);
    ASSERT_EQ(kept.height, 50);
    // The photo's pixel 25 is the world's x = 0. Pixel 8 is then 17 / 12.5 = 1.36 units to the
    // left, on the red, and pixel 42 as far to the right, on the green.
    EXPECT_PRED2(Near, At(kept, 8, 25), (Rgb{255, 0, 0}));
    EXPECT_PRED2(Near, At(kept, 42, 25), (Rgb{0, 255, 0}));
    // The button would cover about pixels 12 to 37 of this photo, so pixel 20 would be blue if the
    // canvas had been drawn.
    EXPECT_PRED2(Near, At(kept, 20, 25), (Rgb{255, 0, 0})) << "the canvas's button is out of the photo";
    EXPECT_EQ(world().Find("PhotoLogo"), nullptr);

    popup->OnClickDown();
    EXPECT_TRUE(Asked());
    EXPECT_TRUE(Album("Mirror Mask Gala2").empty()) << "nothing before the answer";
    // The device's answer arrives as a message to the bridge's node. The copy is written while
    // that message is handled: the album is listed next with no frame between.
    bridge->node()->Message("onPermissionGranted", std::string("100"));
    auto album = Album("Mirror Mask Gala2");
    ASSERT_EQ(album.size(), 1u);
    eng::Image copy = Decode(album[0]);
    EXPECT_EQ(copy.width, 50);
    EXPECT_PRED2(Near, At(copy, 42, 25), (Rgb{0, 255, 0}));
    EXPECT_EQ(Alerts(PhotoAlerts::kSaved), 1);
    EXPECT_EQ(Alerts(PhotoAlerts::kSaveFailed), 0);
}

TEST_F(PhotoPixels, AZoneThatMarksNothingIsTheWholeScreenWithTheLogo) {
    eng::Node* zone = eng::Node::Create("Zone");
    zone->SetTag("CameraZone");
    // The child has neither of the two corner names, so the zone gives no rectangle and the photo
    // falls back to the full 96 by 128 screen.
    eng::Node::Create("OnlyCorner", zone);
    PhotoPopUp* popup = TakePhoto();
    ASSERT_FALSE(popup->m_tempPath.empty());
    eng::Image kept = Decode(Kept());
    ASSERT_EQ(kept.width, kWidth);
    ASSERT_EQ(kept.height, kHeight);
    // The mark is 160 design units square in the top left corner, 20 pixels at this size, so (5,
    // 5) lies inside it. The next two samples lie outside both the mark and the middle area of the
    // button.
    EXPECT_PRED2(Near, At(kept, 5, 5), (Rgb{255, 255, 0})) << "the logo's corner";
    EXPECT_PRED2(Near, At(kept, 30, 64), (Rgb{255, 0, 0}));
    EXPECT_PRED2(Near, At(kept, 66, 64), (Rgb{0, 255, 0}));
    EXPECT_EQ(world().Find("PhotoLogo"), nullptr) << "the logo goes once the photo is taken";
    // A weak pointer lets the test watch the texture without keeping it alive itself.
    std::weak_ptr<eng::Texture> photo = popup->photo();
    EXPECT_FALSE(photo.expired());
    popup->OnClickClose();
    Seconds(1);
    EXPECT_EQ(world().Find("PhotoPopUp"), nullptr);
    EXPECT_TRUE(photo.expired()) << "the photo goes with the popup";
}

TEST_F(PhotoPixels, SavingBeforeThereIsAPhotoDoesNothing) {
    // The popup is made directly because TakePhoto would run the half second in which the photo is
    // taken.
    auto* popup = eng::MakeFromTemplate("PhotoPopUp", canvas)->Get<PhotoPopUp>();
    world().Frame();
    popup->OnClickDown();
    EXPECT_FALSE(Asked());
    // Pressing too early is ignored in silence: no question to the player and no failure alert
    // either.
    EXPECT_EQ(Alerts(PhotoAlerts::kSaveFailed), 0);
    Seconds(0.5f);
    popup->OnClickDown();
    EXPECT_TRUE(Asked()) << "once the photo is kept";
}

TEST_F(PhotoPixels, ARefusedPermissionOrAnUnwritableAlbumGivesTheFailureAlertAndNoFile) {
    PhotoPopUp* popup = TakePhoto();
    popup->OnClickDown();
    bridge->node()->Message("onPermissionDenied", std::string("100"));
    EXPECT_EQ(Alerts(PhotoAlerts::kSaveFailed), 1);
    // A refusal stops the copy before anything touches the disk, so not even the storage folder is
    // made.
    EXPECT_FALSE(fs::exists(folder / "pictures"));

    // A file stands where the album's folder would be made.
    fs::create_directories(folder / "pictures");
    std::ofstream(folder / "pictures" / "Mirror Mask Gala2") << "in the way";
    // The same popup can be asked again after a refusal. This second attempt gets past the
    // permission and fails on the folder instead, which brings the alerts to 2.
    popup->OnClickDown();
    bridge->node()->Message("onPermissionGranted", std::string("100"));
    EXPECT_EQ(Alerts(PhotoAlerts::kSaveFailed), 2);
    EXPECT_EQ(Alerts(PhotoAlerts::kSaved), 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "pictures" / "Mirror Mask Gala2"));
}

TEST_F(PhotoPixels, APhotoThatCouldNotBeKeptIsNeverShared) {
    // A folder stands where the photo's file would be written.
    fs::create_directories(Kept());
    PhotoPopUp* popup = TakePhoto();
    // An empty m_tempPath marks a photo that is held in memory but has no file behind it, which is
    // the state the share buttons are tried in.
    EXPECT_TRUE(popup->m_tempPath.empty());
    EXPECT_FALSE(popup->m_bytes.empty()) << "the photo itself was taken";
    popup->OnClickFB();
    popup->OnClickTwitter();
    popup->OnClickEmail();
    // The path is searched for anywhere in the line, since it would come as one argument among
    // others.
    for (auto& call : native->calls) EXPECT_EQ(call.find(Kept().string()), std::string::npos) << call;
}

TEST_F(PhotoPixels, TheMenuPhotographsItsBackgroundAloneAndAsksAtOnce) {
    auto* menu = MenuPopup::Show<MenuPopup>("MenuPopup");
    eng::Node* bg = menu->node()->Find("Stage/Bg");
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i)
        for (int v : {255, 0, 255, 255}) px.push_back(static_cast<uint8_t>(v));
    bg->Get<eng::SpriteView>()->sprite = framework::WholeSprite(eng::Texture::FromPixels(4, 4, px), "bg");
    // The sprite is 0.04 wide, so 0.04 * 5000 * 0.01 = 2 units, or 25 pixels. It fills the middle
    // half of the 50-pixel photo.
    bg->SetLocalScale({5000, 5000, 1});  // two units square, over the red and the green (0.01 on the canvas)
    Seconds(2.5f);                       // open
    menu->OnClickDown();
    Seconds(0.6f);
    ASSERT_EQ(menu->m_tempPath, Kept().string());
    eng::Image kept = Decode(Kept());
    ASSERT_EQ(kept.width, 50);  // four units around the popup's middle
    EXPECT_PRED2(Near, At(kept, 25, 25), (Rgb{255, 0, 255}));
    // The main camera clears to black and the play is red here, so white at the edge means that
    // neither of them reached this picture.
    EXPECT_PRED2(Near, At(kept, 3, 25), (Rgb{255, 255, 255})) << "nothing but the background";
    EXPECT_PRED2(Near, At(kept, 47, 25), (Rgb{255, 255, 255}));
    EXPECT_TRUE(Asked()) << "the question comes with the photo";
    // The shot's camera sees only layer 9, so the background has to be on that layer while it is
    // photographed. Afterwards it must be back on its own, or the cameras that draw layer 0 would
    // lose it.
    EXPECT_EQ(bg->layer(), 0);
    bridge->node()->Message("onPermissionDenied", std::string("100"));
    EXPECT_EQ(Alerts(PhotoAlerts::kSaveFailed), 1);
    EXPECT_TRUE(Album("Sugar Cone Kiosk").empty());
    // Sharing uses the file kept in the save folder, so it works although the album permission was
    // refused just before.
    menu->OnClickTwitter();
    // The share goes out as a mail without a subject; its words are "content " and the empty link.
    EXPECT_EQ(native->Count("sendEmailAndFilePic  content  " + Kept().string()), 1);
}

}  // namespace
}  // namespace platformtest
