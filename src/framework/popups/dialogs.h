#pragma once
// The small modal dialogs: a question on a card over a dimmed screen, a tick and a cross. Each
// opens and closes itself on a fixed timeline and answers once, 1.3 s after the tap, when the
// screen is clear again:
//
//   if (auto* dialog = ConfirmPopUpController::CreateAlert())
//       dialog->Show("Reset all progress?", [](bool yes) { if (yes) ...; });
//
// The templates hold a root with the controller, the dimming mask, the card (`container`), its
// text and the buttons bound to OnClickYES and OnClickNO. A dialog is made closed; nothing shows
// until Show. It is never reused: it destroys itself once it has answered.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace framework {

// The timeline the three dialogs share.
class YesNoDialog : public eng::Component {
public:
    static void Describe(eng::Type<YesNoDialog>& type);

    eng::Ref<eng::ui::Graphic> mask;  // only its alpha moves
    eng::Ref<eng::Node> container;    // only its scale moves
    eng::Ref<eng::ui::Text> txtInfo;
    eng::Event<bool> OnCallBack;  // true for yes
    bool m_result = false;

    // An empty info keeps the template's own text.
    void Show(const std::string& info, std::function<void(bool)> callBack);
    void OnClickYES();
    void OnClickNO();
    // Closes without a tap (the buttons call it); a dialog closes once.
    void Close();

    void OnWake() override;

protected:
    // The controller on a new copy of the template under "/Canvas"; nullptr when there is none.
    template <class T>
    static T* CreateFrom(const std::string& templateName) {
        return static_cast<T*>(CreateDialog(templateName, [](eng::Node* n) -> YesNoDialog* { return n->Get<T>(); }));
    }

private:
    static YesNoDialog* CreateDialog(const std::string& templateName, YesNoDialog* (*find)(eng::Node*));
    void Answer(bool yes);
    void Finish();
    bool m_closing = false;
};

// A dialog class with a static `instance` of its own: the one that woke last, empty as soon as
// any dialog of the class is destroyed.
template <class Self>
class DialogOf : public YesNoDialog {
public:
    static inline eng::Ref<Self> instance;
    void OnWake() override {
        YesNoDialog::OnWake();
        instance = static_cast<Self*>(this);
    }
    void OnDestroyed() override { instance.reset(); }
};

// The yes/no dialog the whole game shares (template "ConfirmPopUp").
class ConfirmPopUpController final : public DialogOf<ConfirmPopUpController> {
public:
    static void Describe(eng::Type<ConfirmPopUpController>& type) { type.Base<YesNoDialog>(); }
    static ConfirmPopUpController* CreateAlert() { return CreateFrom<ConfirmPopUpController>("ConfirmPopUp"); }
    static ConfirmPopUpController* CreateRestart() { return CreateFrom<ConfirmPopUpController>("RestartPopUp"); }
};

// A message with an answer (template "AlertPopUp").
class AlertPopUpController final : public DialogOf<AlertPopUpController> {
public:
    static void Describe(eng::Type<AlertPopUpController>& type) { type.Base<YesNoDialog>(); }
    static AlertPopUpController* Create() { return CreateFrom<AlertPopUpController>("AlertPopUp"); }
};

// Praise with stars; a tap anywhere counts as yes (template "CongratulationPopUp").
class CongratulationPopUpController final : public DialogOf<CongratulationPopUpController> {
public:
    static void Describe(eng::Type<CongratulationPopUpController>& type) {
        type.Base<YesNoDialog>().Handler("OnClickScreen", &CongratulationPopUpController::OnClickScreen);
    }
    static CongratulationPopUpController* Create() {
        return CreateFrom<CongratulationPopUpController>("CongratulationPopUp");
    }
    void OnClickScreen() { OnClickYES(); }
};

}  // namespace framework
