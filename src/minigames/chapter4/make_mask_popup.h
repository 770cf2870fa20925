#pragma once
// Chapter 4's second mini-game: a face mask for Ondine. The child puts four ingredients into
// the pot (two poured, two from bottles), stirs with the coral, pours the mixture into a shell,
// loads the brush and brushes the mask onto her face; picks the mask's pattern from a page of
// fifteen; wipes it off with the towel; picks an eye mask from a second page and taps it away.
// Then the chapter hears back (EndOfTool2) 1.1 s later. The patterns stay in the popup.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeMaskPopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeMaskPopup>& type);

    Ref<Node> bg;                   // "Pot", "shell" and "Ondine"
    Ref<Node> bottom;               // "CoralTool", "BrushTool", "TowelTool"
    Ref<eng::Armature> animOndine;  // slots "mask1", "Eye_mask_1", "eyeshadow"
    std::vector<Ref<Node>> maskMaterias;
    Ref<eng::ui::Button> eyemaskBtn;
    int maskMaterialCount = 4;
    vec3 aimpos{0, 70, 0};
    vec3 aimrota{0, 0, 45};
    vec3 shellpos{-188, -300, 0};
    bool canPlay = true;

    void OnToolMaskMaterialHover(CollisionTriggerTool* tool);
    void OnToolBottleHover(CollisionTriggerTool* tool);
    void OnToolCoralHover(CollisionTriggerTool* tool);
    void OnToolPotHover(CollisionTriggerTool* tool);
    void OnToolBrushHover(CollisionTriggerTool* tool);
    void OnChangeMask(Node* icon);
    void OnClickFinish();
    void OnStartTower(CollisionTriggerTool* towel);
    void OnEndTower(CollisionTriggerTool* towel);
    void OnToolTowelHover(CollisionTriggerTool* tool);
    void OnChangeEyemask(Node* icon);
    void OnClickEyemask();
    void ShowShell();
    void ShowTipsOfMaterials();
    void ShowTowel();

protected:
    Routine FirstStep() override;

private:
    Node* Part(const char* name) const { return Need(bg.get(), name); }
    eng::RigSlot* Slot(const char* name) const;
    void Arrive(CollisionTriggerTool* tool);
    void Rub(float alphaPerSecond);
    void IngredientIn();
    Routine Pour(Ref<CollisionTriggerTool> tool);
    Routine Bottle(Ref<CollisionTriggerTool> tool);
    Routine Stir(Ref<CollisionTriggerTool> coral);
    Routine PourIntoShell(Ref<CollisionTriggerTool> pot, bool quiet);
    Routine LoadBrush(Ref<CollisionTriggerTool> brush);
    Routine Brushed(Ref<CollisionTriggerTool> brush);
    Routine Wiped(Ref<CollisionTriggerTool> towel);
    Routine Choose(Node* icon, const char* slot, int particle);
    Routine EyeMaskOff();
    bool brushLoaded_ = false;  // the brush has taken its mask from the shell
    bool brushed_ = false;      // the mask is on
    bool wiped_ = false;        // and off again
};

}  // namespace minigames
