#pragma once

#include "GlyphCell.h"

#include <memory>
#include <optional>
#include <string>

namespace fonts {

// Renders characters of one TrueType face at one pixel size as white glyphs with a soft dark outline.
class GlyphRenderer {
public:
    // Empty when FreeType cannot open the face.
    static std::unique_ptr<GlyphRenderer> open(const std::string& fontPath, int pixelSize);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // Empty when the face has no glyph for the codepoint.
    [[nodiscard]] std::optional<GlyphCell> render(std::uint32_t codepoint) const;
    [[nodiscard]] int kerning(std::uint32_t left, std::uint32_t right) const;
    [[nodiscard]] int lineHeight() const;
    // Distance from the top of a line to the baseline.
    [[nodiscard]] int base() const;
    [[nodiscard]] int outline() const { return outline_; }
    [[nodiscard]] std::string familyName() const;

private:
    struct Library;
    GlyphRenderer(std::unique_ptr<Library> library, int outline);

    std::unique_ptr<Library> library_;
    int outline_;
};

} // namespace fonts
