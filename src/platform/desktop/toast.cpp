/*
 * Shows a message by copying a template, filling in its parts and leaving the copy to run by
 * itself. Show starts Play, which fades the copy in and out and then destroys its node, so callers
 * have nothing to clean up. The pointer they get is therefore good for only about 2.5 s: 0.25 + 2
 * + 0.25.
 */
#include "platform/desktop/toast.h"

#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/ui/tweens.h"

namespace platform::desktop {

void NativeToast::Describe(eng::Type<NativeToast>& type) {
    type.Field("group", &NativeToast::group).Field("text", &NativeToast::text).Field("heart", &NativeToast::heart);
}

NativeToast* NativeToast::Show(const std::string& message, bool withHeart) {
    eng::Runtime* runtime = eng::Runtime::Current();
    // Without a running scene or the template the message goes to the log instead, and callers may
    // ignore the nullptr.
    if (!runtime || !runtime->files().HasTemplate("NativeToast")) {
        eng::LogWarning("no toast to show '{}' on", message);
        return nullptr;
    }
    eng::Node* copy = eng::MakeFromTemplate("NativeToast");
    NativeToast* toast = copy ? copy->Get<NativeToast>() : nullptr;
    if (!toast) return nullptr;
    if (toast->text) toast->text->text = message;
    if (toast->heart) toast->heart->Activate(withHeart);
    eng::Trace("text", message);
    toast->StartRoutine(toast->Play());
    return toast;
}

eng::Routine NativeToast::Play() {
    // On real time: a toast shows also while an advert holds the game.
    if (group) {
        // Starts from clear, whatever alpha the template was saved with.
        group->alpha = 0;
        auto in = eng::tween::Fade(group.get(), 1, kFade).RealTime();
        co_await in;
    }
    // Outside the test for the group: a toast without one skips both fades but still stays its
    // time and is removed.
    co_await eng::WaitRealtime(kStay);
    if (group) {
        auto out = eng::tween::Fade(group.get(), 0, kFade).RealTime();
        co_await out;
    }
    eng::Destroy(node());
}

}  // namespace platform::desktop
