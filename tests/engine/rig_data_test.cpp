/*
 * Feeds YAML text to RigData::Parse and checks what a good rig turns into and which message a bad
 * one gives. A failed parse returns null and appends messages of the form file:line: fault, and
 * the tables of bad rigs compare only the first of them. The tests on used rigs get their pictures
 * and files through callbacks over data held here, so the line breaks in that text are part of the
 * expectations.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "rig_fixture.h"

using namespace eng;

TEST(RigData, ReadsBonesSlotsSkinsAndAnimations) {
    auto rig = rigtest::LoadRig();
    ASSERT_TRUE(rig);
    ASSERT_EQ(rig->bones.size(), 2u);
    // Parents are indices into the bone list: the arm hangs from bone 0, the body.
    EXPECT_EQ(rig->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(rig->bones[0].position.y, 1.0f);  // 100 pixels is one unit
    EXPECT_FLOAT_EQ(rig->bones[1].rotation, 10.0f);

    // FindSlot gives an index into slots, which is also how skins and animation tracks refer to a
    // slot.
    const SlotData& hand = rig->slots[rig->FindSlot("hand")];
    ASSERT_EQ(hand.displays.size(), 3u);
    EXPECT_EQ(hand.displays[1].sprite->name, "hero#fist");
    EXPECT_FALSE(hand.displays[2].sprite);  // the empty display
    EXPECT_EQ(hand.color, Color(1, 0, 0, 1));
    ASSERT_TRUE(rig->Skin("gold"));
    ASSERT_TRUE(rig->Skin("gold")->For(rig->FindSlot("hand")));
    // A skin carries its own display list for a slot: gold gives the hand two displays where the
    // rig gives it three.
    EXPECT_EQ(rig->Skin("gold")->For(rig->FindSlot("hand"))->size(), 2u);

    ASSERT_EQ(rig->animations.size(), 3u);
    EXPECT_EQ(rig->animations[0].name, "wave");
    EXPECT_FLOAT_EQ(rig->animations[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(rig->animations[1].duration, 0.5f);  // up to its last key
    // 0 means looping without end, 1 means playing once.
    EXPECT_EQ(rig->animations[1].loop, 0);
    EXPECT_EQ(rig->animations[0].loop, 1);
    // Translate keys are converted as well: 100 pixels become 1 unit.
    EXPECT_FLOAT_EQ(rig->animations[1].bones[0].translate[1].value.x, 1.0f);
    ASSERT_EQ(rig->animations[0].events.size(), 1u);
    EXPECT_EQ(rig->animations[0].events[0].name, "clap");
}

TEST(RigData, CurvesShapeTheWayToTheNextKey) {
    // Each value is the curve a quarter of the way along. For inQuad that is 0.25 squared =
    // 0.0625, for OutQuad 1 - 0.75 squared = 0.4375, for inOutSine (1 - cos 45°) / 2 = 0.1464, and
    // stepped stays at 0 until the next key. The first letter of a name may be large or small.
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
    // An unknown name gives an empty result instead of falling back to linear, so the parser can
    // report it.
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
        // No picture resolver is given, and the rigs that list the picture p still get their index
        // fault as the first error.
        EXPECT_FALSE(RigData::Parse(c.yaml, "rig.yaml", {}, &errors)) << c.yaml;
        ASSERT_FALSE(errors.empty()) << c.yaml;
        // Looks for a part of the message, because the last case expects only the position: the
        // wording after it is not pinned down for broken YAML.
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    SetLogSink(quiet);
}

TEST(RigData, AMissingPictureIsAnError) {
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    std::vector<std::string> errors;
    // Null is how a resolver says that it has no such picture.
    auto resolve = [](const std::string& name) { return name == "known" ? rigtest::Picture(name) : nullptr; };
    auto rig = RigData::Parse("bones: [{name: a}]\nslots:\n  - {name: s, bone: a, displays: [known, lost]}\n", "r.yaml",
                              resolve, &errors);
    SetLogSink(quiet);
    // One missing picture fails the whole rig, though the other one was found, and only the
    // missing one is listed.
    EXPECT_FALSE(rig);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "r.yaml:3: no picture 'lost'");
}

namespace {

// A body that people share, and what the tests read it through.
const char* kBody = R"(pictures: kids
bones:
  - {name: root}
  - {name: arm, parent: root, at: [30, 0]}
slots:
  - {name: back, bone: root, displays: ["#back"], optional: true}
  - {name: arm, bone: arm, displays: ["#arm"]}
  - {name: mouth, bone: root, displays: ["#smile", "#open"]}
animations:
  - name: talk
    slots:
      mouth: {display: [[0, 1], [0.2, 0]]}
  - name: wave
    bones:
      arm: {rotate: [[0, 0], [1, 90]]}
)";

// The reader keeps its own copy of the map, so it may outlive the argument. A path that is not in
// the map gives nullopt, which is different from a file with no text.
RigTextReader Files(std::map<std::string, std::string> files) {
    return [files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

// The gaps matter as much as the entries: noor has no smile and neither set has a hat, while open
// exists in both, so the order of the sets decides. Adding a name here can turn an expected fault
// into a success.
std::shared_ptr<Sprite> KnownPictures(const std::string& name) {
    for (const char* known : {"noor#arm", "kids#arm", "kids#smile", "noor#open", "noor#bag", "kids#back", "kids#open"})
        if (name == known) return rigtest::Picture(name);
    return nullptr;
}

}  // namespace

TEST(RigData, UsesAnotherRigAndItsOwnPictures) {
    const char* noor = R"(use: cast/body
pictures: [noor, kids]
without: [back]
slots:
  - {name: bag, bone: arm, displays: ["#bag"], before: arm}
animations:
  - name: talk
    slots:
      mouth: {display: [[0, 0], [0.5, 1]]}
)";
    std::vector<std::string> errors;
    // The name cast/body in use becomes the path rigs/cast/body.yaml, and that is what the reader
    // is asked for.
    auto rig = RigData::Parse(noor, "noor.yaml", KnownPictures, &errors, Files({{"rigs/cast/body.yaml", kBody}}));
    ASSERT_TRUE(rig) << errors.front();
    ASSERT_EQ(rig->slots.size(), 4u);
    // Own slots go where they say; the first set that has a picture gives it.
    EXPECT_EQ(rig->slots[0].name, "back");
    // The body's order is back, arm, mouth. The bag goes in before the arm, which moves the arm to
    // 2 and the mouth to 3.
    EXPECT_EQ(rig->slots[1].name, "bag");
    EXPECT_EQ(rig->slots[2].displays[0].picture, "noor#arm");
    // For #smile the set noor is tried first and has none, so kids gives it.
    EXPECT_EQ(rig->slots[3].displays[0].picture, "kids#smile");
    EXPECT_EQ(rig->slots[3].displays[1].picture, "noor#open");
    // The rig goes without its back, though the set has one: the display stays, showing nothing.
    ASSERT_EQ(rig->slots[0].displays.size(), 1u);
    EXPECT_FALSE(rig->slots[0].displays[0].sprite);
    // Its own talk replaces the body's, in the body's place; the used wave keys the moved slots right.
    ASSERT_EQ(rig->animations.size(), 2u);
    EXPECT_EQ(rig->animations[0].name, "talk");
    // The length comes from the last key of noor's own talk at 0.5 s; the body's version would end
    // at 0.2 s.
    EXPECT_FLOAT_EQ(rig->animations[0].duration, 0.5f);
    // Tracks hold slot indices, so they must be right for the merged list: the mouth is 3 here and
    // would be 2 in the body alone.
    EXPECT_EQ(rig->animations[0].slots[0].slot, 3);
    EXPECT_EQ(rig->bones.size(), 2u);

    // Alone, the body shows its own set, and an optional picture the set lacks shows nothing.
    auto body = RigData::Parse(
        kBody, "body.yaml", [](const std::string& name) { return name == "kids#back" ? nullptr : KnownPictures(name); },
        &errors);
    ASSERT_TRUE(body);
    // The optional picture was not found, so the display keeps its place with no picture name.
    EXPECT_EQ(body->slots[0].displays[0].picture, "");
    EXPECT_EQ(body->slots[1].displays[0].picture, "kids#arm");
}

TEST(RigData, FaultsInUsedRigsNameTheirFile) {
    struct Case {
        std::string yaml;
        std::string expected;
    };
    const Case cases[] = {
        {"use: cast/nobody\n", "noor.yaml:1: no rig 'cast/nobody' to use (rigs/cast/nobody.yaml)"},
        {"use: cast/broken\n", "rigs/cast/broken.yaml:3: slot 's' names unknown bone 'x'"},
        {"use: cast/loop\n", "rigs/cast/loop.yaml:1: rig 'cast/loop' uses itself"},
        {"use: cast/body\npictures: [noor]\n", "rigs/cast/body.yaml:8: no picture 'noor#smile'"},
        {"use: cast/body\npictures: [noor, kids]\nslots:\n  - {name: hat, bone: root, displays: ['#hat']}\n",
         "noor.yaml:4: no picture 'noor#hat', 'kids#hat'"},
        {"bones: [{name: a}]\nslots:\n  - {name: s, bone: a, displays: ['#hat']}\n",
         "noor.yaml:3: display '#hat' needs the rig's pictures"},
        {"use: cast/body\nwithout: [tail]\n", "noor.yaml:2: no slot 'tail' to go without"},
        {"use: cast/body\nslots:\n  - {name: s, bone: root, before: hat}\n",
         "noor.yaml:3: slot 's' cannot go before unknown slot 'hat'"},
        {"use: cast/body\nanimations:\n  - {name: wave}\n  - {name: wave}\n",
         "noor.yaml:4: animation 'wave' is listed twice"},
    };
    auto files = Files({{"rigs/cast/body.yaml", kBody},
                        {"rigs/cast/broken.yaml", "bones: [{name: a}]\nslots:\n  - {name: s, bone: x}\n"},
                        {"rigs/cast/loop.yaml", "use: cast/loop\n"}});
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(RigData::Parse(c.yaml, "noor.yaml", KnownPictures, &errors, files)) << c.yaml;
        ASSERT_FALSE(errors.empty()) << c.yaml;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    SetLogSink(quiet);
}
