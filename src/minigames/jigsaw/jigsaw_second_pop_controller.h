#pragma once
// The jigsaw popup in its three variants, told apart by the popup object's name (the text before
// "Popup"): "JigsawBone", "JigsawBox" and "JigsawNecklace". The pieces stand solved, fly apart to
// the scatter points named like them, and the child drags each back onto its own slot while a
// counter shows how many are placed. Then the variant's ending runs:
// - JigsawBone: the pieces fade into the finished picture, a burst, and the popup closes;
// - JigsawBox: the puzzle is the lid of a music box, opened by a tap first; solved, the box shines
//   and taps lead on: the box plays its tune (the game's music quiet meanwhile), Tessa's figure
//   dances, a folded note comes out, and the note, tapped, flies off and the popup closes;
// - JigsawNecklace: Tessa cries over the finished necklace; the child wipes five tears and sets
//   five gems into the necklace, and the popup closes.
// When it has closed it reports to the page's game view by name: "OnJigsawBoneDone",
// "OnJigsawBoxDone" or "OnJigsawNecklaceDone", with the popup. Each tap counts once, in its turn.
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/event.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/popups/base_popup.h"
#include "gameplay/tools/collision_trigger_tool.h"

namespace eng {
class Armature;
}

namespace minigames {

class JigsawSecondPopController final : public framework::BasePopUp {
public:
    static void Describe(eng::Type<JigsawSecondPopController>& type);

    eng::Ref<eng::Node> topPartsPoints;     // the solved layout; child 0 ends the first hint
    eng::Ref<eng::Node> topParts;           // the pieces
    eng::Ref<eng::Node> bottomPartsPoints;  // one scatter point per piece, named like it
    eng::Ref<eng::ui::Image> maskLight;
    std::vector<eng::Ref<eng::ui::Image>> maskLights;
    int m_Count = 0;  // pieces placed
    eng::Ref<eng::Node> handTip;
    eng::Ref<eng::Node> handClickTip;
    std::vector<eng::Ref<eng::Node>> m_Childs;  // every piece, once they fly apart
    eng::Ref<eng::ui::Text> currentText, totalText;
    eng::Ref<eng::ui::Image> doneImage;
    eng::Event<> OnFinished;
    std::vector<eng::Ref<eng::Particles>> doneParticle;
    std::string crackSoundName = "UI/puzzle";
    std::string placeSoundName;
    bool finishShowDoneImage = true;
    eng::Event<> jigsawFinishedEvent;
    int partIndex = 0;
    int tearIndex = 0;
    int tear2Index = 0;
    eng::tween::Sequence m_HandTipQue;

    const std::string& variant() const { return variant_; }
    int total() const;

    void OnPartHover(gameplay::CollisionTriggerTool* tool);
    void ShowLight();
    void HideLight();
    void OnClickOpen();
    void OnCliclStart();
    void OnClisckTessa();
    void OnClickPaper();
    void OnClickLove();
    void OnClickTear(eng::Node* tear);
    void OnTearHover(gameplay::CollisionTriggerTool* gem);

    // The kit's hands: the dragging hand's loop, the tapping hand shown at a point.
    void ShowHandTip(eng::vec3 start, eng::vec3 end, float during);
    void HideHandTip();
    void ShowHandClickTip(eng::vec3 position);
    void HideHandClickTip();

    void OnStart() override;
    void OnShow() override;
    void OnDestroyed() override;

private:
    // Where the music box is: each of its taps is taken only in its turn.
    enum class BoxStep { Closed, Opening, Solved, Playing, Tessa, Paper, Note, Gone };

    eng::Routine Init();
    eng::Routine Place(eng::Ref<eng::Node> piece, eng::Ref<eng::Node> slot);
    eng::Routine Complete();
    eng::Routine OpenBox();
    eng::Routine PlayBox();
    eng::Routine SendNote(eng::Ref<eng::Node> note);
    eng::Routine SetGem(eng::Ref<gameplay::CollisionTriggerTool> gem, eng::Ref<eng::Node> place);
    void Sort();
    void Report();
    void ReportAndClose();
    eng::Node* Part(const std::string& path) const;
    eng::Armature* MusicBox() const;
    void ShowTapAt(const std::string& path);
    eng::Particles* Burst(int index) const;
    void BgMusicVolume(float volume);

    std::string variant_;
    BoxStep box_ = BoxStep::Closed;
    bool tearsReady_ = false;
    bool reported_ = false;
    bool musicMuted_ = false;
};

}  // namespace minigames
