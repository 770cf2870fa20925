// Code for the content check to scan. "Vo/unheard" in a comment is no sound path,
/* nor is "UI/gone" in this one. */
#include "UI/header.h"

void Intro(int n, char quote = '"') {
    Play("UI/tap");
    Play("Magic/magic" + std::to_string(n));  // the start of a name the code builds
    Play(fmt::format("Vo/intro-{}", n));
    Play(R"(UI/tap)");
    int thousand = 1'000;
}
