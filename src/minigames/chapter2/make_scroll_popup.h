#pragma once
// Chapter 2's first mini-game: Corvin's old scroll, open on his table, has a magic circle on it.
// The child drags the magic pen round the circle; the pen's ink shows where it passes, and once
// most of the circle is traced it shines, the pen leaves and the popup hands back to the chapter
// (EndOfFirst) 1.2 s after it has gone. Closed half-way, it points the chapter's tapping hand back
// at the scroll tool.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeScrollPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeScrollPopup>& type);

    Ref<Node> bottom;  // the tool panel: it slides in with the pen
    Ref<Node> pen;     // the magic pen: its drag, its scribble tool, its particles and rig
    Ref<Node> bg;      // the scroll: "circlePaint" to trace, "scroll/lightCircle" once traced
    bool canPlay = true;

    void OnStartPen();
    void OnEndPen();
    void OnHoverPen();
    void OnCompletePaint(Node* t);
    void OnClose() override;

protected:
    Routine FirstStep() override;

private:
    Routine Traced(Ref<Node> t);
};

}  // namespace minigames
