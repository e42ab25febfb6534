#pragma once

#include "platform/ScreenCopy.h"
#include "scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BitmapFont;
class Texture;

enum class TextAlignment { Left, Center, Right };

// Text drawn with a bitmap font (BMFont text format). A font or page picture that cannot load leaves the
// label empty (size 0, nothing drawn); the font says so once in the log.
class Label : public Node {
public:
    // A character as laid out: quad in node space, source in the page picture's pixels as it is held now
    // (origin top-left).
    struct PlacedGlyph {
        uint32_t code = 0;
        Rect quad;
        Rect source;
        int page = 0;
    };

    // lineWidth 0: lines break only at line breaks; otherwise they also wrap at blanks to fit the width.
    static RefPtr<Label> create(const std::string& text, const std::string& fntName, float lineWidth = 0,
                                TextAlignment alignment = TextAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntName, float lineWidth,
                        TextAlignment alignment);

    // UTF-8.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    // Lines are aligned inside the label's width: the line width when set, else the widest line.
    void setAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment getAlignment() const { return alignment_; }
    void setLineWidth(float width);
    [[nodiscard]] float getLineWidth() const { return lineWidth_; }

    [[nodiscard]] const std::vector<PlacedGlyph>& getGlyphs() const { return glyphs_; }
    [[nodiscard]] size_t getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "Label"; }
    [[nodiscard]] std::optional<std::string> dumpText() const override { return text_; }

private:
    using Line = std::vector<uint32_t>;
    void layout();
    [[nodiscard]] std::vector<Line> breakLines(const std::vector<uint32_t>& codes) const;
    // Appends the lines of one paragraph wrapped to the line width.
    void wrapParagraph(const Line& paragraph, std::vector<Line>& lines) const;
    [[nodiscard]] float measure(const Line& line) const;

    std::string text_;
    float lineWidth_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    RefPtr<BitmapFont> font_;
    std::vector<RefPtr<Texture>> pages_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<std::unique_ptr<ScreenCopy>> glyphCopies_;
    size_t lineCount_ = 0;
};

} // namespace engine
