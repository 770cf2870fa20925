// Chapter 1's view: the praise voices (every second call, or every call in turn) and the magic
// chimes the mini-games ask for, one counter shared by both kinds of praise; an opening that ends
// at once, the prescription's last rows marked close together, a finish without a skeleton.
#include "story/chapter1/level1_view.h"

#include "chapter_fixture.h"

namespace {

using story::Level1::GameViewController;

class Level1ViewTest : public storytest::ChapterFixture {
protected:
    Level1ViewTest() { view = eng::Node::Create("GameView")->Add<GameViewController>(); }
    template <class Story>
    Story* MakeStory(const std::string& name, const std::string& rows) {
        return ChapterFixture::MakeStory<Story>(view->node(), name, rows);
    }
    int Chimes() {
        int n = 0;
        for (auto& path : Asked()) n += path.rfind("Magic/magic", 0) == 0;
        return n;
    }

    GameViewController* view = nullptr;
};

TEST_F(Level1ViewTest, EveryOtherPraiseIsSpokenAndTheOtherKindShiftsTheTurn) {
    view->OnGoodfMusic();
    EXPECT_EQ(Asked().size(), 1u) << "the first call speaks";
    view->OnGoodfMusic();
    EXPECT_TRUE(Asked().empty()) << "the second is quiet";
    view->OnGoodffMusic();  // the shared counter moves on: now 3, and it always speaks
    EXPECT_EQ(Asked(), std::vector<std::string>{"Vo/f_nice"});
    view->OnGoodfMusic();  // 4: even, quiet
    EXPECT_TRUE(Asked().empty());
    view->OnGoodfMusic();  // 5: one of the first three
    auto spoken = Asked();
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_TRUE(spoken[0] == "Vo/f_nice" || spoken[0] == "Vo/f_perfect" || spoken[0] == "Vo/f_great") << spoken[0];
}

TEST_F(Level1ViewTest, TheOtherPraiseSpeaksEveryTimeInTurn) {
    for (int i = 0; i < 3; ++i) view->OnGoodffMusic();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"Vo/f_perfect", "Vo/f_great", "Vo/f_nice"}));
}

TEST_F(Level1ViewTest, TheChimesRingOneToTenAndAgain) {
    for (int i = 0; i < 11; ++i) view->PlayMagicLoop();
    std::vector<std::string> expected;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) expected.push_back("Magic/magic" + std::to_string(n));
    EXPECT_EQ(Asked(), expected);
}

// Fixed: the view heard the opening's end only after starting it, so an opening that ended at
// once left the chapter waiting for good.
TEST_F(Level1ViewTest, AnOpeningThatEndsAtOnceStillBringsThePlayArea) {
    view->startStory = MakeStory<story::Level1::LevelStartStory>("Opening", "");
    view->gaming = eng::Node::Create("Gaming");
    view->gaming->SetLocalScale(eng::vec3(0));
    bool toolBar = false;
    view->ShowStory([&] { toolBar = true; });
    EXPECT_TRUE(toolBar);
    EXPECT_EQ(view->gaming->localScale(), eng::vec3(1));
}

// Fixed: a row counted as done by its mark's size, which is still pulsing when the rows are
// marked close together, so the last row could leave the step hanging.
TEST_F(Level1ViewTest, RowsMarkedCloseTogetherStillEndTheStep) {
    eng::Node* list = eng::Node::Create("ListImg");
    eng::Node* marks = eng::Node::Create("finish", list);
    for (int i = 0; i < 5; ++i) eng::Node::Create(std::to_string(i), marks)->SetLocalScale(eng::vec3(0));
    view->listImg = list;
    view->animShelf = eng::Node::Create("AnimShelf");
    for (int row = 0; row < 5; ++row) {
        view->StartRoutine(view->FindMedicine(row));
        Seconds(0.2f);
    }
    Seconds(1);
    EXPECT_EQ(Chimes(), 6) << "a chime a row, and one more when all five are done";
    EXPECT_FALSE(view->bSecMenu) << "the shelf is still on its way";
    Seconds(1);
    EXPECT_TRUE(view->bSecMenu) << "the shelf has gone and the medicine game is asked for";
    EXPECT_TRUE(framework::BlockLayer::blocks.empty()) << "nothing is left blocked";
}

// A finish story with no skeleton to set going tells its lines all the same.
TEST_F(Level1ViewTest, AFinishWithoutASkeletonStillTellsItsLines) {
    auto* finish = MakeStory<story::Level1::LevelFinishStory>("Finish", "None,Narrator,,Vo/end,\"The end.\",,,,\n");
    game.Frames(1);
    Asked();
    finish->StartStory();
    Seconds(0.5f);
    EXPECT_EQ(Asked(), std::vector<std::string>{"Vo/end"});
}

}  // namespace
