// The advert blocker: its template by studio, its call after its time whatever the call finds,
// and each blocker going by itself, also two at once and one that went with its scene.
#include "platform/ads/ads_loading_layer.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using platform::AdsLoadingLayer;
using Studio = platform::AdsLoadingLayer::AdsLoadingStudio;

class Blocker : public PlatformFixture {
protected:
    Blocker() : PlatformFixture(Files()) { EXPECT_TRUE(world().LoadScene("Game")); }
    static std::map<std::string, std::string> Files() {
        auto files = BlockerTemplates();
        files["scenes/Game.yaml"] = "nodes: []\n";
        return files;
    }
};

TEST_F(Blocker, RunsItsCallAfterItsTimeAndGoesASecondLater) {
    int calls = 0;
    AdsLoadingLayer::Remove(0);  // none up: nothing happens
    AdsLoadingLayer::ShowAdsBlock([&] { ++calls; }, 2, Studio::Default);
    ASSERT_EQ(AdsLoadingLayer::blocks.size(), 1u);
    EXPECT_EQ(AdsLoadingLayer::blocks[0]->node()->name(), "AdsLoading");
    world().time().pace = 0;  // its wait follows the time scale
    Seconds(3);
    EXPECT_EQ(calls, 0);
    world().time().pace = 1;
    Seconds(2.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(AdsLoadingLayer::blocks.empty());
    EXPECT_NE(world().Find("AdsLoading"), nullptr);
    Seconds(1);
    EXPECT_EQ(world().Find("AdsLoading"), nullptr);
}

TEST_F(Blocker, TheOtherStudioHasItsOwnLook) {
    AdsLoadingLayer::ShowAdsBlock({}, 2, Studio::Brightwick);
    ASSERT_EQ(AdsLoadingLayer::blocks.size(), 1u);
    EXPECT_EQ(AdsLoadingLayer::blocks[0]->node()->name(), "AdsLoadingBW");
}

TEST_F(Blocker, TwoAtOnceBothRunAndBothGo) {
    std::vector<int> calls;
    AdsLoadingLayer::ShowAdsBlock([&] { calls.push_back(1); }, 2, Studio::Default);
    Seconds(0.5f);
    AdsLoadingLayer::ShowAdsBlock([&] { calls.push_back(2); }, 2, Studio::Default);
    Seconds(4);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(AdsLoadingLayer::blocks.empty());
    EXPECT_EQ(world().Find("AdsLoading"), nullptr);
}

TEST_F(Blocker, OneThatWentWithItsSceneLeavesTheList) {
    int calls = 0;
    AdsLoadingLayer::ShowAdsBlock([&] { ++calls; }, 2, Studio::Default);
    world().LoadSceneLater("Game");
    Seconds(3);
    EXPECT_EQ(calls, 0);  // its wait went with it
    EXPECT_TRUE(AdsLoadingLayer::blocks.empty());
    AdsLoadingLayer::Remove(1);
    AdsLoadingLayer::ShowAdsBlock([&] { ++calls; }, 0.5f, Studio::Default);
    AdsLoadingLayer::Remove(0);  // the most recent, at once
    Frames(1);
    EXPECT_EQ(world().Find("AdsLoading"), nullptr);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace platformtest
