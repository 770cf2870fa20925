#pragma once
// Chapter 3's class card. The child builds a school house on the card from coloured shapes: a
// shape dragged over its silhouette shows a dark preview there, and let go it fills it and flies
// back, ready for its next silhouette. With every silhouette filled, an icon bar of three pages
// comes: a paper colour, a lace and stickers (at most 8 on the card; later picks restyle them in
// turn; a sticker dragged to the bin goes). Once each kind has been picked, the finish button
// shows; it ends the popup and hands back to the chapter (EndOfTool2) 1.2 s later.
#include <string>

#include "minigames/kit/kit.h"

namespace minigames {

class MakeClassPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeClassPopup>& type);

    std::vector<Ref<Node>> imgs;  // a tab mark per page
    Ref<eng::Armature> animCurr;  // the card: slots "paper1" and "border1"
    Ref<CollisionTriggerTool> curTool;
    Ref<eng::Collider> curCol;  // the silhouette under preview
    vec3 startPos{0};
    Ref<Node> colParents;         // every image at or under it is a silhouette
    std::string stickerTemplate;  // the template of a placed sticker
    Ref<Node> bin;                // where a sticker dragged to goes
    Ref<Node> bottom;             // the work panel: "Class" (the shapes) and "stickers"
    bool bsticker = false, bcolor = false, bcase = false;
    int stickersCount = 0;

    void OnStartClassTool(CollisionTriggerTool* tool);
    void OnToolClassHover(CollisionTriggerTool* tool);
    void OnToolClassHoverOut(CollisionTriggerTool* tool);
    void OnEndClassTool(CollisionTriggerTool* tool);
    void OnClickBigIcon(int num);
    void OnChangeIcon(Node* icon);
    void OnToolStickerHover(CollisionTriggerTool* sticker);
    void OnclickFinish();
    void ShowBar() override;
    bool FinishedPlan() const;

protected:
    Routine FirstStep() override;

private:
    std::vector<eng::ui::Image*> Silhouettes() const;
    Routine ChanggeColor();
    Routine Drop(Ref<CollisionTriggerTool> piece, Ref<eng::Collider> place);
    Routine ThrowAway(Ref<CollisionTriggerTool> sticker);
    void Burst(int index, Node* at);
    bool clearing_ = false;  // the preview-clearing routine runs
};

}  // namespace minigames
