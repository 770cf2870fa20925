// UI components as scene files write them: fields, enums, structs, references and bound calls.
#include "engine/base/log.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {

// Target of the button's bound call. Handler() publishes the method under the name that the scene
// text uses in "call: OnPressed", and the text's "arg" arrives as the parameter.
class PressReceiver : public Component {
public:
    static void Describe(Type<PressReceiver>& type) { type.Handler("OnPressed", &PressReceiver::OnPressed); }
    void OnPressed(const std::string& who) { heard.push_back(who); }
    std::vector<std::string> heard;
};

TEST_F(UiTest, ComponentsLoadFromSceneFiles) {
    // The template uses this name as a component key, so the type must be registered before the
    // template is made.
    TypeRegistry::Instance().Add<PressReceiver>("PressReceiver");
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    std::map<std::string, std::string> disk;
    // References are written as names or paths and resolved to objects: "group: Group" becomes the
    // ToggleGroup on that node, and "List/Content" is a path from the panel down. The content node
    // is declared after the component that points to it, so order in the text must not matter.
    disk["templates/Panel.yaml"] = R"(
name: Panel
rect: {size: [400, 300]}
PressReceiver: {}
RowLayout: {padding: {left: 10, top: 4}, spacing: 5, childPlacement: Center}
children:
  - name: Play
    rect: {size: [100, 100]}
    Image: {color: "#ff000080", type: Filled, fillShape: Horizontal, fillPart: 0.5, drawOrder: 2}
    Button: {onClick: [{to: Panel, call: OnPressed, arg: play}], colors: {fadeTime: 0}}
  - name: Group
    rect: {size: [10, 10]}
    ToggleGroup: {canUntick: true}
  - name: Sound
    rect: {size: [50, 50]}
    Image: {}
    Toggle: {ticked: true, group: Group}
  - name: Label
    Text: {text: hi, fontSize: 20, alignment: Center, wrap: false}
  - name: Volume
    Slider: {minValue: 0, maxValue: 10, value: 4, wholeNumbers: true, direction: RightToLeft}
  - name: List
    ScrollRectangle: {content: List/Content, edgeMode: Clamped, horizontal: false}
    children:
      - name: Content
)";
    SceneFiles files([&](const std::string& path) -> std::optional<std::string> {
        auto it = disk.find(path);
        return it == disk.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    Node* panel = files.Make("Panel", canvasNode);
    // The sink writes to a local vector, so the old one is restored before the ASSERT below, which
    // could leave the test early.
    SetLogSink(previous);
    ASSERT_NE(panel, nullptr);
    // The message is evaluated on failure alone, when the list is known to hold an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();

    auto img = panel->Find("Play")->Get<Image>();
    EXPECT_EQ(img->type, Image::ImageType::Filled);
    EXPECT_EQ(img->fillPart, 0.5f);
    // The last two hex digits are alpha: 80 is 128, hence 128 / 255.
    EXPECT_EQ(img->color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(img->drawOrder, 2);
    auto group = panel->Get<RowLayout>();
    EXPECT_EQ(group->padding.left, 10);
    EXPECT_EQ(group->childPlacement, Alignment::Center);
    auto toggle = panel->Find("Sound")->Get<Toggle>();
    EXPECT_TRUE(toggle->ticked());
    EXPECT_EQ(toggle->group(), panel->Find("Group")->Get<ToggleGroup>());
    EXPECT_EQ(panel->Find("Label")->Get<Text>()->text, "hi");
    EXPECT_EQ(panel->Find("Volume")->Get<Slider>()->value(), 4);
    EXPECT_EQ(panel->Find("List")->Get<ScrollRectangle>()->content.get(), panel->Find("List/Content"));

    // The layout places the button; a tap on it reaches the bound handler.
    Frame();
    // Node positions are in units of 100 canvas pixels, so the factor gives the point that Tap
    // expects. The Frame() before it is needed for the layout to have placed the button.
    Tap(vec2(panel->Find("Play")->position() * 100.0f));
    EXPECT_EQ(panel->Get<PressReceiver>()->heard, (std::vector<std::string>{"play"}));
}

}  // namespace uitest
