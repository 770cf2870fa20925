#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "rig_fixture.h"

using namespace eng;

TEST(RigData, ReadsBonesSlotsSkinsAndAnimations) {
    auto rig = rigtest::LoadRig();
    ASSERT_TRUE(rig);
    ASSERT_EQ(rig->bones.size(), 2u);
    EXPECT_EQ(rig->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(rig->bones[0].position.y, 1.0f);  // 100 pixels is one unit
    EXPECT_FLOAT_EQ(rig->bones[1].rotation, 10.0f);

    const SlotData& hand = rig->slots[rig->FindSlot("hand")];
    ASSERT_EQ(hand.displays.size(), 3u);
    EXPECT_EQ(hand.displays[1].sprite->name, "hero#fist");
    EXPECT_FALSE(hand.displays[2].sprite);  // the empty display
    EXPECT_EQ(hand.color, Color(1, 0, 0, 1));
    ASSERT_TRUE(rig->Skin("gold"));
    ASSERT_TRUE(rig->Skin("gold")->For(rig->FindSlot("hand")));
    EXPECT_EQ(rig->Skin("gold")->For(rig->FindSlot("hand"))->size(), 2u);

    ASSERT_EQ(rig->animations.size(), 3u);
    EXPECT_EQ(rig->animations[0].name, "wave");
    EXPECT_FLOAT_EQ(rig->animations[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(rig->animations[1].duration, 0.5f);  // up to its last key
    EXPECT_EQ(rig->animations[1].loop, 0);
    EXPECT_EQ(rig->animations[0].loop, 1);
    EXPECT_FLOAT_EQ(rig->animations[1].bones[0].translate[1].value.x, 1.0f);
    ASSERT_EQ(rig->animations[0].events.size(), 1u);
    EXPECT_EQ(rig->animations[0].events[0].name, "clap");
}

TEST(RigData, CurvesShapeTheWayToTheNextKey) {
    struct Case {
        const char* name;
        float at25;
    };
    const Case cases[] = {
        {"linear", 0.25f}, {"stepped", 0.0f}, {"inQuad", 0.0625f}, {"OutQuad", 0.4375f}, {"inOutSine", 0.1464466f}};
    for (const auto& c : cases) {
        auto curve = RigCurve::Named(c.name);
        ASSERT_TRUE(curve) << c.name;
        EXPECT_NEAR(curve->Apply(0.25f), c.at25, 1e-5f) << c.name;
    }
    EXPECT_FALSE(RigCurve::Named("wobble"));
}

TEST(RigData, ErrorsNameTheLineAndTheFault) {
    struct Case {
        const char* yaml;
        const char* expected;
    };
    const Case cases[] = {
        {"bones:\n  - {name: a}\n  - {name: b, parent: c}\n", "rig.yaml:3: unknown parent bone 'c'"},
        {"bones:\n  - {name: a}\nslots:\n  - {name: s, bone: x}\n", "rig.yaml:4: slot 's' names unknown bone 'x'"},
        {"bones:\n  - {name: a, colour: red}\n", "rig.yaml:2: unknown field 'colour' in a bone"},
        {"bones: [{name: a}]\nslots:\n  - {name: s, bone: a, displays: [p], display: 3}\n",
         "rig.yaml:3: slot 's' has no display 3"},
        {"bones: [{name: a}]\nanimations:\n  - name: x\n    bones:\n      a:\n        rotate: [[0, 1], [1, 2, "
         "bouncy]]\n",
         "rig.yaml:6: unknown curve 'bouncy'"},
        {"bones: [{name: a}]\nanimations:\n  - name: x\n    bones:\n      a:\n        rotate:\n          - [1, 0]\n"
         "          - [0.5, 0]\n",
         "rig.yaml:8: key times must not be negative and must not go back"},
        {"bones: [{name: a}]\nanimations:\n  - name: x\n    bones:\n      b: {rotate: [[0, 1]]}\n",
         "rig.yaml:5: animation 'x' names unknown bone 'b'"},
        {"bones: [{name: a}]\nanimations:\n  - name: x\n    bones:\n      a:\n        translate: [[0, 1]]\n",
         "rig.yaml:6: a translate key must be [time, 2 values, optional curve]"},
        {"bones: [{name: a}]\nslots:\n  - {name: s, bone: a, displays: [p]}\nanimations:\n  - name: x\n"
         "    slots:\n      s: {display: [[0, 4]]}\n",
         "rig.yaml:7: slot 's' has no display 4"},
        {"bones: [{name: a}]\nanimations:\n  - name: x\n    duration: 0.5\n    bones:\n      a: {rotate: [[2, 0]]}\n",
         "rig.yaml:4: animation 'x' is 0.5 s long but has keys up to 2 s"},
        {"bones:\n  - {name: a\n", "rig.yaml:3:"},
    };
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(RigData::Parse(c.yaml, "rig.yaml", {}, &errors)) << c.yaml;
        ASSERT_FALSE(errors.empty()) << c.yaml;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    SetLogSink(quiet);
}

TEST(RigData, AMissingPictureIsAnError) {
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    std::vector<std::string> errors;
    auto resolve = [](const std::string& name) { return name == "known" ? rigtest::Picture(name) : nullptr; };
    auto rig = RigData::Parse("bones: [{name: a}]\nslots:\n  - {name: s, bone: a, displays: [known, lost]}\n", "r.yaml",
                              resolve, &errors);
    SetLogSink(quiet);
    EXPECT_FALSE(rig);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "r.yaml:3: no picture 'lost'");
}
