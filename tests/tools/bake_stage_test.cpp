#include <gtest/gtest.h>

#include <map>

#include "engine/base/log.h"
#include "stage.h"

namespace {

using eng::RigData;

// A person in small: a root the stage moves, a head, a mouth with a rest shape and two more,
// idle and talk, and two faces.
const char* kPerson = R"(bones:
  - {name: root}
  - {name: head, parent: root, at: [0, 100]}
slots:
  - {name: mouth, bone: head, displays: [smile, open, sad]}
animations:
  - name: idle
    duration: 2
    loop: 0
    bones:
      head: {rotate: [[0, 0], [1, 4], [2, 0]]}
  - name: talk
    duration: 1
    loop: 0
    slots:
      mouth: {display: [[0, 1], [0.5, 0]]}
  - name: wave
    duration: 1
    bones:
      head: {rotate: [[0, 0], [0.5, 20], [1, 0]]}
    events: [[0.5, hello]]
  - name: calm
    slots: {mouth: {display: [[0, 0]]}}
  - name: sad
    bones: {head: {rotate: [[0, -5]]}}
    slots: {mouth: {display: [[0, 2]]}}
)";

std::map<std::string, std::string> Rigs() {
    return {{"rigs/people/ann.yaml", kPerson}, {"rigs/people/bo.yaml", kPerson}};
}

bake::StageInput Input() {
    bake::StageInput input;
    input.loadRig = [](const std::string& name, std::string& error) -> std::shared_ptr<RigData> {
        auto rigs = Rigs();
        auto it = rigs.find(RigData::UsedPath(name));
        if (it == rigs.end()) {
            error = "no rig";
            return nullptr;
        }
        return RigData::Parse(it->second, it->first);
    };
    input.pictureSize = [](const std::string& name) -> std::optional<eng::vec2> {
        if (name == "rooms#small") return eng::vec2(800, 1400);
        if (name.rfind("rooms#", 0) == 0) return eng::vec2(900, 1500);
        return std::nullopt;
    };
    return input;
}

// A composed rig as the game reads it: through the rig it uses.
std::shared_ptr<RigData> Read(const bake::StageOutput& out) {
    auto rigs = Rigs();
    std::vector<std::string> errors;
    auto rig =
        RigData::Parse(out.text, out.name, {}, &errors, [&](const std::string& path) -> std::optional<std::string> {
            auto it = rigs.find(path);
            return it == rigs.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    EXPECT_TRUE(rig) << (errors.empty() ? out.text : errors.front());
    return rig;
}

template <class T>
std::vector<eng::RigKey<T>> BoneKeys(const RigData& rig, const std::string& anim, const std::string& bone, int kind) {
    const auto* a = rig.Animation(anim);
    if (!a) return {};
    for (auto& t : a->bones)
        if (rig.bones[t.bone].name == bone) {
            if constexpr (std::is_same_v<T, float>)
                return t.rotate;
            else
                return kind == 0 ? t.translate : t.scale;
        }
    return {};
}

std::vector<eng::RigKey<int>> MouthKeys(const RigData& rig, const std::string& anim) {
    for (auto& t : rig.Animation(anim)->slots)
        if (rig.slots[t.slot].name == "mouth") return t.display;
    return {};
}

const char* kStage = R"(cast:
  Ann: people/ann
  Bo: people/bo
length: 4
shots:
  - name: hello
    backdrop: rooms#hall
    camera: {from: [0, 0, 1], to: [100, 0, 2], ease: linear}
    people:
      Ann: {at: [-200, -400], do: [wave, talk], face: sad}
      Bo: {at: [200, -400], to: [100, -400], move: [1, 3], facing: left, scale: 0.5}
  - name: alone
    like: hello
    backdrop: [rooms#far, rooms#near]
    camera: {from: [0, 0, 1]}
    length: 2
    people:
      Bo: out
  - name: again
    like: hello
    camera: {from: [0, 0, 1]}
)";

}  // namespace

TEST(Stage, EachShotBecomesAnAnimationOfEveryoneInIt) {
    std::vector<bake::StageOutput> out;
    std::vector<std::string> errors;
    ASSERT_TRUE(bake::ComposeStage(kStage, "story.yaml", Input(), out, errors)) << errors.front();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, "Ann");
    EXPECT_EQ(out[2].name, "stage");
    auto ann = Read(out[0]), bo = Read(out[1]), stage = Read(out[2]);
    ASSERT_TRUE(ann && bo && stage);

    // Bo is out of the second shot, so the story hides him there; everyone keeps the body's own.
    EXPECT_TRUE(ann->Animation("hello") && ann->Animation("alone") && ann->Animation("idle"));
    EXPECT_TRUE(bo->Animation("hello"));
    EXPECT_FALSE(bo->Animation("alone"));
    EXPECT_FLOAT_EQ(ann->Animation("alone")->duration, 2);
    ASSERT_TRUE(stage->Animation("idle") && stage->Animation("hello") && stage->Animation("alone"));

    // Through the camera: halfway the view has moved 50 px right and zoomed 1.5 times.
    auto place = BoneKeys<eng::vec2>(*ann, "hello", "root", 0);
    ASSERT_GT(place.size(), 2u);
    EXPECT_NEAR(place.front().value.x, -2.0f, 1e-4f);
    auto half = std::find_if(place.begin(), place.end(), [](auto& k) { return std::abs(k.time - 2) < 1e-4f; });
    ASSERT_NE(half, place.end());
    EXPECT_NEAR(half->value.x, (-200 - 50) * 1.5f / 100, 1e-3f);
    EXPECT_NEAR(half->value.y, -400 * 1.5f / 100, 1e-3f);
    // Bo faces left: mirrored, at his own scale.
    EXPECT_NEAR(BoneKeys<eng::vec2>(*bo, "hello", "root", 1).front().value.x, -0.5f, 1e-4f);
    // In the still second shot a place is one key; a shot like the first finds Bo where he walked to.
    EXPECT_EQ(BoneKeys<eng::vec2>(*ann, "alone", "root", 0).size(), 1u);
    auto bo2 = BoneKeys<eng::vec2>(*bo, "again", "root", 0);
    ASSERT_EQ(bo2.size(), 1u);
    EXPECT_NEAR(bo2[0].value.x, 1.0f, 1e-4f);

    // The wave leads the head for its second; then the idle goes on, tilted as the sad face is.
    auto head = BoneKeys<float>(*ann, "hello", "head", 0);
    auto at = [&](float t) {
        for (auto& k : head)
            if (std::abs(k.time - t) < 1e-4f) return k.value;
        return 1e9f;
    };
    EXPECT_FLOAT_EQ(at(0.5f), 20 - 5);
    EXPECT_FLOAT_EQ(at(1), 4 - 5);  // the idle takes over in step with its own time: at its peak
    EXPECT_FLOAT_EQ(at(2), 0 - 5);
    EXPECT_FLOAT_EQ(at(3), 4 - 5);
    // Talking, the mouth closes as the sad face does; the wave's event is kept.
    auto mouth = MouthKeys(*ann, "hello");
    ASSERT_GE(mouth.size(), 2u);
    EXPECT_EQ(mouth[0].value, 1);
    EXPECT_EQ(mouth[1].value, 2);
    EXPECT_EQ(mouth.back().value, 2);  // and the shot ends with it closed, though talk was open at 4 s
    ASSERT_EQ(ann->Animation("hello")->events.size(), 1u);
    EXPECT_FLOAT_EQ(ann->Animation("hello")->events[0].time, 0.5f);
    // Bo does nothing but breathe, with the calm face.
    EXPECT_EQ(MouthKeys(*bo, "hello").size(), 1u);
    EXPECT_EQ(MouthKeys(*bo, "hello")[0].value, 0);

    // The backdrop: one slot a depth; a shot shows its pictures and hides the depths it lacks.
    ASSERT_EQ(stage->slots.size(), 2u);
    EXPECT_EQ(stage->slots[0].displays[0].picture, "rooms#hall");
    EXPECT_EQ(stage->slots[0].displays[1].picture, "rooms#far");
    auto shown = [&](const char* shot, int slot) {
        for (auto& t : stage->Animation(shot)->slots)
            if (t.slot == slot) return t.display.front().value;
        return -2;
    };
    EXPECT_EQ(shown("hello", 0), 0);
    EXPECT_EQ(shown("hello", 1), -1);
    EXPECT_EQ(shown("alone", 0), 1);
    EXPECT_EQ(shown("alone", 1), 0);
}

// A face may change within a shot: the old one holds until the moment the new one comes, and a
// shot like it starts with the face it ended on.
TEST(Stage, AFaceChangesAtItsTimeAndTheNextShotKeepsTheLastOne) {
    const char* stage = R"(cast:
  Ann: people/ann
length: 4
shots:
  - name: news
    backdrop: rooms#hall
    people:
      Ann: {at: [0, -400], do: talk, face: [calm, {sad: 2}]}
  - name: after
    like: news
    people:
      Ann: {do: []}
)";
    std::vector<bake::StageOutput> out;
    std::vector<std::string> errors;
    ASSERT_TRUE(bake::ComposeStage(stage, "story.yaml", Input(), out, errors)) << errors.front();
    auto ann = Read(out[0]);
    ASSERT_TRUE(ann);
    auto valueAt = [](const auto& keys, float t) {
        auto v = keys.front().value;
        for (auto& k : keys)
            if (k.time <= t + 1e-4f) v = k.value;
        return v;
    };
    auto mouth = MouthKeys(*ann, "news");
    EXPECT_EQ(valueAt(mouth, 1.6f), 0);  // talk at rest, closed as calm
    EXPECT_EQ(valueAt(mouth, 2.6f), 2);  // and as sad after 2 s
    EXPECT_EQ(valueAt(mouth, 3.1f), 1);  // talk's open shape is its own
    auto head = BoneKeys<float>(*ann, "news", "head", 0);
    auto near = [&](float t) {
        for (auto& k : head)
            if (std::abs(k.time - t) < 5e-4f) return k.value;
        return 1e9f;
    };
    EXPECT_NEAR(near(1.999f), 0.004f, 0.01f);  // the idle, not yet tilted
    EXPECT_NEAR(near(2), 0 - 5, 1e-3f);        // tilted as the sad face is, at once
    auto after = MouthKeys(*ann, "after");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].value, 2);
}

TEST(Stage, FaultsNameTheFileAndLine) {
    struct Case {
        const char* yaml;
        const char* expected;
    };
    const char* head = "cast:\n  Ann: people/ann\nshots:\n";
    const Case cases[] = {
        {"  - {name: a, backdrop: rooms#hall, people: {Ann: {at: [0, 0], hop: 1}}}\n",
         "story.yaml:4: unknown field 'hop' in a person"},
        {"  - {name: a, backdrop: rooms#hall, people: {Cy: {at: [0, 0]}}}\n", "story.yaml:4: 'Cy' is not in the cast"},
        {"  - name: a\n    backdrop: rooms#hall\n    people:\n      Ann: {at: [0, 0], do: [talk, dance]}\n",
         "story.yaml:7: Ann's rig has no animation 'dance' (it has: idle, talk, wave, calm, sad)"},
        {"  - {name: a, backdrop: rooms#hall, people: {Ann: {at: [0, 0], face: grumpy}}}\n",
         "story.yaml:4: Ann's rig has no animation 'grumpy'"},
        {"  - {name: a, backdrop: attic#hall, people: {Ann: {at: [0, 0]}}}\n", "story.yaml:4: no picture 'attic#hall'"},
        {"  - {name: a, people: {Ann: {at: [0, 0]}}}\n", "story.yaml:4: shot 'a' has no backdrop"},
        {"  - {name: a, like: b, backdrop: rooms#hall}\n", "story.yaml:4: no shot 'b' before this one to be like"},
        {"  - {name: talk, backdrop: rooms#hall, people: {Ann: {at: [0, 0]}}}\n",
         "story.yaml:4: shot 'talk' has the name of an animation of Ann's rig"},
        {"  - {name: a, backdrop: rooms#hall}\n  - {name: a, backdrop: rooms#hall}\n",
         "story.yaml:5: shot 'a' is listed twice"},
        {"  - {name: a, backdrop: rooms#hall, people: {Ann: {do: talk}}}\n",
         "story.yaml:4: Ann needs a place in shot 'a'"},
        {"  - {name: a, backdrop: rooms#hall, camera: {from: [0, 0]}}\n",
         "story.yaml:4: from ([x, y, zoom]) must be a list of 3 numbers"},
        {"  - {name: a, backdrop: rooms#hall, people: {Ann: {at: [0, 0], do: {wave: [2, 1]}}}}\n",
         "story.yaml:4: a time span must end after it starts"},
        {"  - {name: a, backdrop: rooms#hall, people: {Ann: {at: [0, 0], face: [sad, {calm: 2}, {sad: 1}]}}}\n",
         "story.yaml:4: faces must follow one another in time"},
        // 800 wide leaves 16 px a side for the pan: 20 px is too far, though zooming in makes room.
        {"  - name: a\n    backdrop: rooms#small\n    camera: {from: [0, 0, 1], to: [20, 0, 1]}\n",
         "story.yaml:6: in shot 'a' the camera sees past the edge of 'rooms#small' (800 x 1400) at"},
    };
    for (const auto& c : cases) {
        std::vector<bake::StageOutput> out;
        std::vector<std::string> errors;
        EXPECT_FALSE(bake::ComposeStage(std::string(head) + c.yaml, "story.yaml", Input(), out, errors)) << c.yaml;
        ASSERT_FALSE(errors.empty()) << c.yaml;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    std::vector<bake::StageOutput> out;
    std::vector<std::string> errors;
    EXPECT_TRUE(
        bake::ComposeStage(std::string(head) + "  - {name: a, backdrop: rooms#small, camera: {to: [20, 0, 1.1]}}\n",
                           "story.yaml", Input(), out, errors))
        << errors.front();
    EXPECT_FALSE(bake::ComposeStage("cast:\n  Ann: people/zed\nshots: []\n", "story.yaml", Input(), out, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("story.yaml:2: the rig 'people/zed' of Ann cannot be used", 0), 0u)
        << errors.front();
}
