/*
 * Gives each test a world with one root canvas and turns points measured from the canvas centre
 * into pointer input. Down, MoveTo and Up hand the input over, and running world frames lets the
 * controls react; HitAt asks the router directly. Recorders attached with Record all write to the
 * fixture's one log, so it keeps the order of events across nodes.
 */
#pragma once
// A world with a root canvas on a 768 x 1024 view, so screen pixels, design pixels and UI
// units are all the same, the canvas centre at screen (384, 512).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/register.h"

namespace uitest {

using namespace eng;
using namespace eng::ui;

// Writes every pointer event it hears as "name:Kind".
class Recorder : public Component,
                 public PressHandler,
                 public ReleaseHandler,
                 public TapHandler,
                 public PointerInHandler,
                 public PointerOutHandler,
                 public DragBeginHandler,
                 public DragMoveHandler,
                 public DragEndHandler {
public:
    static void Describe(Type<Recorder>&) {}
    // Not owned, and it has to be set before the first event because Put writes through it
    // unchecked; Record does so.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    // Marks the pointer as dragging within the press itself, after "Down" has been logged.
    bool dragAtPress = false;
    // An empty tag falls back to name(), so an untagged recorder on "Box" logs "Box:Down".
    void Put(const char* kind) { log->push_back((tag.empty() ? name() : tag) + ":" + kind); }
    void OnPress(PointerData& d) override {
        Put("Down");
        if (dragAtPress) d.dragging = true;
    }
    void OnRelease(PointerData&) override { Put("Up"); }
    void OnTap(PointerData&) override { Put("Click"); }
    void OnPointerIn(PointerData&) override { Put("Enter"); }
    void OnPointerOut(PointerData&) override { Put("Exit"); }
    void OnDragBegin(PointerData&) override { Put("BeginDrag"); }
    void OnDragMove(PointerData&) override { Put("Drag"); }
    void OnDragEnd(PointerData&) override { Put("EndDrag"); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        RegisterUiTypes();
        // TopLeft and HitAt use 384 and 512, the halves of this size, so the three must change
        // together.
        input.screen().size = {768, 1024};
        canvasNode = Node::Create("Canvas");
        canvas = canvasNode->Add<Canvas>();
    }

    // Without a parent the image goes directly under the canvas. Later siblings are drawn in front
    // of earlier ones, so the order of calls decides which image a touch meets.
    Image* MakeImage(const std::string& name, vec2 pos, vec2 size, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent ? parent : canvasNode);
        n->SetSizeOffset(size);
        n->SetAnchorOffset(pos);
        return n->Add<Image>();
    }
    Recorder* Record(Node* n, std::string tag = {}) {
        auto r = n->Add<Recorder>();
        r->log = &log;
        r->tag = std::move(tag);
        return r;
    }
    // Screen points in canvas units from the centre, y up (the host speaks top-left pixels).
    static vec2 TopLeft(vec2 p) { return {384 + p.x, 512 - p.y}; }
    void Down(vec2 p, int finger = 0) { input.PointerDown(finger, TopLeft(p)); }
    void MoveTo(vec2 p, int finger = 0) { input.PointerMove(finger, TopLeft(p)); }
    void Up(vec2 p, int finger = 0) { input.PointerUp(finger, TopLeft(p)); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    // The frame between press and release keeps them from arriving in the same frame.
    void Tap(vec2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }
    // The router counts y from the bottom, so y is added here and subtracted in TopLeft: the point
    // (0, 100) is y 612 here and y 412 there. The result is null where nothing is hit.
    Node* HitAt(vec2 p) { return PointerRouter::Of(world).Hit(vec2(384 + p.x, 512 + p.y)).node.get(); }

    World world;
    // Members are initialised in the order they are declared, so this has to stay below world.
    Input& input = Input::Of(world);
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace uitest
