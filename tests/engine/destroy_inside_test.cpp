// Destroying a node at once from inside its own tween callback or pointer event leaves the
// dispatch safe (run under the sanitizers, a use after free fails these tests).
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "ui_fixture.h"

namespace uitest {

namespace {

// Destroys its own node at once in the handler named by `when`.
class SelfDestroyer : public Component,
                      public PressHandler,
                      public ReleaseHandler,
                      public TapHandler,
                      public DragBeginHandler,
                      public DragMoveHandler,
                      public DragEndHandler {
public:
    static void Describe(Type<SelfDestroyer>&) {}
    std::string when;
    int* heard = nullptr;
    void Hear(const char* kind, PointerData&) {
        ++*heard;
        if (when == kind) DestroyNow(node());
    }
    void OnPress(PointerData& d) override {
        d.dragging = true;
        Hear("Down", d);
    }
    void OnRelease(PointerData& d) override { Hear("Up", d); }
    void OnTap(PointerData& d) override { Hear("Click", d); }
    void OnDragBegin(PointerData& d) override { Hear("BeginDrag", d); }
    void OnDragMove(PointerData& d) override { Hear("Drag", d); }
    void OnDragEnd(PointerData& d) override { Hear("EndDrag", d); }
};

}  // namespace

using DestroyInside = UiTest;

TEST_F(DestroyInside, PointerEvents) {
    TypeRegistry::Instance().Add<SelfDestroyer>("SelfDestroyer");
    for (const char* when : {"Down", "Drag", "Up", "Click", "EndDrag"}) {
        int heard = 0;
        Node* n = MakeImage(when, {0, 0}, {200, 200})->node();
        auto* d = n->Add<SelfDestroyer>();
        d->when = when;
        d->heard = &heard;
        n->Add<SelfDestroyer>()->heard = &heard;  // a second handler on the same node
        Ref<Node> ref = n;
        Down({0, 0});
        Frame();
        MoveTo({40, 0});
        Frame();
        Up({40, 0});
        Frame(2);
        EXPECT_FALSE(ref) << when;
        EXPECT_GT(heard, 0) << when;
    }
}

TEST_F(DestroyInside, TweenCallbacks) {
    for (const char* when : {"update", "step", "complete"}) {
        Node* n = Node::Create(when);
        Ref<Node> ref = n;
        auto t = tween::LocalMoveX(n, 5, 0.2f);
        std::string w = when;
        if (w == "update") t.Stepped([n] { DestroyNow(n); });
        if (w == "step") t.Repeat(2, tween::RepeatMode::FromStart).PassDone([n] { DestroyNow(n); });
        if (w == "complete") t.Done([n] { DestroyNow(n); });
        Frame(40);
        EXPECT_FALSE(ref) << when;
        EXPECT_FALSE(t.active()) << when;
    }
}

}  // namespace uitest
