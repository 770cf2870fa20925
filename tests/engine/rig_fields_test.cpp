/*
 * Fills component fields from YAML through the engine's own field descriptions, and loads rigs as
 * assets by path. The loader here goes through the fields in the order they are written and runs
 * the deferred checks afterwards, so a check that needs two fields does not depend on which came
 * first. Components are filled on inactive nodes, and waking the node then starts what the fields
 * ask for.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/rig/armature.h"
#include "engine/rig/skeleton.h"
#include "rig_fixture.h"

using namespace eng;

namespace {

// Fills fields the way the scene-file loader does: each field, then the deferred checks.
class FieldLoader final : public LoadContext {
public:
    void Error(const YAML::Node& at, const std::string& message) override {
        // yaml-cpp counts lines from 0, messages from 1.
        errors.push_back(fmt::format("{}: {}", at.Mark().line + 1, message));
    }
    void Defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }
    Node* ResolveNode(const YAML::Node&, const std::string&) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::type_index type, const YAML::Node&, const std::string& path) override {
        // Both the type and the path must match. The shared pointer to void still destroys the rig
        // as a RigData.
        return type == typeid(RigData) && path == "hero" ? rigtest::LoadRig() : nullptr;
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. A field name the
    // component's type does not know stops the filling there, before the deferred checks.
    void Fill(Component* c, const std::string& yaml) {
        owner = c->node();
        YAML::Node fields = YAML::Load(yaml);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* field = c->type()->FindField(it->first.Scalar());
            ASSERT_TRUE(field) << it->first.Scalar();
            field->load(c, it->second, *this);
        }
        for (auto& fn : deferred) fn();
    }

    std::vector<std::string> errors;
    std::vector<std::function<void()>> deferred;
};

class RigFieldsTest : public rigtest::RigFixture {};

}  // namespace

TEST_F(RigFieldsTest, ATemplateSetsTheRigAndWhatPlaysFirst) {
    Node* node = Node::Create("hero");
    node->Activate(false);  // as a file builds it: woken later
    auto* armature = node->Add<Armature>();
    auto* skeleton = Node::Create("twin", node)->Add<Skeleton>();
    FieldLoader loader;
    // The animation is named before the rig that holds it, which works only because the name is
    // checked after all fields are in.
    loader.Fill(armature, "{animation: walk, rig: hero, loops: 2, pace: 0.5, drawOrder: 3}");
    loader.Fill(skeleton, "{rig: hero, animation: wave, loop: false, skin: gold, defaultFade: 0.2}");
    EXPECT_TRUE(loader.errors.empty()) << loader.errors.front();
    node->Activate(true);

    EXPECT_EQ(armature->currentName(), "walk");
    EXPECT_EQ(armature->drawOrder, 3);
    EXPECT_FLOAT_EQ(armature->pace, 0.5f);
    auto entry = skeleton->current(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name(), "wave");
    EXPECT_FALSE(entry->loop);
    EXPECT_EQ(skeleton->skinName(), "gold");

    // Two loops of half a second at half speed.
    Frames(119);
    // Walk loops forever by itself; loops: 2 ends it after 2 x 0.5 s / 0.5 = 2 s, which is frame
    // 120.
    EXPECT_TRUE(armature->isPlaying());
    Frames(1);
    EXPECT_FALSE(armature->isPlaying());
}

TEST_F(RigFieldsTest, AnAnimationTheRigLacksIsAnErrorWithItsLine) {
    Node* node = Node::Create("hero");
    node->Activate(false);
    auto* armature = node->Add<Armature>();
    FieldLoader loader;
    loader.Fill(armature, "animation: wlak\nrig: hero\n");
    ASSERT_EQ(loader.errors.size(), 1u);
    EXPECT_EQ(loader.errors[0], "1: rig 'hero.rig.yaml' has no animation 'wlak'");
}

TEST_F(RigFieldsTest, RigAssetsLoadByPathAndAreShared) {
    RegisterRigAssets(
        [](const std::string& path) -> std::optional<std::string> {
            if (path == "rigs/hero") return std::string(rigtest::kRig);
            return std::nullopt;
        },
        rigtest::Picture);
    auto first = AssetResolver::Resolve<RigData>("rigs/hero");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->source, "rigs/hero");
    // The same pointer comes back, so users of one path share a single rig instead of parsing it
    // again.
    EXPECT_EQ(AssetResolver::Resolve<RigData>("rigs/hero"), first);
    auto quiet = SetLogSink([](LogLevel, std::string_view) {});
    // A path the reader does not know resolves to null.
    EXPECT_FALSE(AssetResolver::Resolve<RigData>("rigs/nobody"));
    SetLogSink(quiet);
}
