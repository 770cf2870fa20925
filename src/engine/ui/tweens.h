#pragma once
// Tweens of the UI's own properties: a graphic's colour and alpha, an image's fill, a group's
// alpha and a text typed out letter by letter.
#include <string>

#include "engine/tween/property.h"
#include "engine/tween/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng::tween {

inline Tween Fade(ui::Graphic* g, float alpha, float seconds) {
    return FadeAlpha(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, alpha, seconds);
}

inline Tween Colour(ui::Graphic* g, Color end, float seconds) {
    return ColorTo(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, seconds);
}

inline Tween FillPart(ui::Image* image, float end, float seconds) {
    return Fill(
        image, [image] { return image->fillPart; }, [image](float v) { image->fillPart = v; }, end, seconds);
}

inline Tween Fade(ui::UiGroup* group, float alpha, float seconds) {
    return To<float>(
        group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha, seconds);
}

// Types the rich text out over the seconds; tags never show half written.
inline Tween Type(ui::Text* text, std::string full, float seconds) {
    return Text(text, std::move(full), seconds, [text](const std::string& shown) { text->text = shown; });
}

}  // namespace eng::tween
