#pragma once
// Chapter 4's fifth mini-game: jewellery. On a copy of Ondine the child picks a necklace from a
// page of fifteen and confirms, then earrings and confirms; the two are copied onto Ondine in
// the scene and the chapter hears back (EndOfTool5) 1.1 s later.
#include "minigames/kit/kit.h"

namespace minigames {

class MakeNecklacePopup final : public MakePopup {
public:
    static void Describe(eng::Type<MakeNecklacePopup>& type);

    Ref<eng::Armature> animOndine;  // slots "necklace1" and "earrings1"

    void OnChangeNecklace(Node* icon);
    void OnChangeEarring(Node* icon);
    void OnClickFinish();
    void ChangeOndine();

protected:
    Routine FirstStep() override;

private:
    void Choose(Node* icon, const char* slot, int particle);
};

}  // namespace minigames
