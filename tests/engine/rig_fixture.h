#pragma once
// A small rig for the rig tests: two bones, a one-picture slot and a three-display slot, and
// animations that key different parts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/render/draw.h"
#include "engine/render/texture.h"
#include "engine/rig/register.h"
#include "engine/rig/rig_data.h"
#include "engine/scene/world.h"

namespace rigtest {

// Slots are listed torso first, though the hand sits deeper in the hierarchy, so drawing order
// and hierarchy order differ.
inline const char* kRig = R"(
bones:
  - {name: body, at: [0, 100]}
  - {name: arm, parent: body, at: [50, 0], rotate: 10}
slots:
  - {name: torso, bone: body, displays: [hero#torso]}
  - {name: hand, bone: arm, displays: [hero#open, hero#fist, ""], display: 0, color: "#ff0000"}
skins:
  gold: {hand: [hero#gold_open, hero#gold_fist]}
animations:
  - name: wave
    duration: 1
    bones:
      arm:
        rotate: [[0, 0], [0.5, 90], [1, 0]]
    slots:
      hand:
        display: [[0, 0], [0.5, 1]]
    events: [[0.25, clap]]
  - name: walk
    loop: 0
    bones:
      body:
        translate: [[0, 0, 0], [0.5, 100, 0]]
  - name: rest
    bones:
      arm:
        rotate: [[0, 0]]
)";

// Pictures 100 x 50 pixels, each on a 1 x 1 texture named after it.
inline std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = name;
    s->rect = {0, 0, 100, 50};
    s->texture = eng::Texture::FromPixels(1, 1, {255, 255, 255, 255}, name);
    return s;
}

inline std::shared_ptr<eng::RigData> LoadRig(const char* text = kRig) {
    std::vector<std::string> errors;
    auto rig = eng::RigData::Parse(text, "hero.rig.yaml", Picture, &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return rig;
}

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override { eng::RegisterRigTypes(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    eng::World world;
};

}  // namespace rigtest
