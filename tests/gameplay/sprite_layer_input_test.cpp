// Layer input over world colliders: which messages a touch sends, to whom, and when the UI or a
// scene change keeps it from the world.
#include "gameplay/input/sprite_layer_input.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "touch_fixture.h"

namespace gameplaytest {

using gameplay::SpriteLayerInputManager;
using Log = std::vector<std::string>;

// Writes "node:Message" for every message of the layer input it hears, and keeps the records.
class TouchLog final : public eng::Component {
public:
    // Ties each message name to its method. The names must match those the manager sends, or the
    // message never reaches the log.
    static void Describe(eng::Type<TouchLog>& type) {
        type.Handler("OnDown", &TouchLog::OnDown)
            .Handler("OnMove", &TouchLog::OnMove)
            .Handler("OnUp", &TouchLog::OnUp)
            .Handler("OnClick", &TouchLog::OnClick)
            .Handler("OnClickNone", &TouchLog::OnClickNone);
    }
    void OnDown(SpriteLayerInputManager::TouchEvent* e) { Put("OnDown", e); }
    void OnMove(SpriteLayerInputManager::TouchEvent* e) { Put("OnMove", e); }
    void OnUp(SpriteLayerInputManager::TouchEvent* e) { Put("OnUp", e); }
    void OnClick(SpriteLayerInputManager::TouchEvent* e) { Put("OnClick", e); }
    void OnClickNone(SpriteLayerInputManager::TouchEvent* e) { Put("OnClickNone", e); }

    // Both point into the fixture and are set by Listen. Put uses them unchecked, so they must be
    // set before the first message arrives.
    Log* log = nullptr;
    std::vector<SpriteLayerInputManager::TouchEvent*>* records = nullptr;

private:
    // Every call adds to records, but a repeated move adds no line to the log. Tests that count
    // moves therefore use records, and tests of order use log.
    void Put(const char* what, SpriteLayerInputManager::TouchEvent* e) {
        records->push_back(e);
        // Moves come every frame: one line for each receiver of a run of them.
        std::string line = name() + ":" + what;
        if (line.ends_with(":OnMove")) {
            // Walks back only through the unbroken run of moves at the end. After A:OnMove,
            // B:OnMove another A:OnMove is dropped, but once any other message has come between,
            // the next move is written again.
            for (auto it = log->rbegin(); it != log->rend() && it->ends_with(":OnMove"); ++it)
                if (*it == line) return;
        }
        log->push_back(line);
    }
};

class LayerInputTest : public TouchTest {
protected:
    // TouchLog is registered before Listen adds the first one. A and B stand at x -1 and 1,
    // leaving a gap at 0 that the tests use as empty ground.
    LayerInputTest() {
        eng::TypeRegistry::Instance().Add<TouchLog>("TouchLog");
        manager = eng::Node::Create("Input")->Add<SpriteLayerInputManager>();
        a = Listen(Sprite("A", {-1, 0}));
        b = Listen(Sprite("B", {1, 0}));
        Frames();
    }
    // Hands the node back so that a new node can be wrapped in place, as a sprite or as the
    // message receiver.
    eng::Node* Listen(eng::Node* n) {
        auto* l = n->Add<TouchLog>();
        l->log = &log;
        l->records = &records;
        return n;
    }
    SpriteLayerInputManager* manager = nullptr;
    eng::Node *a = nullptr, *b = nullptr;
    Log log;
    // These are only counted or compared by address, since the manager lets go of its record after
    // the release.
    std::vector<SpriteLayerInputManager::TouchEvent*> records;
};

TEST_F(LayerInputTest, ATapOnAnObjectSendsItEveryMessageWithOneRecord) {
    Touch({-1, 0}, {-0.9f, 0.1f});
    // The click comes before the up, and the short move on the way does not spoil the tap.
    EXPECT_EQ(log, (Log{"A:OnDown", "A:OnMove", "A:OnClick", "A:OnUp"}));
    for (auto* r : records) EXPECT_EQ(r, records.front());
    EXPECT_FALSE(manager->m_event);  // cleared after the release
    EXPECT_FALSE(manager->m_isTouchDown);
}

TEST_F(LayerInputTest, TheRecordFollowsThePointer) {
    Down({-1, 0});
    Frames();
    MoveTo({-0.8f, 0.3f});
    Frames();
    // The same record serves the whole touch, so this pointer still holds for the checks after the
    // next move.
    auto* e = manager->m_event.get();
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->pressPosition.x, -1, 1e-5f);
    EXPECT_NEAR(e->position.x, -0.8f, 1e-5f);
    EXPECT_NEAR(e->detal.y, 0.3f, 1e-5f);
    EXPECT_EQ(e->pressObject.get(), a);
    EXPECT_EQ(e->pointerOnObject.get(), a);
    // Leaving A empties pointerOnObject, while pressObject stays A until the touch ends.
    MoveTo({0, 0});  // between the two
    Frames();
    EXPECT_FALSE(e->pointerOnObject);
    EXPECT_EQ(e->pressObject.get(), a);
}

TEST_F(LayerInputTest, PressOnOneReleaseOnAnotherGivesBothTheUpAndNobodyAClick) {
    Touch({-1, 0}, {1, 0});
    // The object under the finger hears the up first, then the one that was pressed. Moves
    // likewise go to whatever is under the finger at the time.
    EXPECT_EQ(log, (Log{"A:OnDown", "A:OnMove", "B:OnMove", "B:OnUp", "A:OnUp"}));
}

TEST_F(LayerInputTest, ATapOnNothingGoesOnlyToTheReceiver) {
    Touch({0, 2}, {0, 2});
    EXPECT_TRUE(log.empty());

    manager->messageReceiver = Listen(eng::Node::Create("Map"));
    Touch({0, 2}, {0.1f, 2});
    // A press on nothing sends no OnDown even to the receiver, which hears of the touch only from
    // its first move.
    EXPECT_EQ(log, (Log{"Map:OnMove", "Map:OnClickNone", "Map:OnUp"}));
    log.clear();
    Touch({-1, 0}, {-1, 0});  // the receiver takes the object's messages too
    // A listens to the same log, so the absence of its lines shows that the receiver gets the
    // messages in its place.
    EXPECT_EQ(log, (Log{"Map:OnDown", "Map:OnMove", "Map:OnClick", "Map:OnUp"}));
}

TEST_F(LayerInputTest, LongOrFarTouchesAreNoTaps) {
    struct Case {
        const char* what;
        vec2 from, to;
        float seconds, moveValid, noneMoveValid;
        std::string tap;  // the tap message expected, or empty
    };
    // The time limit lies between 0.4 and 0.6 s. For distance, -1.4 to -0.6 is 0.8, over the 0.5
    // allowed, and -1.2 to -0.9 is 0.3, within it. A limit of 10000 takes distance out of the
    // case.
    const Case cases[] = {
        {"quick on A", {-1, 0}, {-1, 0}, 0.4f, 10000, 10000, "Map:OnClick"},
        {"held 0.6 s on A", {-1, 0}, {-1, 0}, 0.6f, 10000, 10000, ""},
        {"moved past clickMoveValid", {-1.4f, 0}, {-0.6f, 0}, 0.1f, 0.5f, 10000, ""},
        {"within clickMoveValid", {-1.2f, 0}, {-0.9f, 0}, 0.1f, 0.5f, 10000, "Map:OnClick"},
        {"on nothing, held", {0, 2}, {0, 2}, 0.6f, 10000, 10000, ""},
        {"on nothing, moved far", {0, 2}, {0, 3}, 0.1f, 10000, 0.5f, ""},
        {"on nothing, quick", {0, 2}, {0, 2.2f}, 0.1f, 10000, 0.5f, "Map:OnClickNone"},
    };
    manager->messageReceiver = Listen(eng::Node::Create("Map"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->clickMoveValid = c.moveValid;
        manager->clickNoneMoveValid = c.noneMoveValid;
        log.clear();
        Touch(c.from, c.to, c.seconds);
        int taps = 0;
        // The search also matches OnClickNone, so a tap of the wrong kind would be counted too.
        for (auto& line : log) taps += line.find("OnClick") != std::string::npos;
        EXPECT_EQ(taps, c.tap.empty() ? 0 : 1);
        if (!c.tap.empty()) {
            EXPECT_NE(std::find(log.begin(), log.end(), c.tap), log.end());
        }
        // The up comes last whether or not the touch was a tap.
        EXPECT_EQ(log.back(), "Map:OnUp");
    }
}

TEST_F(LayerInputTest, OnlyTheLayersOfTheMaskAreSearched) {
    b->SetLayer(5);
    manager->layerMask = eng::LayerMask::Layer(5);
    Touch({-1, 0}, {-1, 0});
    // Only this second touch may leave lines, because A was not moved to layer 5.
    Touch({1, 0}, {1, 0});
    EXPECT_EQ(log, (Log{"B:OnDown", "B:OnMove", "B:OnClick", "B:OnUp"}));
}

TEST_F(LayerInputTest, TheUiAndSceneChangesKeepTouchesFromTheWorld) {
    // The button at canvas x -100 covers A at world x -1, a hundred canvas units to one world
    // unit.
    Button({-100, 0});  // over A, in canvas units
    Touch({-1, 0}, {-1, 0});
    EXPECT_TRUE(log.empty());

    manager->isCheckOnKGUI = false;
    Touch({-1, 0}, {-1, 0});
    EXPECT_EQ(log, (Log{"A:OnDown", "A:OnMove", "A:OnClick", "A:OnUp"}));

    manager->isCheckOnKGUI = true;
    // There is no button over B, so the flag alone must hold this touch back.
    gameplay::InputUtil::isOnUI = true;
    log.clear();
    Touch({1, 0}, {1, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(LayerInputTest, ATouchBegunOnTheWorldGoesOnOverTheUiOnlyWhenAsked) {
    Button({0, 0});
    Down({1, 0});
    Frames();
    MoveTo({0, 0});
    Frames();
    Up({0, 0});
    Frames();
    // By default the touch that began on B still ends with B's up, though it is let go over the
    // button.
    EXPECT_EQ(log, (Log{"B:OnDown", "B:OnMove", "B:OnUp"}));

    manager->isCheckMoveOnKGUI = false;
    Down({1, 0});
    Frames();
    // Counted in records, because the log folds repeated moves and would not show whether they had
    // stopped.
    size_t sent = records.size();
    MoveTo({0, 0});
    Frames(3);
    EXPECT_EQ(records.size(), sent);  // nothing while over the button
    MoveTo({1, 0});
    Frames();
    // One frame back off the button gives exactly one move, so those held back are not sent late.
    EXPECT_EQ(records.size(), sent + 1);
    Up({1, 0});
    Frames();
    EXPECT_EQ(log.back(), "B:OnUp");
}

TEST_F(LayerInputTest, NothingIsRoutedWhileTwoFingersAreDown) {
    Down({-1, 0});
    Frames();
    // The second finger lands on B, yet B hears neither its press nor its release, as the last
    // check shows.
    Down({1, 0}, 1);
    Frames();
    size_t sent = records.size();
    MoveTo({-0.8f, 0});
    Frames(3);
    EXPECT_EQ(records.size(), sent);
    Up({1, 0}, 1);
    Frames();
    EXPECT_EQ(records.size(), sent + 1);  // the move goes on with one finger
    EXPECT_EQ(log, (Log{"A:OnDown", "A:OnMove"}));
}

}  // namespace gameplaytest
