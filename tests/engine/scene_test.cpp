#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

using namespace eng;

TEST(Scene, Builds) {
    World world;
    Node* n = Node::Create("a");
    EXPECT_TRUE(n->activeInHierarchy());
}
