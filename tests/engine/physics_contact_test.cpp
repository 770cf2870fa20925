// Physics steps: push-out from walls, and contact messages paired enter with exit.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/register.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// Shared by every ContactLog in every world, in the order the messages arrive. The tests compare
// it whole, so a change of delivery order fails them too.
std::vector<std::string> g_log;

// Writes "listener-node: Message other-node" for every contact message.
class ContactLog : public Component {
public:
    // Binds the engine's message names to the handlers. The log shows the handler's word, so
    // OnOverlapBegin appears as TriggerEnter and OnContactBegin as CollisionEnter.
    static void Describe(Type<ContactLog>& type) {
        type.Handler("OnOverlapBegin", &ContactLog::TriggerEnter)
            .Handler("OnOverlapStay", &ContactLog::TriggerStay)
            .Handler("OnOverlapEnd", &ContactLog::TriggerExit)
            .Handler("OnContactBegin", &ContactLog::CollisionEnter)
            .Handler("OnContactEnd", &ContactLog::CollisionExit);
    }
    void TriggerEnter(Collider* other) { Note("TriggerEnter", other); }
    // Counts instead of logging, because the number of stays depends on how many physics steps the
    // frames hold. With destroyOtherOnStay set, the other node is destroyed inside the handler,
    // while the step is still delivering messages.
    void TriggerStay(Collider* other) {
        ++stays;
        if (other && destroyOtherOnStay) DestroyNow(other->node());
    }
    void TriggerExit(Collider* other) { Note("TriggerExit", other); }
    void CollisionEnter(Collider* other) { Note("CollisionEnter", other); }
    void CollisionExit(Collider* other) { Note("CollisionExit", other); }
    int stays = 0;
    bool destroyOtherOnStay = false;

private:
    void Note(const char* what, Collider* other) {
        g_log.push_back(node()->name() + ": " + what + " " + (other ? other->node()->name() : "null"));
    }
};

// Gives each test its own world and an empty log. Wall makes a collider without a Body and Figure
// makes one with a Body, which is the difference that decides whether a pair reports contact.
class PhysicsContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        // The registry outlives the fixture, which is built anew for each test, so a static flag
        // keeps ContactLog from being added twice.
        static bool registered = false;
        if (!registered) TypeRegistry::Instance().Add<ContactLog>("ContactLog");
        registered = true;
        g_log.clear();
    }
    // Enough frames for at least one physics step.
    void Step(int frames = 2) {
        for (int i = 0; i < frames; ++i) world.Frame();
    }
    // Size is the full width and height: {1, 10} at the origin covers x -0.5 to 0.5 and y -5 to 5.
    Node* Wall(const char* name, vec2 at, vec2 size, bool trigger = false) {
        Node* n = Node::Create(name);
        n->SetLocalPosition({at, 0});
        auto* box = n->Add<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        n->Add<ContactLog>();
        return n;
    }
    // With radius 0.5, a figure touching the left side of a wall that starts at x -0.5 has its
    // centre at x -1, the value the push-out tests look for.
    Node* Figure(const char* name, vec2 at, bool pushOut = false) {
        Node* n = Node::Create(name);
        n->SetLocalPosition({at, 0});
        n->Add<CircleCollider>()->radius = 0.5f;
        n->Add<Body>()->pushOut = pushOut;
        n->Add<ContactLog>();
        return n;
    }
    World world;
};

}  // namespace

TEST_F(PhysicsContactTest, PushOutKeepsAFigureOutOfWalls) {
    Wall("wall", {0, 0}, {1, 10});
    Node* figure = Figure("figure", {-2, 0}, true);
    // Lets physics see the figure at x -2 first, so that the later moves start from a known place
    // on the left.
    Step();

    // The circle's right edge is at -0.7 + 0.5 = -0.2, which is 0.3 past the wall's side at -0.5.
    // The push goes along x only, so y stays 3.
    figure->SetPosition({-0.7f, 3, 0});  // overlapping the wall by 0.3
    Step();
    EXPECT_NEAR(figure->position().x, -1, 1e-3f);
    EXPECT_NEAR(figure->position().y, 3, 1e-3f);

    // A jump right through the wall within one frame is stopped at the wall.
    figure->SetPosition({3, 3, 0});
    // At x 3 the circle spans 2.5 to 3.5 and does not touch the wall. Only a sweep of the path
    // from x -1 can notice the crossing, so an overlap test at the end position would not be
    // enough.
    Step();
    EXPECT_NEAR(figure->position().x, -1, 1e-3f);

    // A new parent is a placement: no sweep from the old local position.
    Node* holder = Node::Create("holder");
    holder->SetLocalPosition({-5, 0, 0});
    figure->SetParent(holder, false);
    figure->SetLocalPosition({8, 3, 0});  // world x 3, right of the wall
    Step();
    EXPECT_NEAR(figure->position().x, 3, 1e-3f);
    // Leaving the parent is a placement as well. The next move goes from the right side to x -0.8,
    // and a sweep from there would have stopped the figure at x 1 instead of -1.
    figure->SetParent(nullptr);

    // Moving along the wall while pressed against it slides.
    figure->SetPosition({-0.8f, 1, 0});
    Step();
    EXPECT_NEAR(figure->position().x, -1, 1e-3f);
    EXPECT_NEAR(figure->position().y, 1, 1e-3f);
}

TEST_F(PhysicsContactTest, PushOutWorksForEveryPairOfShapes) {
    struct Case {
        const char* what;
        bool boxFigure;
        // Gives the bare wall node its collider, and its turn where the case needs one.
        std::function<void(Node*)> wall;
        vec2 start;
        float expectedMove;  // the depth of the overlap
    };
    const std::vector<Case> cases = {
        {"circle from box",
         false,
         [](Node* n) {
             // Half width 1 plus radius 0.5 means contact at a distance of 1.5. Starting at 1.3
             // leaves an overlap of 0.2.
             n->Add<BoxCollider>()->size = {2, 2};
         },
         {1.3f, 0},
         0.2f},
        {"circle from circle", false, [](Node* n) { n->Add<CircleCollider>()->radius = 1; }, {0, 1.2f}, 0.3f},
        {"box from turned box",
         true,
         [](Node* n) {
             // Turned by 90 degrees, the 4 by 2 box is only 2 wide along x, so the depth is 1 +
             // 0.5 - 1.3 = 0.2. If the turn were ignored, the overlap along x would be 1.2.
             n->SetLocalAngles({0, 0, 90});
             n->Add<BoxCollider>()->size = {4, 2};
         },
         {1.3f, 0},
         0.2f},
        {"box from circle", true, [](Node* n) { n->Add<CircleCollider>()->radius = 1; }, {1.4f, 0}, 0.1f},
        {"circle from triangle",
         false,
         [](Node* n) {
             // The bottom edge lies at y -1 and the circle's top at -1.4 + 0.5 = -0.9, so the
             // shortest way out is 0.1 straight down.
             n->Add<PolygonCollider>()->points = {{-1, -1}, {1, -1}, {0, 1}};
         },
         {0, -1.4f},
         0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the nodes, so that they belong to it and no wall of an earlier case can push
        // the figure.
        World fresh;
        Node* wall = Node::Create("wall");
        c.wall(wall);
        Node* figure = Node::Create("figure");
        figure->SetLocalPosition({c.start, 0});
        // Both figures reach 0.5 from their centre along the axes, so the expected depths are
        // worked out the same way for either shape.
        if (c.boxFigure)
            figure->Add<BoxCollider>()->size = {1, 1};
        else
            figure->Add<CircleCollider>()->radius = 0.5f;
        figure->Add<Body>()->pushOut = true;
        for (int i = 0; i < 2; ++i) fresh.Frame();
        vec2 moved = vec2(figure->position()) - c.start;
        // The length checks how far the figure went, and the dot product below checks the
        // direction. A push of the right length through the wall would pass the first and fail the
        // second.
        EXPECT_NEAR(glm::length(moved), c.expectedMove, 1e-3f);
        EXPECT_GT(glm::dot(moved, c.start), 0);  // straight out, away from the wall's middle
        // Asks for the shapes after the push, so they show the corrected position. The figure must
        // end up fully out, with nothing left for another step to resolve.
        auto mine = figure->Get<Collider>()->WorldShape();
        auto theirs = wall->Get<Collider>()->WorldShape();
        EXPECT_FALSE(Overlaps(*mine, *theirs));
    }
}

// Each figure overlaps its wall by 0.3 and lacks one condition: free does not ask for push-out,
// fixed has a static body, and ghost meets a trigger. The exact float comparison shows that the
// positions are not touched at all.
TEST_F(PhysicsContactTest, PushOutOnlyForKinematicBodiesThatAskAndSolidWalls) {
    Wall("wall", {0, 0}, {1, 10});
    Wall("mist", {0, 20}, {1, 10}, true);
    Node* free = Figure("free", {-0.7f, 0}, false);
    Node* fixed = Figure("fixed", {-0.7f, 5}, true);
    fixed->Get<Body>()->bodyType = BodyType::Static;
    Node* ghost = Figure("ghost", {-0.7f, 20}, true);
    Step();
    EXPECT_FLOAT_EQ(free->position().x, -0.7f);
    EXPECT_FLOAT_EQ(fixed->position().x, -0.7f);
    EXPECT_FLOAT_EQ(ghost->position().x, -0.7f);
}

TEST_F(PhysicsContactTest, TriggerEnterStayExitReachBothSides) {
    Wall("zone", {0, 0}, {2, 2}, true);
    Node* figure = Figure("figure", {-5, 0});
    Step();
    EXPECT_TRUE(g_log.empty());

    figure->SetPosition({0, 0, 0});
    Step();
    // The order inside the pair counts as well: the zone hears about the figure before the figure
    // hears about the zone.
    EXPECT_EQ(g_log, (std::vector<std::string>{"zone: TriggerEnter figure", "figure: TriggerEnter zone"}));
    // Six more frames must bring the total to at least three stays, while the log keeps its two
    // lines because enter is not repeated as long as the pair overlaps.
    Step(6);
    EXPECT_GE(figure->Get<ContactLog>()->stays, 3);
    EXPECT_EQ(g_log.size(), 2u);

    figure->SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"zone: TriggerEnter figure", "figure: TriggerEnter zone",
                                               "zone: TriggerExit figure", "figure: TriggerExit zone"}));
}

TEST_F(PhysicsContactTest, SolidPairsCollideAndStaticPairsStaySilent) {
    Wall("a", {0, 0}, {2, 2});
    Wall("b", {1, 0}, {2, 2});  // overlaps a, but neither has a body
    Node* figure = Figure("figure", {0, 3});
    Step();
    EXPECT_TRUE(g_log.empty());
    // The circle's bottom is at 0.7, below the top of a at 1. The nearest corner of b is (0, 1),
    // about 0.54 away and so beyond the radius of 0.5, which leaves a as the only contact.
    figure->SetPosition({-0.5f, 1.2f, 0});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a: CollisionEnter figure", "figure: CollisionEnter a"}));
}

TEST_F(PhysicsContactTest, ContactsComeInColliderCreationOrder) {
    // The names are out of alphabetical order and the zones share one place, so neither name nor
    // distance can produce the expected order by chance.
    Wall("c", {0, 0}, {2, 2}, true);
    Wall("a", {0, 0}, {2, 2}, true);
    Wall("b", {0, 0}, {2, 2}, true);
    Node* figure = Figure("figure", {0, 0});
    Step();
    std::vector<std::string> mine;
    // Finding the prefix at position 0 keeps the lines where the figure is the listener and drops
    // those where it is the other node.
    for (auto& line : g_log)
        if (line.rfind("figure:", 0) == 0) mine.push_back(line);
    EXPECT_EQ(mine,
              (std::vector<std::string>{"figure: TriggerEnter c", "figure: TriggerEnter a", "figure: TriggerEnter b"}));
    (void)figure;
}

// Each way of leaving sends the exit at once, and only once.
TEST_F(PhysicsContactTest, ExitIsSentWhenAColliderGoesAway) {
    struct Case {
        const char* what;
        std::function<void(Node* zone, Node* figure)> leave;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"zone collider disabled",
         [](Node* z, Node*) { z->Get<BoxCollider>()->SetEnabled(false); },
         {"zone: TriggerExit figure", "figure: TriggerExit zone"}},
        {"figure collider disabled",
         [](Node*, Node* f) { f->Get<CircleCollider>()->SetEnabled(false); },
         {"zone: TriggerExit figure", "figure: TriggerExit zone"}},
        // An inactive node hears nothing; the other side still hears the exit.
        {"figure deactivated", [](Node*, Node* f) { f->Activate(false); }, {"zone: TriggerExit figure"}},
        {"zone destroyed now",
         [](Node* z, Node*) { DestroyNow(z); },
         {"zone: TriggerExit figure", "figure: TriggerExit zone"}},
        {"figure collider destroyed",
         [](Node*, Node* f) { DestroyNow(f->Get<CircleCollider>()); },
         {"zone: TriggerExit figure", "figure: TriggerExit zone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        // SetUp clears the log once per test, not once per case, so each case has to start it
        // afresh.
        g_log.clear();
        Node* zone = Wall("zone", {0, 0}, {2, 2}, true);
        Node* figure = Figure("figure", {0, 0});
        for (int i = 0; i < 2; ++i) fresh.Frame();
        ASSERT_EQ(g_log.size(), 2u);
        g_log.clear();
        // No frame runs between this call and the first comparison, so the exit has to be sent
        // from within the call. The frames after it would reveal a second exit sent by the next
        // step.
        c.leave(zone, figure);
        EXPECT_EQ(g_log, c.expected);
        for (int i = 0; i < 4; ++i) fresh.Frame();
        EXPECT_EQ(g_log, c.expected);
        EXPECT_EQ(PhysicsWorld::Of(fresh).contactCount(), 0u);
    }
}

TEST_F(PhysicsContactTest, DestroyFromAHandlerDuringTheStep) {
    Node* zone = Wall("zone", {0, 0}, {2, 2}, true);
    Wall("other", {0, 0}, {2, 2}, true);
    Node* figure = Figure("figure", {0, 0});
    Step();
    // Set only after the enter messages are in, so the handler destroys nodes that are already in
    // contact. The step has to cope with pairs vanishing while it goes through them.
    figure->Get<ContactLog>()->destroyOtherOnStay = true;
    Step();
    // The first stay destroys the zone, the second the other one: both leave with an exit.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "figure: TriggerExit zone"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "figure: TriggerExit other"), 1);
    // Both pairs must be forgotten, not just reported, or later steps would still hold contacts
    // with destroyed colliders.
    EXPECT_EQ(PhysicsWorld::Of(world).contactCount(), 0u);
    (void)zone;
}
