// Destroying a node at once from inside its own tween callback or pointer event leaves the
// dispatch safe (run under the sanitizers, a use after free fails these tests).
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "ui_fixture.h"

namespace uitest {

namespace {

// Destroys its own node at once in the handler named by `when`.
class SelfDestroyer : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
public:
    static void Describe(Type<SelfDestroyer>&) {}
    std::string when;
    int* heard = nullptr;
    void Hear(const char* kind, PointerEventData&) {
        ++*heard;
        if (when == kind) DestroyImmediate(node());
    }
    void OnPointerDown(PointerEventData& d) override {
        d.dragging = true;
        Hear("Down", d);
    }
    void OnPointerUp(PointerEventData& d) override { Hear("Up", d); }
    void OnPointerClick(PointerEventData& d) override { Hear("Click", d); }
    void OnBeginDrag(PointerEventData& d) override { Hear("BeginDrag", d); }
    void OnDrag(PointerEventData& d) override { Hear("Drag", d); }
    void OnEndDrag(PointerEventData& d) override { Hear("EndDrag", d); }
};

}  // namespace

using DestroyInside = UiTest;

TEST_F(DestroyInside, PointerEvents) {
    TypeRegistry::Instance().Add<SelfDestroyer>("SelfDestroyer");
    for (const char* when : {"Down", "Drag", "Up", "Click", "EndDrag"}) {
        int heard = 0;
        Node* n = MakeImage(when, {0, 0}, {200, 200})->node();
        auto* d = n->AddComponent<SelfDestroyer>();
        d->when = when;
        d->heard = &heard;
        n->AddComponent<SelfDestroyer>()->heard = &heard;  // a second handler on the same node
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
        if (w == "update") t.OnUpdate([n] { DestroyImmediate(n); });
        if (w == "step") t.SetLoops(2, tween::LoopType::Restart).OnStepComplete([n] { DestroyImmediate(n); });
        if (w == "complete") t.OnComplete([n] { DestroyImmediate(n); });
        Frame(40);
        EXPECT_FALSE(ref) << when;
        EXPECT_FALSE(t.active()) << when;
    }
}

}  // namespace uitest
