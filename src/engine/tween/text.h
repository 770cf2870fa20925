#pragma once
// Typed text: a line that appears character by character, rich-text tags included.
// Tags are <b>, <i>, <u>, <s>, <color=...>, <size=...>, <material=...> and their closings; any
// other '<' is a plain character. Characters are UTF-8 code points; tags count for nothing.
#include <string>
#include <string_view>

#include "engine/tween/tween.h"

namespace eng::tween {

// How many characters a reader sees in the text.
int VisibleLength(std::string_view text);
// The first `count` visible characters with every tag they need, open tags closed at the end.
std::string TypedPrefix(std::string_view text, int count);

// Types `text` over the duration: the setter gets each new prefix, from "" to the whole text.
// Linear by default (typing at an even pace), unlike other tweens.
Tween Text(Object* target, std::string text, float duration, std::function<void(const std::string&)> set);

}  // namespace eng::tween
