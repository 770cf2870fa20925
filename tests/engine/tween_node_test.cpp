// Node helpers: moves, scales and rotations land exactly; shakes, jumps and punches come back.
#include <functional>
#include <string>

#include "tween_test_util.h"

using namespace eng;
using tween::Ease;
using tween::RotateMode;
using tween_test::TweenFixture;

using TweenNode = TweenFixture;

// Each node starts at (1, 2, 0), so a helper for one axis also shows that it leaves the others
// alone: MoveX to 0.3 must end at (0.3, 2, 0).
TEST_F(TweenNode, HelpersLandExactlyOnTheirProperty) {
    struct Case {
        const char* name;
        std::function<tween::Tween(Node*)> start;
        // Reads as vec3 for every property; the 2D anchor offsets are padded with z = 0 so that
        // one comparison serves all cases.
        std::function<vec3(Node*)> read;
        vec3 expected;
    };
    const Case cases[] = {
        {"Move", [](Node* n) { return tween::Move(n, vec3(0.3f, -0.7f, 0.1f), 0.4f); },
         [](Node* n) { return n->position(); }, vec3(0.3f, -0.7f, 0.1f)},
        {"MoveX keeps y", [](Node* n) { return tween::MoveX(n, 0.3f, 0.4f); }, [](Node* n) { return n->position(); },
         vec3(0.3f, 2, 0)},
        {"LocalMoveY keeps x", [](Node* n) { return tween::LocalMoveY(n, -0.7f, 0.4f); },
         [](Node* n) { return n->localPosition(); }, vec3(1, -0.7f, 0)},
        {"LocalMove", [](Node* n) { return tween::LocalMove(n, vec3(4, 5, 6), 0.4f); },
         [](Node* n) { return n->localPosition(); }, vec3(4, 5, 6)},
        {"Scale", [](Node* n) { return tween::Scale(n, 0.9f, 0.4f); }, [](Node* n) { return n->localScale(); },
         vec3(0.9f)},
        {"ScaleY", [](Node* n) { return tween::ScaleY(n, 1.3f, 0.4f); }, [](Node* n) { return n->localScale(); },
         vec3(1, 1.3f, 1)},
        {"AnchorPosX", [](Node* n) { return tween::AnchorPosX(n, 33.3f, 0.4f); },
         [](Node* n) { return vec3(n->anchorOffset(), 0); }, vec3(33.3f, 2, 0)},
        {"Jump", [](Node* n) { return tween::LocalJump(n, vec3(5, 0.25f, 0), 2, 3, 0.4f); },
         [](Node* n) { return n->localPosition(); }, vec3(5, 0.25f, 0)},
        {"AnchorJump", [](Node* n) { return tween::AnchorJump(n, vec2(-30, 7), 50, 1, 0.4f); },
         [](Node* n) { return vec3(n->anchorOffset(), 0); }, vec3(-30, 7, 0)},
    };
    for (const Case& c : cases) {
        Node* n = Node::Create(c.name);
        n->SetLocalPosition(vec3(1, 2, 0));
        // OutBack overshoots before it settles, so an exact landing cannot come from merely
        // stopping near the end. The 24 frames below are the full 0.4 s at 60 frames a second.
        c.start(n).Eased(Ease::OutBack);
        Frames(24);
        EXPECT_EQ(c.read(n), c.expected) << c.name;
    }
}

TEST_F(TweenNode, WorldMovesUnderARotatedParent) {
    Node* parent = Node::Create("parent");
    // The parent is shifted by 10 in x, so reaching world x 12 means a local x of 2.
    parent->SetLocalPosition(vec3(10, 0, 0));
    target->SetParent(parent, false);
    tween::MoveX(target, 12, 0.5f);
    // Each tween may write only its own axis. If one wrote back a whole position remembered from
    // its start, it would undo the other's progress.
    tween::MoveY(target, 3, 0.5f);  // both axes run at once
    Frames(30);
    EXPECT_NEAR(target->position().x, 12, 1e-5f);
    EXPECT_NEAR(target->position().y, 3, 1e-5f);
}

// Fast turns by the difference wrapped to the nearest way round, yet ends on the number it was
// given. From 350 to 10 it turns +20, passes 360 halfway and then reads 10, not 370. From 0 to 720
// the wrapped difference is 0, so it stands still until it lands on 720.
TEST_F(TweenNode, RotatesTheShortWayOrBeyondAFullTurn) {
    struct Case {
        float start, end;
        RotateMode mode;
        bool relative;
        float half;  // halfway, linear
        float final;
    };
    const Case cases[] = {
        {350, 10, RotateMode::Fast, false, 360, 10},     {10, 350, RotateMode::Fast, false, 0, 350},
        {0, 720, RotateMode::Fast, false, 0, 720},       {0, 720, RotateMode::Beyond, false, 360, 720},
        {90, -80, RotateMode::Fast, false, 5, -80},      {30, 720, RotateMode::Fast, true, 390, 750},
        {-170, 170, RotateMode::Fast, false, -180, 170},
    };
    for (const Case& c : cases) {
        target->SetLocalAngles(vec3(0, 0, c.start));
        // With ByAmount the given angle is added whole, even in Fast mode: 30 plus 720 passes 390
        // halfway and ends at 750.
        tween::LocalRotate(target, c.end, 0.5f, c.mode).Eased(Ease::Linear).ByAmount(c.relative);
        Frames(15);
        EXPECT_NEAR(target->localAngles().z, c.half, 1e-3f) << c.start << " to " << c.end;
        Frames(15);
        // Exact, because the last frame must store the requested angle itself and not the wrapped
        // one used on the way.
        EXPECT_EQ(target->localAngles().z, c.final) << c.start << " to " << c.end;
    }
    // World rotation under a turned parent, all three axes.
    Node* parent = Node::Create("parent");
    parent->SetLocalAngles(vec3(0, 0, 30));
    target->SetParent(parent, true);
    tween::Rotate(target, vec3(0, 0, 100), 0.5f);
    Frames(30);
    EXPECT_NEAR(target->angles().z, 100, 1e-4f);
    // The parent is turned by 30, so a world angle of 100 is a local angle of 70.
    EXPECT_NEAR(target->localAngles().z, 70, 1e-4f);
}

TEST_F(TweenNode, ShakesWithinItsStrengthAndComesBackExactly) {
    struct Case {
        const char* name;
        std::function<tween::Tween(Node*)> start;
        std::function<vec3(Node*)> read;
        vec3 strength;
    };
    const Case cases[] = {
        {"position", [](Node* n) { return tween::ShakePosition(n, 1, vec3(0.5f, 0.2f, 0)); },
         [](Node* n) { return n->localPosition(); }, vec3(0.5f, 0.2f, 0)},
        {"rotation", [](Node* n) { return tween::ShakeRotation(n, 1, 5); }, [](Node* n) { return n->localAngles(); },
         vec3(0, 0, 5)},
        {"anchored", [](Node* n) { return tween::ShakeAnchorPos(n, 1, vec2(20, 10)); },
         [](Node* n) { return vec3(n->anchorOffset(), 0); }, vec3(20, 10, 0)},
    };
    for (const Case& c : cases) {
        Node* n = Node::Create(c.name);
        n->rect();
        n->SetAnchorOffset(vec2(3, 4));
        // A rest pose away from zero shows that shakes are offsets from where the node was and
        // that they return there, not to the origin.
        n->SetLocalAngles(vec3(0, 0, 45));
        vec3 rest = c.read(n);
        c.start(n).Eased(Ease::Linear);
        vec3 widest(0);
        // Stops one frame short of the 60 that the shake lasts, so that every sample is taken
        // while it still runs; the last frame is checked on its own below.
        for (int i = 0; i < 59; ++i) {
            Frames(1);
            vec3 off = c.read(n) - rest;
            for (int k = 0; k < 3; ++k) {
                // An axis with strength 0 is held to the rounding slack alone, so a rotation shake
                // of 5 may turn z but must leave x and y still.
                EXPECT_LE(std::abs(off[k]), c.strength[k] + 1e-4f) << c.name << " axis " << k;
                widest[k] = std::max(widest[k], std::abs(off[k]));
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (c.strength[k] > 0) {
                // The lower bound catches a shake that hardly moves: with strength 0.5 it must get
                // further than 0.15 from rest at some point.
                EXPECT_GT(widest[k], c.strength[k] * 0.3f) << c.name << " axis " << k;
            }
        }
        Frames(1);
        EXPECT_EQ(c.read(n), rest) << c.name;
    }
}

TEST_F(TweenNode, ShakesFollowTheDecorationSeed) {
    auto path = [](uint64_t seed) {
        // Every call gets a fresh world, seeded before the shake is made, so the two runs with
        // seed 3 share no random state. Node::Create takes no world, so this one has to exist
        // first.
        World w;
        w.Seed(seed);
        Node* n = Node::Create("n");
        tween::ShakePosition(n, 0.5f, 1);
        std::vector<float> xs;
        // 20 frames of a shake that lasts 30, so the samples are compared while it is still
        // moving.
        for (int i = 0; i < 20; ++i) {
            w.Frame();
            xs.push_back(n->localPosition().x);
        }
        return xs;
    };
    // Compared exactly: the same seed has to repeat the path bit for bit.
    EXPECT_EQ(path(3), path(3));
    EXPECT_NE(path(3), path(4));
}

TEST_F(TweenNode, JumpsAndPunches) {
    // Two jumps of height 2 from (0,0) to (4,0), linear: at a quarter the first arc is at its top.
    tween::LocalJump(target, vec3(4, 0, 0), 2, 2, 1).Eased(Ease::Linear);
    // Each jump takes half of the one second, 30 frames, so frame 15 is the middle of the first
    // arc and x has covered a quarter of 4.
    Frames(15);
    EXPECT_NEAR(target->localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(target->localPosition().y, 2, 1e-4f);
    Frames(15);
    // Frame 30 is the touchdown between the two jumps, where the height is back at 0.
    EXPECT_NEAR(target->localPosition().y, 0, 1e-4f);
    Frames(30);
    EXPECT_EQ(target->localPosition(), vec3(4, 0, 0));

    target->SetLocalScale(vec3(1));
    tween::PunchScale(target, vec3(0.5f), 1, 4, 0.5f);
    Frames(7);  // the first swing goes towards the punch
    EXPECT_GT(target->localScale().x, 1.3f);
    Frames(15);  // the second comes back past the start, damped by the elasticity
    EXPECT_LT(target->localScale().x, 1);
    EXPECT_GT(target->localScale().x, 0.8f);  // undamped it would reach 0.69
    // 7 + 15 + 38 makes the full 60 frames, after which the scale must be exactly what it was
    // before the punch.
    Frames(38);
    EXPECT_EQ(target->localScale(), vec3(1));
}
