#pragma once
// The desktop's toast, template "NativeToast": a short message on a strip low on the screen,
// over everything, that fades in, stays a moment and fades out, touching nothing. With the
// heart it says thank you.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace platform::desktop {

class NativeToast final : public eng::Component {
public:
    static void Describe(eng::Type<NativeToast>& type);
    static constexpr float kFade = 0.25f, kStay = 2.0f;

    eng::Ref<eng::ui::UiGroup> group;
    eng::Ref<eng::ui::Text> text;
    eng::Ref<eng::Node> heart;  // shown for a thank-you

    // A new toast as a root of the running scene; nullptr when the template is missing.
    static NativeToast* Show(const std::string& message, bool withHeart = false);

private:
    eng::Routine Play();
};

}  // namespace platform::desktop
