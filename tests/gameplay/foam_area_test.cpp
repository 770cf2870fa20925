// Bubbles on the check points of an area: where they grow, how deep they lie, what a pass adds
// and what a rinse takes away.
#include "gameplay/paint/foam_area.h"

#include "engine/tween/tween.h"
#include "paint_fixture.h"

namespace gameplaytest {

using eng::vec2;
using eng::vec3;
using gameplay::FoamArea;
using gameplay::ScribbleCheckData;

// The area alone, on a node of its own.
class AreaCarrier final : public eng::Component, public FoamArea {
public:
    static void Describe(eng::Type<AreaCarrier>& type) { FoamArea::DescribeArea(type); }
    using FoamArea::TakeZone;
};

class FoamAreaTest : public PaintGame {
protected:
    FoamAreaTest() {
        WriteData("templates/Bubble.yaml", "name: Bubble\nscale: 2\n");
        Start();
        eng::Node* n = eng::Node::Create("Soap");
        area = n->Add<AreaCarrier>();
        container = eng::Node::Create("Foam");
        container->SetPosition({1, 0, 0});
        area->foamAddContainer = container;
        area->foamPrefab = "Bubble";
        area->randomOffset = 0;
        area->randomScale = 0;
        auto data = std::make_shared<ScribbleCheckData>();
        data->gridSize = {30, 30};  // a reach of 0.3 units
        data->checkPoints = {{0, 0}, {0.2f, 0}, {0.2f, 0}, {1, 0}};
        area->TakeZone(data);
    }
    AreaCarrier* area = nullptr;
    eng::Node* container = nullptr;
};

TEST_F(FoamAreaTest, ABubbleGrowsOnEveryFreePointInReachOnce) {
    std::vector<float> shares;
    auto record = [&](float s) {
        shares.push_back(s);
        return false;
    };
    // The points are in the container's space: world (1.1, 0) is between the first two.
    EXPECT_EQ(area->AddFoamAt({1.1f, 0, 0}, false, record), 2);  // the twin point shares a bubble
    EXPECT_EQ(area->foamCount(), 2);
    EXPECT_EQ(shares, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_TRUE(area->foamsDictionary.count("0.2-0"));
    // Later bubbles lie in front, and grow from nothing to the template's scale.
    eng::Node* second = area->foamsDictionary["0.2-0"].get();
    EXPECT_FLOAT_EQ(second->localPosition().z, -0.02f);
    EXPECT_FLOAT_EQ(second->localScale().x, 0);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(second->localScale().x, 2);
    // Covered points take no second bubble.
    EXPECT_EQ(area->AddFoamAt({1.1f, 0, 0}, false, record), 0);
    EXPECT_EQ(container->children().size(), 2u);

    // A pass may be stopped after any bubble; the next one goes on.
    auto stopAtOnce = [](float) { return true; };
    area->foamsDictionary.clear();
    EXPECT_EQ(area->AddFoamAt({1.1f, 0, 0}, false, stopAtOnce), 1);
    EXPECT_EQ(area->AddFoamAt({1.1f, 0, 0}, false, stopAtOnce), 1);
}

TEST_F(FoamAreaTest, RinsingShrinksTheBubblesAwayAndFreesTheirPoints) {
    area->AddFoamAt({1.1f, 0, 0}, true, nullptr);
    area->AddFoamAt({2, 0, 0}, true, nullptr);
    ASSERT_EQ(area->foamCount(), 3);
    Seconds(1);  // grown, and breathing
    EXPECT_EQ(area->RemoveFoam({1, 0, 0}, 0.1f), 1);
    EXPECT_EQ(area->foamCount(), 2);
    Seconds(0.3f);
    EXPECT_EQ(container->children().size(), 2u);               // gone once shrunk, breathing or not
    EXPECT_EQ(area->AddFoamAt({1, 0, 0}, false, nullptr), 1);  // its point is free again

    area->ClearFoamData();
    EXPECT_EQ(area->foamCount(), 0);
    Seconds(0.3f);
    EXPECT_TRUE(container->children().empty());
    EXPECT_FLOAT_EQ(area->share(), 0);

    // An area without points, or without a container, adds nothing and divides by nothing.
    area->TakeZone(std::make_shared<ScribbleCheckData>());
    EXPECT_EQ(area->AddFoamAt({1, 0, 0}, false, nullptr), 0);
    EXPECT_FLOAT_EQ(area->share(), 1);
    area->foamAddContainer = nullptr;
    EXPECT_EQ(area->RemoveFoam({1, 0, 0}, 1), 0);
}

}  // namespace gameplaytest
