// The masks' clip vectors through their object's pose, the tweeners that wipe them, and the
// materials read from files.
#include "gameplay/paint/masks.h"

#include "engine/render/material_file.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::SpriteMask;
using gameplay::SpriteMaskTweener;

// Compares with a small tolerance, because corners that went through a rotation are seldom exact
// floats.
void ExpectVec(eng::vec4 got, eng::vec4 want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
}

TEST_F(ToolsTest, ASpriteMaskWritesItsCornersThroughTheObjectsPose) {
    auto material = std::make_shared<eng::Material>("Mask");
    eng::Node* window = eng::Node::Create("Window");
    window->SetPosition({1, 2, 0});
    window->SetLocalScale({2, 2, 1});
    auto* mask = window->Add<SpriteMask>();
    // Origin and size, so the corners are (-0.5, -0.25) and (0.5, 0.25). Doubled and moved by (1,
    // 2) they become (0, 1.5) and (2, 2.5), written as one vector.
    mask->maskSize = {-0.5f, -0.25f, 1, 0.5f};
    mask->maskMaterials = {material, nullptr};  // an unset material is skipped
    Frames();
    ExpectVec(material->GetVector("_MaskClip"), {0, 1.5f, 2, 2.5f});
    // Turned a quarter: the corners come out swapped in x.
    window->SetLocalAngles({0, 0, 90});
    Frames();
    // A quarter turn takes (x, y) to (-y, x): the scaled corner (-1, -0.5) becomes (0.5, -1), and
    // with the position (1.5, 1). The other ends at (0.5, 3), so the first x is now the larger
    // one.
    ExpectVec(material->GetVector("_MaskClip"), {1.5f, 1, 0.5f, 3});
}

TEST_F(ToolsTest, AMaskThatDoesNotUpdateKeepsItsFirstRectangleWhileATweenerWipesIt) {
    auto material = std::make_shared<eng::Material>("Mask");
    eng::Node* curtain = eng::Node::Create("Curtain");
    auto* mask = curtain->Add<SpriteMask>();
    mask->maskMaterials = {material};
    // Set before the first frame, which writes the clip vector once. Later changes of maskSize
    // then stay out of the material.
    mask->updateAlways = false;
    auto* wipe = curtain->Add<SpriteMaskTweener>();  // takes the mask on its own object
    wipe->targetRect = {0, 0, 3, 1};
    wipe->tweenTime = 0.5f;
    int done = 0;
    wipe->OnComplete.Add(wipe, [&] { ++done; });
    Frames();
    EXPECT_EQ(wipe->mask.get(), mask);
    wipe->play();
    Seconds(0.25f);
    // Half of the 0.5 s has passed, so the width is halfway from 1 to 3.
    EXPECT_NEAR(mask->maskSize.width, 2, 0.05f);  // linear
    Seconds(0.3f);
    EXPECT_EQ(mask->maskSize, (eng::Rect{0, 0, 3, 1}));
    EXPECT_EQ(done, 1);
    // The wipe changed the mask's rectangle to a width of 3, yet the material still holds the one
    // from the first frame.
    ExpectVec(material->GetVector("_MaskClip"), {0, 0, 1, 1});
}

TEST_F(ToolsTest, TheUiAndTextureMasksWriteOriginAndSizeWhereTheyAskForIt) {
    auto ui = std::make_shared<eng::Material>("UI");
    auto sprite = std::make_shared<eng::Material>("Mask");
    eng::Node* frame = eng::Node::Create("Frame");
    frame->SetPosition({1, 0, 0});
    frame->SetLocalScale({2, 3, 1});
    frame->SetLocalAngles({0, 0, 90});  // not applied to origin and size
    auto* uiMask = frame->Add<gameplay::UIMask>();
    uiMask->maskSize = {0, 0, 1, 1};
    uiMask->maskMaterials = {ui};
    auto* textured = frame->Add<gameplay::SpriteTextureRectMask>();
    textured->maskMaterials = {sprite};
    textured->textureSize = {-0.5f, -0.5f, 1, 1};
    textured->isTextureMask = true;
    textured->maskTexture = eng::Texture::FromPixels(1, 1, {255, 255, 255, 255});
    Frames();
    ExpectVec(ui->GetVector("_UIClipRect"), {1, 0, 2, 3});
    // From textureSize: the origin is -0.5 * 2 + 1 = 0 and -0.5 * 3 = -1.5, and the size is the
    // scale itself. The quarter turn plays no part.
    ExpectVec(sprite->GetVector("_ClipRect"), {0, -1.5f, 2, 3});
    EXPECT_EQ(sprite->GetTexture("_MaskTex"), textured->maskTexture);
    eng::vec4 clip = sprite->GetVector("_ClipRect2");  // the corners, turned
    EXPECT_NEAR(clip.x, 1, 1e-5f);
    // The far corner (1, 1) is scaled to (2, 3) and turned to (-3, 2); adding the position's 1
    // gives -2.
    EXPECT_NEAR(clip.z, 1 - 3, 1e-5f);
}

TEST(MaterialFile, ReadsShaderAndPropertiesAndNamesWhatIsWrong) {
    std::string error;
    auto m = eng::ParseMaterial(
        "shader: Mask\nfloats: {_Alpha: 0.5}\ncolors: {_Color: \"#ff000080\"}\n"
        "vectors: {_MaskClip: [0, 1, 2, 3]}\n",
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader(), "Mask");
    EXPECT_EQ(m->GetFloat("_Alpha"), 0.5f);
    // The last two hex digits are alpha: 0x80 is 128 / 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(m->GetColor("_Color").a, 0.5f, 0.01f);
    EXPECT_EQ(m->GetVector("_MaskClip"), eng::vec4(0, 1, 2, 3));
    for (const char* bad : {"floats: {_Alpha: 1}", "shader: Nowhere", "shader: Mask\ncolors: {_Color: red}",
                            "shader: Mask\nvectors: {_MaskClip: [1, 2]}", "shader: [Mask"}) {
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(eng::ParseMaterial(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace gameplaytest
