#pragma once
// UTF-8 text wrapped in its rectangle, with a few rich tags: <color=#rrggbb[aa]>, <size=n>
// and <b>, <i> (accepted and drawn plain). Unknown tags stay as written.
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace eng::ui {

class Text : public Graphic {
public:
    static void Describe(Type<Text>& type);

    std::string text;
    std::shared_ptr<Font> font;  // none: Font::Default()
    int fontSize = 14;
    float lineSpacing = 1;
    Alignment alignment = Alignment::TopLeft;
    bool richText = true;
    bool wrap = true;        // break lines at the rectangle's width
    bool keepInside = true;  // drop the lines that do not fit the rectangle's height

    const Texture* mainTexture() const override;
    void PopulateMesh(VertexHelper& mesh) override;
    vec2 preferredSize() const override;
    // Lines of the text as laid out in the present rectangle.
    int lineCount() const;

    struct Char {
        uint32_t codepoint;
        Color color;
        int size;
    };
    struct Line {
        std::vector<Char> chars;
        float width = 0, height = 0, ascender = 0;
    };
    // Lays the text out in a given width (negative: unbounded).
    std::vector<Line> Layout(float width) const;

private:
    Font* GetFont() const;
    std::vector<Char> Parse() const;
    mutable std::shared_ptr<Font> default_;
};

}  // namespace eng::ui
