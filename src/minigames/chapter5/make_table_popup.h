#pragma once
// Chapter 5's dinner table laid, the fifth tool's mini-game. The child drags five pieces of
// tableware, in any order, onto their places, one of them Ondine's; each glides, turns and
// settles, and after the fifth the chapter gets EndOfTools5 1.2 s later. A voice greets the
// child, praises some of the pieces and says so when one is dropped away from its place.
#include <string>
#include <vector>

#include "minigames/kit/kit.h"

namespace minigames {

class MakeTablePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeTablePopup>& type);

    Ref<Node> bottom;  // the panel of the five pieces
    int tablewareCount = 5;
    std::vector<std::string> playSounds{"Vo/111-1", "Vo/111-1-1"};
    bool isWrong = false;  // from a drag's start until a piece reaches its place

    void OnStartTool();
    void OnEndTool();
    void OnToolTableware(CollisionTriggerTool* tool);

protected:
    Routine FirstStep() override;

private:
    Routine Settle(Ref<CollisionTriggerTool> piece);
    bool laid_ = false;  // the last piece has settled: the finish runs once
};

}  // namespace minigames
