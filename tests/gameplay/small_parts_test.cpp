// One child shown by index, or none.
#include "gameplay/tools/small_parts.h"

#include "tools_fixture.h"

namespace gameplaytest {

// Children are addressed from 0, and an index outside them hides every child yet is still kept in
// curIndex, as -1 and 3 show.
TEST_F(ToolsTest, SwitchChildShowsTheChildOfItsIndexOrNoneOutsideThem) {
    eng::Node* pen = eng::Node::Create("Pen");
    for (const char* colour : {"Red", "Blue", "Green"}) eng::Node::Create(colour, pen);
    auto* sw = pen->Add<gameplay::SwitchChild>();
    EXPECT_EQ(sw->curIndex, -1);
    // Joins the names of all active children, so two shown at once would fail as surely as none.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < pen->childCount(); ++i)
            if (pen->child(i)->activeItself()) s += pen->child(i)->name();
        return s;
    };
    // PenColor::red less one has to be 0, the place of the first child.
    for (auto [index, expect] : {std::pair{static_cast<int>(gameplay::ColorBottle::PenColor::red) - 1, "Red"},
                                 {2, "Green"},
                                 {-1, ""},
                                 {3, ""}}) {
        sw->ChangeChildActive(index);
        EXPECT_EQ(shown(), expect) << index;
        EXPECT_EQ(sw->curIndex, index);
    }
}

}  // namespace gameplaytest
