#pragma once
// Chapter 1, "The Sleepy Spell": Doctor Corvin's surgery, where the child helps him cure Tessa
// with the five tools of the first bar, in order: medicine, pacemaker, lamp, magic, acupuncture.
// The medicine tool first has the child read a prescription and fetch its medicines from the
// shelf into the bowl; the magic and acupuncture tools first play a line of the middle story.
// Each tool then opens its mini-game, which hands back with EndOfTool1 .. EndOfTool5; after the
// fifth the finish story plays and the chapter completes.
//
// bSecMenu is true between the end of a tool's preparation and the end of its mini-game, so a
// mini-game closed half-way opens again at a tap on its tool.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/tools/tool_complete_check.h"
#include "gameplay/views/squash_shake.h"
#include "story/chapter1/level1_stories.h"
#include "story/chapters/level_page_manager.h"

namespace story::Level1 {

// Its tools: medicine, pacemaker, lamp, magic, acupuncture.
class GameViewController final : public ChapterGameView {
public:
    using Done = std::function<void()>;
    static void Describe(eng::Type<GameViewController>& type);

    // Set in the scene.
    eng::Ref<eng::Node> gaming;  // the play area: the bowl, its dose slots, the bubbles
    eng::Ref<eng::ui::Graphic> mask;
    std::string bgMusic_Tool, bgMusic_FinishStory;  // may be empty: the music stays as it is
    eng::Ref<eng::Node> sceneTools;                 // its child "Medicine": one medicine a bottle
    bool bSecMenu = false;
    eng::Ref<eng::Node> parManager;  // child "plane": the prescription done
    eng::Ref<LevelMidStory> midStory;
    eng::Ref<eng::Node> listImg;  // the prescription
    std::vector<int> medicineNumArr = std::vector<int>(5, 0);
    eng::Ref<eng::Node> animShelf;  // child "bottle": the five bottle tools
    eng::Ref<eng::Node> medicinePanel;
    eng::Ref<eng::Node> listPanel;
    bool isOpenPrescription = false;
    eng::Ref<eng::Node> currentStage;
    int goodMusicIndex = 0;
    std::vector<std::string> goodfMusic{"Vo/f_nice",      "Vo/f_perfect",    "Vo/f_great",
                                        "Vo/f_beautiful", "Vo/f_goodchoice", "Vo/f_iloveit"};
    std::vector<bool> rowDone = std::vector<bool>(5, false);  // the prescription's rows done
    bool prescriptionDone = false;                            // all five: the step is ending
    gameplay::SquashShaker shaker{this};

    // The page asks for the opening story once the view has preloaded.
    void ShowStory(Done callBack) override;

    // The first bar's tools, by the names the UI layer wires.
    void OnToolMedicineClick(gameplay::UIToolCompleteCheck* check);
    void OnToolPacemakerClick(gameplay::UIToolCompleteCheck* check);
    void OnToolLampClick(gameplay::UIToolCompleteCheck* check);
    void OnToolMagicClick(gameplay::UIToolCompleteCheck* check);
    void OnToolAcupunctureClick(gameplay::UIToolCompleteCheck* check);

    // The mini-games' hand-backs.
    void EndOfTool1();
    void EndOfTool2();
    void EndOfTool3();
    void EndOfTool4();
    void EndOfTool5();
    // The middle story's.
    void ShowFirstBar();
    void FinishTool(int);
    void EndOfMagicStory();
    void EndOfMomStory();

    // Praise for the mini-games and the shelf (the chime is the base's PlayMagicLoop).
    void OnGoodfMusic();
    void OnGoodffMusic();

    // The prescription and the shelf.
    void PrescriptionInit();
    void OnClickPrescription();
    void ShowPrescription(int num);
    void HidePrescription();
    void ChangePrescriptiomScalse(int num, int x, int yao);
    eng::Routine FindMedicine(int num);
    void OnToolBottleHover(gameplay::CollisionTriggerTool* tool, int num);
    void OnToolBottle0Hover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottle1Hover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottle2Hover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottle3Hover(gameplay::CollisionTriggerTool* tool);
    void OnToolBottle4Hover(gameplay::CollisionTriggerTool* tool);

    void ShowArrow(gameplay::CollisionTriggerTool* tool);
    void HideArrow(gameplay::CollisionTriggerTool* tool);
    void Shake(eng::Node* target, Done callBack, float change, float duration);
    void ShowStage(eng::Node* stage, Done endCallBack, Done stayCallBack);

    void OnAllToolsDone() override;
    eng::Routine StartFinishStory() override;

private:
    GameUIController* UI() const;
    void OpenPopup(const std::string& name, gameplay::KGUIDrag* tool);
    void OpenPopup(const std::string& name, eng::Node* centre);
    void StartMedicineStep();
    void PointAtNeededBottle();
    // Enables or disables every bottle's drag.
    void SetBottlesDraggable(bool on);
    eng::Routine NextMidLine(bool first);
    eng::Routine PourBottle(eng::Ref<gameplay::CollisionTriggerTool> bottle, int num);
    eng::Routine ShowPouredMedicine(eng::Ref<eng::Node> medicine);
    eng::Routine ChangeStage(eng::Ref<eng::Node> stage, Done endCallBack, Done stayCallBack);
};

class LevelPageManager final : public ChapterPageManager<1, GameViewController, GameUIController> {};

}  // namespace story::Level1
