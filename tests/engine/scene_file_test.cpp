// Scene and template files: fields, references, includes, repeats and the errors they report.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

enum class Mood { Happy, Sleepy };

// Has a field of each kind the files can set, and handlers with a text, an object and no argument,
// so that one component can exercise the whole loader.
class Gadget : public Component {
public:
    // These strings are the keys and call names the YAML uses. Renaming one here breaks the
    // templates below, while renaming only the C++ member does not.
    static void Describe(Type<Gadget>& type) {
        type.Field("count", &Gadget::count)
            .Field("label", &Gadget::label)
            .Field("speeds", &Gadget::speeds)
            .Field("offset", &Gadget::offset)
            .Field("mood", &Gadget::mood)
            .Field("target", &Gadget::target)
            .Field("buddy", &Gadget::buddy)
            .Field("onPoke", &Gadget::onPoke)
            .Handler("Poked", &Gadget::Poked)
            .Handler("Met", &Gadget::Met)
            .Handler("Tickled", &Gadget::Tickled);
    }
    int count = 0;
    std::string label;
    std::vector<float> speeds;
    vec3 offset{0};
    Mood mood = Mood::Happy;
    Ref<Node> target;
    Ref<Gadget> buddy;
    Event<> onPoke;
    std::vector<std::string> pokes;
    // Copies count at the moment of waking, which shows whether the file's fields were set before
    // OnWake ran.
    void OnWake() override { awakeCount = count; }
    void Poked(const std::string& who) { pokes.push_back(who); }
    void Met(Gadget* who) { met.push_back(who); }
    int tickles = 0;
    void Tickled() { ++tickles; }
    std::vector<Gadget*> met;
    // Stays -1 until the component wakes, so "never woken" differs from "woken with a count of 0".
    int awakeCount = -1;
};

// Adds nothing of its own. Declaring the base is what lets a reference to a Gadget accept it.
class FancyGadget : public Gadget {
public:
    static void Describe(Type<FancyGadget>& type) { type.Base<Gadget>(); }
};

struct Registered {
    Registered() {
        TypeRegistry::Instance().Add<Gadget>("Gadget");
        TypeRegistry::Instance().Add<FancyGadget>("FancyGadget");
    }
};
// Built during static initialization, so both types are known before a test parses its first file.
const Registered g_registered;

}  // namespace

// The specialization has to sit outside the anonymous namespace, which is why that is closed and
// reopened around it. The numbers must match the order of Mood, since they are written out by
// hand.
template <>
struct eng::EnumNames<Mood> {
    static constexpr std::pair<const char*, int> values[] = {{"Happy", 0}, {"Sleepy", 1}};
};

namespace {

// Serves files from a map instead of the real disk and gathers logged errors. A test fills disk
// under "templates/" or "scenes/", then asks files to build from it.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest()
        : files([this](const std::string& path) -> std::optional<std::string> {
              // Looks in disk at the time of each read, so a test can add or change files after
              // the fixture is built. A missing path gives nullopt, not an empty file.
              auto it = disk.find(path);
              if (it == disk.end()) return std::nullopt;
              return it->second;
          }) {
        // Only errors are kept, so warnings and notes do not fail a test that expects an empty
        // list.
        previous = SetLogSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    // The sink writes to errors through this, so it must be replaced before the members are
    // destroyed.
    ~SceneFileTest() override { SetLogSink(previous); }

    World world;
    std::map<std::string, std::string> disk;
    SceneFiles files;
    std::vector<std::string> errors;
    LogSink previous;
};

}  // namespace

TEST_F(SceneFileTest, FieldsReferencesAndBoundCallsAreSetBeforeWaking) {
    // Body names its sibling as plain Arm because paths start at the template's root, not at the
    // node that holds the reference. A lone dot is the holding node itself, here Body.
    disk["templates/Toy.yaml"] = R"(
name: Toy
children:
  - name: Arm
    Gadget: {count: 2}
  - name: Body
    at: [10, 20]
    Gadget:
      count: 5
      label: round
      speeds: [1, 2.5]
      offset: [1, 2]
      mood: Sleepy
      target: Arm
      buddy: Arm
      onPoke: [{to: Arm, call: Poked, arg: hello}, {to: Arm, call: Met, arg: {ref: .}}, {to: Arm, call: Tickled}]
)";
    Node* toy = files.Make("Toy");
    ASSERT_NE(toy, nullptr);
    // The part after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* body = toy->Find("Body")->Get<Gadget>();
    auto* arm = toy->Find("Arm")->Get<Gadget>();
    // The 5 was copied in OnWake, so the fields were in place before it ran.
    EXPECT_EQ(body->awakeCount, 5);
    EXPECT_EQ(body->label, "round");
    EXPECT_EQ(body->speeds, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(body->offset, vec3(1, 2, 0));
    EXPECT_EQ(body->mood, Mood::Sleepy);
    // The same path fills both fields: a node reference gets the Arm node, and a component
    // reference gets the Gadget on it.
    EXPECT_EQ(body->target.get(), arm->node());
    EXPECT_EQ(body->buddy.get(), arm);
    EXPECT_EQ(toy->Find("Body")->localPosition(), vec3(10, 20, 0));
    // Calls bound in the file are not listeners in this sense, so they survive the removal and all
    // three still run.
    body->onPoke.RemoveAllListeners();
    body->onPoke.Invoke();
    EXPECT_EQ(arm->pokes, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(arm->met, (std::vector<Gadget*>{body})) << "a node given for a component is its component";
    EXPECT_EQ(arm->tickles, 1) << "a call may give no argument";
}

TEST_F(SceneFileTest, UseStartsFromATemplateAndKeepsItsReferencesInside) {
    disk["templates/kit/tool.yaml"] = R"(
name: Tool
children:
  - name: Arrow
    scale: 0
Gadget: {count: 1, label: kit, target: Arrow}
)";
    // Bowl's children are matched to the kit's by name: Arrow exists there and is changed, Extra
    // does not and is added. The popup's own Arrow is a decoy for the kit's reference.
    disk["templates/Popup.yaml"] = R"(
name: Popup
children:
  - name: Arrow
  - name: Bowl
    use: kit/tool
    at: [-600, 0]
    Gadget: {label: bowl}
    children:
      - name: Arrow
        scale: 2
      - name: Extra
)";
    Node* popup = files.Make("Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    Node* bowl = popup->Find("Bowl");
    auto* g = bowl->Get<Gadget>();
    // The use gives only a label, so the count of 1 still comes from the kit: components merge
    // field by field.
    EXPECT_EQ(g->count, 1);
    EXPECT_EQ(g->label, "bowl");
    EXPECT_EQ(g->target.get(), bowl->Find("Arrow"));  // the kit's own arrow, not the popup's
    // One number scales x and y and leaves z at 1. It replaces the kit's 0 and is not multiplied
    // with it.
    EXPECT_EQ(bowl->Find("Arrow")->localScale(), vec3(2, 2, 1));
    // Arrow and Extra. A third child would mean that Arrow had been added again instead of merged.
    EXPECT_EQ(bowl->childCount(), 2);
    EXPECT_EQ(bowl->localPosition().x, -600);
}

// A scene uses a template that is itself a template on the kit's: the kit's references still
// start at its root, which is now the root of both.
TEST_F(SceneFileTest, ATemplateOnATemplateKeepsTheInnerReferences) {
    disk["templates/kit/tool.yaml"] = R"(
name: Tool
Gadget: {target: Arrow}
children:
  - name: Arrow
)";
    disk["templates/story/tool.yaml"] = R"(
name: StoryTool
use: kit/tool
Gadget: {label: story}
)";
    // The root Arrow is there to be found by mistake if the kit's path were looked up from the
    // scene.
    disk["scenes/Shore.yaml"] = R"(
nodes:
  - name: Arrow
  - name: Shelf
    children:
      - {name: Tool, use: story/tool}
)";
    // LoadScene passes just the name, and BuildScene finds the file for it under "scenes/".
    world.SetSceneBuilder([this](const std::string& name, Scene& scene) { return files.BuildScene(name, scene); });
    ASSERT_TRUE(world.LoadScene("Shore"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    Node* tool = world.activeScene().Find("Shelf/Tool");
    ASSERT_NE(tool, nullptr);
    auto* g = tool->Get<Gadget>();
    EXPECT_EQ(g->label, "story");
    EXPECT_EQ(g->target.get(), tool->Find("Arrow"));  // not the scene's own arrow
}

TEST_F(SceneFileTest, WhatOneUseChangesLeavesTheTemplateAsItWas) {
    disk["templates/kit/tool.yaml"] = R"(
name: Tool
at: [1, 1]
Gadget: {count: 1, label: kit}
children:
  - name: Mark
    active: false
    Gadget: {label: mark}
)";
    // A changes the kit at each level: its position, its component and a field on its child. B
    // uses the same kit plainly, after A, so anything written into the shared template would show
    // in B.
    disk["templates/Shelf.yaml"] = R"(
name: Shelf
children:
  - {name: A, use: kit/tool, at: [5, 5], Gadget: {label: a}, children: [{name: Mark, active: true, Gadget: {count: 7}}]}
  - {name: B, use: kit/tool}
)";
    for (int round = 0; round < 2; ++round) {  // the second from the cache
        Node* shelf = files.Make("Shelf");
        ASSERT_NE(shelf, nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        Node* a = shelf->Find("A");
        Node* b = shelf->Find("B");
        EXPECT_EQ(a->Get<Gadget>()->label, "a");
        EXPECT_TRUE(a->Find("Mark")->activeItself());
        EXPECT_EQ(a->Find("Mark")->Get<Gadget>()->count, 7);
        EXPECT_EQ(b->Get<Gadget>()->label, "kit");
        EXPECT_EQ(b->localPosition(), vec3(1, 1, 0));
        EXPECT_FALSE(b->Find("Mark")->activeItself());
        // The kit's Mark gives no count, so B has the default of 0, and the 7 given in A has not
        // leaked.
        EXPECT_EQ(b->Find("Mark")->Get<Gadget>()->count, 0);
        // Builds the kit directly as well, in case both uses were right but the stored template
        // was not.
        EXPECT_EQ(files.Make("kit/tool")->Get<Gadget>()->label, "kit");
    }
}

TEST_F(SceneFileTest, AReferenceToABaseTypeFindsADerivedComponent) {
    // The empty braces still add a FancyGadget, with each field at its default.
    disk["templates/Pair.yaml"] = "name: Pair\nGadget: {buddy: Fancy}\nchildren: [{name: Fancy, FancyGadget: {}}]\n";
    Node* pair = files.Make("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Taken from the component list, not looked up by type, so the check does not rest on the
    // base-type search it is testing.
    EXPECT_EQ(pair->Get<Gadget>()->buddy.get(), pair->Find("Fancy")->components().front().get());
}

TEST_F(SceneFileTest, AtOnARectangleIsTheOffsetFromItsAnchors) {
    // The same child, under a parent of known size and under one that is sized later.
    disk["templates/Card.yaml"] = R"(
name: Card
rect: {size: [200, 100]}
children:
  - {name: Corner, rect: {anchors: [1, 1, 1, 1], size: [20, 20]}, at: [-10, -10]}
  - {name: Plain, at: [3, 4]}
)";
    disk["templates/Sheet.yaml"] = R"(
name: Sheet
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
children:
  - {name: Corner, rect: {anchors: [1, 1, 1, 1], size: [20, 20]}, at: [-10, -10]}
)";
    Node* card = files.Make("Card");
    EXPECT_EQ(card->Find("Corner")->localPosition(), vec3(90, 40, 0));
    EXPECT_EQ(card->Find("Plain")->localPosition(), vec3(3, 4, 0));
    // Sheet has no size of its own and takes 200 x 100 from the card it is stretched over, so its
    // corner must land in the same place.
    Node* sheet = files.Make("Sheet", card);
    EXPECT_EQ(sheet->Find("Corner")->localPosition(), vec3(90, 40, 0));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneFileTest, RepeatWorksOutNamesAndNumbers) {
    // In a repeat, i counts from 0 and n from 1. A quoted value made of one expression still
    // counts as a number where the field wants one.
    disk["templates/Row.yaml"] = R"(
name: Row
children:
  - repeat: 15
    name: "Icon{n}"
    at: ["{i * 90 - 630}", "{i % 5}"]
    Gadget: {count: "{n * 2}"}
)";
    Node* row = files.Make("Row");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 15);
    EXPECT_EQ(row->child(14)->name(), "Icon15");
    // The last copy has i = 14, and 14 * 90 - 630 = 630. The one before has i = 13, and 13 % 5 =
    // 3. The third has n = 3, so its count is 6.
    EXPECT_EQ(row->child(14)->localPosition().x, 630);
    EXPECT_EQ(row->child(13)->localPosition().y, 3);
    EXPECT_EQ(row->child(2)->Get<Gadget>()->count, 6);
}

TEST_F(SceneFileTest, FaultsNameTheFileAndLine) {
    // Holds the whole text of a faulty template and the start of the message it should give,
    // without the "templates/" that the check puts in front.
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"name: A\nGadget: {cuont: 1}\n", "Bad.yaml:2: Gadget has no field 'cuont'"},
        {"name: A\nGadget:\n  count: many\n", "Bad.yaml:3: expected a whole number"},
        {"name: A\nGadget: {target: Nowhere}\n", "Bad.yaml:2: no node 'Nowhere'"},
        {"name: A\nGadget: {onPoke: [{to: ., call: Met, arg: {node: .}}]}\n",
         "Bad.yaml:2: an object argument is {ref: Path}"},
        {"name: A\nGadgte: {}\n", "Bad.yaml:2: unknown component 'Gadgte'"},
        {"name: A\nGadget: {mood: Grumpy}\n", "Bad.yaml:2: unknown value 'Grumpy' (one of Happy, Sleepy)"},
        {"name: A\nGadget: {onPoke: .Vanish}\n", "Bad.yaml:2: 'A' has no handler Vanish"},
        {"name: A\nsclae: 2\n", "Bad.yaml:2: unknown key 'sclae'"},
        {"name: A\nuse: nothing/here\n", "Bad.yaml:2: no template 'nothing/here'"},
        {"name: A\nchildren:\n  - name: B\n    at: [1]\n", "Bad.yaml:4: expected a list of 2 to 3 numbers"},
        {"name: A\n  bad: [\n", "Bad.yaml:2"},
        // A repeat's copies point at the lines they were copied from.
        {"name: A\nchildren:\n  - repeat: 2\n    name: \"B{i}\"\n    Gadget:\n      count: lots\n",
         "Bad.yaml:6: expected a whole number"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // Every case reuses one file name, so without this the loader could answer from the text
        // of the case before.
        files.ClearCache();
        disk["templates/Bad.yaml"] = c.text;
        files.Make("Bad");
        // Stops at the first case that reports nothing, since front() below needs at least one
        // error.
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first error counts, and it is searched for the expected text, so more may stand
        // around it. The broken YAML case uses this to check the file and line but not the
        // parser's wording.
        EXPECT_NE(errors.front().find(std::string("templates/") + c.expected), std::string::npos)
            << "got: " << errors.front();
    }
}

TEST_F(SceneFileTest, SceneFilesBuildEveryRoot) {
    // In a scene, paths start among the roots, so Button can name the Canvas above it and GameView
    // can reach into another root with a slash.
    disk["scenes/Home.yaml"] = R"(
nodes:
  - name: Canvas
    tag: Canvas
    children: [{name: Button, Gadget: {target: Canvas}}]
  - name: GameView
    active: false
    Gadget: {target: Canvas/Button}
)";
    world.SetSceneBuilder([this](const std::string& name, Scene& scene) { return files.BuildScene(name, scene); });
    ASSERT_TRUE(world.LoadScene("Home"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(world.FindTagged("Canvas")->name(), "Canvas");
    Node* view = world.activeScene().Find("GameView");
    EXPECT_FALSE(view->activeItself());
    // The reference is filled although GameView is inactive: building sets the fields, and only
    // waking is held back.
    EXPECT_EQ(view->Get<Gadget>()->target->name(), "Button");
    EXPECT_EQ(view->Get<Gadget>()->awakeCount, -1);  // inactive: not woken
}
