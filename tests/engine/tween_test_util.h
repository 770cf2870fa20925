#pragma once
// A world and a float property to tween, shared by the tween tests.
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace tween_test {

using namespace eng;

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { target = Node::Create("target"); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    // A tween of `value` with `target` as its owner.
    tween::Tween ToValue(float end, float duration) {
        return tween::To<float>(
            target, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    int frame() const { return static_cast<int>(world.time().frameNumber); }

    World world;
    Node* target = nullptr;
    float value = 0;
};

}  // namespace tween_test
