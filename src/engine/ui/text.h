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
    // What the mesh depends on; an unchanged text reuses the mesh of the last frame.
    struct MeshKey {
        std::string text;
        uint64_t font = 0;
        int fontSize = 0, atlasHeight = 0;
        float lineSpacing = 0;
        Alignment alignment{};
        bool richText = false, wrap = false, keepInside = false;
        Rect rect;
        Color color;
        friend bool operator==(const MeshKey&, const MeshKey&) = default;
    };
    Font* GetFont() const;
    std::vector<Char> Parse() const;
    void BuildGlyphs(Font* f, VertexHelper& mesh) const;
    mutable std::shared_ptr<Font> default_;
    std::optional<MeshKey> cachedKey_;
    VertexHelper cachedMesh_;
};

}  // namespace eng::ui
