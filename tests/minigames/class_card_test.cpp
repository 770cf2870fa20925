// Chapter 3's class card with no chapter running: its picks, its stickers (eight at most, the
// ninth restyling the first, one thrown away leaving at once) and its finish button, which shows
// once each kind has been picked; the calls to the chapter do nothing.
#include "minigames/chapter3/make_class_popup.h"

#include "../framework/popup_fixture.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/register.h"
#include "minigames/register.h"
#include "story/register.h"

using namespace minigames;

namespace {

constexpr const char* kCard = R"(
name: MakeClassPopup
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
Graphic: {color: "#00000000"}
MakeClassPopup: {mask: ., container: Stage, bottom: Stage/bottom, bin: Stage/Bin, stickerTemplate: TestSticker, finishBtn: Stage/Finish, colParents: Stage/Places, animCurr: Stage/Card}
children:
  - name: Stage
    rect: {size: [768, 1024]}
    children:
      - {name: Card, Armature: {rig: rigs/card.yaml}}
      - name: Places
        children:
          - {name: Roof, Image: {color: "#00000000"}, BoxCollider: {size: [100, 100]}}
      - name: bottom
        Image: {}
        children:
          - {name: Class}
          - {name: stickers}
      - {name: Bin, at: [300, 0], BoxCollider: {size: [100, 100]}}
      - {name: Finish, active: false}
  - name: Pages
    children:
      - name: color
        children: [{name: Icon_4}]
      - name: lace
        children: [{name: Icon_2}]
      - name: sticker
        children: [{name: Icon_1}, {name: Icon_2}, {name: Icon_3}]
)";

constexpr const char* kSticker = R"(
name: TestSticker
rect: {size: [100, 100]}
Graphic: {}
KGUIDrag: {}
CollisionTriggerTool: {}
children:
  - {name: Rig, Armature: {rig: rigs/sticker.yaml}}
)";

class ClassCardTest : public popuptest::PopupFixture {
protected:
    ClassCardTest()
        : PopupFixture({{"MakeClassPopup", kCard},
                        {"TestSticker", kSticker},
                        {"BlockLayer2", "name: BlockLayer2\nBlockLayer: {}\n"},
                        {"rigs/sticker.yaml",
                         "bones:\n  - {name: root}\nanimations:\n  - {name: 2work, duration: 0.5}\n"
                         "  - {name: 1standby, duration: 1}\n"},
                        {"rigs/card.yaml",
                         "bones:\n  - {name: root}\nanimations:\n  - {name: 3lace_choose, duration: 0.5}\n"
                         "  - {name: 1standby, duration: 1}\n"}}) {
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        RegisterMinigameTypes();
        eng::Node::Create("[AudioManager]")->Add<framework::AudioManager>();
        card = framework::BasePopUp::Show<MakeClassPopup>("MakeClassPopup");
        Until([&] { return card && card->node()->Find("Stage/bottom/stickers") != nullptr; });
        stickers = card->node()->Find("Stage/bottom/stickers");
    }
    void Pick(const std::string& page, int n) {
        card->OnChangeIcon(card->node()->Find("Pages/" + page + "/Icon_" + std::to_string(n)));
    }
    // Which stickers were styled since the last call.
    std::vector<int> Styled() {
        std::vector<int> out;
        for (int i = 0; i < stickers->childCount(); ++i) {
            auto* rig = stickers->child(i)->FindBelow<eng::Armature>();
            if (rig->currentIndex() >= 0) out.push_back(i);
            rig->Stop();
        }
        return out;
    }
    MakeClassPopup* card = nullptr;
    eng::Node* stickers = nullptr;
};

TEST_F(ClassCardTest, EightStickersAtMostAndOneThrownAwayGoesAtOnce) {
    for (int i = 0; i < 8; ++i) Pick("sticker", 1 + i % 3);
    EXPECT_EQ(stickers->childCount(), 8);
    Styled();
    Pick("sticker", 2);  // the ninth restyles the first
    EXPECT_EQ(Styled(), std::vector<int>{0});
    EXPECT_EQ(stickers->childCount(), 8);

    // Fixed: the sticker in the bin stayed among the placed ones while it shrank.
    eng::Ref<eng::Node> thrown(stickers->child(7));
    auto* tool = thrown->Get<gameplay::CollisionTriggerTool>();
    ASSERT_EQ(tool->colliders.size(), 1u) << "the bin is its one target";
    tool->m_currentCollider = tool->colliders[0];  // it has reached the bin
    card->OnToolStickerHover(tool);
    Seconds(0.02f);
    EXPECT_EQ(card->stickersCount, 7);
    EXPECT_EQ(stickers->childCount(), 7);
    Pick("sticker", 3);
    ASSERT_EQ(stickers->childCount(), 8);
    EXPECT_EQ(Styled(), std::vector<int>{7}) << "the new sticker is the one styled";
    Seconds(0.7f);
    EXPECT_FALSE(thrown);
}

TEST_F(ClassCardTest, TheFinishShowsOnceEachKindIsPickedAndHandsNothingToAChapterThatIsNotRunning) {
    Node* finish = card->node()->Find("Stage/Finish");
    Pick("color", 4);
    Pick("sticker", 1);
    EXPECT_FALSE(finish->activeItself());
    Pick("lace", 2);
    EXPECT_TRUE(finish->activeItself());
    EXPECT_TRUE(card->bcolor && card->bcase && card->bsticker);
    card->OnclickFinish();
    Until([&] { return !card; });  // it closes; the hand-back finds no chapter and does nothing
}

}  // namespace
