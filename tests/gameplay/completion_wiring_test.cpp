// The drawing and foam tools below the chapter's UI layer tell the view when they are complete,
// by name and with the completing component; the group foam tools are left to their scenes.
#include <array>

#include "chapter_fixture.h"
#include "gameplay/paint/foam_tools.h"
#include "gameplay/paint/scribble_tools.h"

namespace gameplaytest {

using namespace gameplay;

// Beside the view on its object: writes down which completion reached it, and from what.
class CompletionEar final : public eng::Component {
public:
    static constexpr std::array<const char*, 5> kMessages = {"OnPenLineComplete", "OnSoapComplete", "OnShowerComplete",
                                                             "OnClothComplete", "OnBothComplete"};
    static void Describe(eng::Type<CompletionEar>& type) {
        type.Handler(kMessages[0], &CompletionEar::Heard<0>)
            .Handler(kMessages[1], &CompletionEar::Heard<1>)
            .Handler(kMessages[2], &CompletionEar::Heard<2>)
            .Handler(kMessages[3], &CompletionEar::Heard<3>)
            .Handler(kMessages[4], &CompletionEar::Heard<4>);
    }
    Log* log = nullptr;
    template <int I>
    void Heard(eng::Component* from) {
        const char* kind = dynamic_cast<FoamCleanTool*>(from)       ? "rinse"
                           : dynamic_cast<FoamTool*>(from)          ? "foam"
                           : dynamic_cast<ScribbleCleanTool*>(from) ? "clean"
                           : dynamic_cast<ScribbleTool*>(from)      ? "scribble"
                                                                    : "?";
        log->push_back(std::string(kMessages[I]) + " " + kind);
    }
};

// One tool of each kind that reports, the two group tools, one tool with two completing
// components, and a foam tool whose completion nobody receives.
const char* kTools = R"(
      - {name: PenLineTool, KGUIDrag: {}, ScribbleTool: {}}
      - {name: SoapTool, KGUIDrag: {}, FoamTool: {}}
      - {name: ShowerTool, KGUIDrag: {}, FoamCleanTool: {}}
      - {name: ClothTool, KGUIDrag: {}, ScribbleCleanTool: {}}
      - {name: LatherTool, KGUIDrag: {}, FoamGroupTool: {}}
      - {name: RinseTool, KGUIDrag: {}, FoamCleanGroupTool: {}}
      - {name: BothTool, KGUIDrag: {}, FoamTool: {}, ScribbleTool: {}}
      - name: QuietTool
        KGUIDrag: {}
        FoamTool: {checkData: traces/spot, foamPrefab: Bubble, foamAddContainer: ./Foam}
        children: [{name: Foam}]
)";

class CompletionWiringTest : public ChapterTest {
protected:
    CompletionWiringTest() {
        if (!eng::TypeRegistry::Instance().Find("CompletionEar"))
            eng::TypeRegistry::Instance().Add<CompletionEar>("CompletionEar");
        game.WriteData("templates/Bubble.yaml", "name: Bubble\n");
        game.WriteData("traces/spot.yaml", "gridSize: [30, 30]\ncheckPoints:\n  - [0, 0]\n");
        StartChapter("", "BaseGameUIController: {}", kTools);
        Find("GameView")->Add<CompletionEar>()->log = &log;
    }
    template <class T>
    T* Tool(const std::string& name) {
        return Find("Canvas/" + name)->Get<T>();
    }
};

TEST_F(CompletionWiringTest, EachCompletingToolReachesTheViewByItsNameWithItsComponent) {
    struct Case {
        std::function<void()> complete;
        std::string heard;
    };
    std::vector<Case> cases = {
        {[&] { Tool<ScribbleTool>("PenLineTool")->OnCheckComplete.Invoke(); }, "OnPenLineComplete scribble"},
        {[&] { Tool<FoamTool>("SoapTool")->onAddComplete.Invoke(); }, "OnSoapComplete foam"},
        {[&] { Tool<FoamCleanTool>("ShowerTool")->onCleanComplete.Invoke(); }, "OnShowerComplete rinse"},
        {[&] { Tool<ScribbleCleanTool>("ClothTool")->OnCheckComplete.Invoke(); }, "OnClothComplete clean"},
    };
    for (auto& c : cases) {
        log.clear();
        c.complete();
        EXPECT_EQ(log, (Log{c.heard}));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CompletionWiringTest, ATwoFoldToolReportsEachCompletionOnceAndGroupToolsNone) {
    Tool<FoamTool>("BothTool")->onAddComplete.Invoke();
    Tool<ScribbleTool>("BothTool")->OnCheckComplete.Invoke();
    EXPECT_EQ(log, (Log{"OnBothComplete foam", "OnBothComplete scribble"}));

    log.clear();
    Tool<FoamGroupTool>("LatherTool")->onAddComplete.Invoke();
    Tool<FoamCleanGroupTool>("RinseTool")->onCleanComplete.Invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(errors.empty()) << errors.front();  // nothing was sent, so nothing was missed
}

TEST_F(CompletionWiringTest, ACompletionNobodyReceivesIsReportedAndTheToolStaysComplete) {
    auto* quiet = Tool<FoamTool>("QuietTool");
    quiet->AddFoam(Find("Canvas/QuietTool/Foam")->position());  // the one point: covered
    EXPECT_TRUE(quiet->isComplete());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnQuietComplete"), std::string::npos) << errors[0];
    quiet->AddFoam(Find("Canvas/QuietTool/Foam")->position());
    EXPECT_TRUE(quiet->isComplete());
    EXPECT_EQ(errors.size(), 1u);  // complete once: not raised again
}

}  // namespace gameplaytest
