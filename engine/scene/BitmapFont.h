#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// One character of a bitmap font, in points.
struct Glyph {
    // In the page picture's points (origin top-left).
    Rect source;
    // From the pen position to the glyph's top-left corner, y down from the line's top.
    Point offset;
    float advance = 0;
    int page = 0;
};

// A bitmap font in the BMFont text format (.fnt). It names its page pictures; whoever draws holds their
// textures, so the cache of parsed fonts holds no texture. The file measures in the page's pixels as drawn
// (its common line's scaleW); the font measures in points, so that a page drawn at two pixels a point, and
// halved for a small screen, still gives text of one size.
class BitmapFont : public Ref {
public:
    // The font of the .fnt asset, parsed on first use and kept; null when the file, a page picture or the
    // text is unusable, with one log line per name however often it is asked for.
    static RefPtr<BitmapFont> fontForFile(const std::string& fntName);
    // Forgets every parsed font and every name that failed.
    static void purgeCachedFonts();

    [[nodiscard]] float getLineHeight() const { return lineHeight_; }
    // Null for a character the font does not have.
    [[nodiscard]] const Glyph* glyph(uint32_t code) const;
    [[nodiscard]] float kerning(uint32_t first, uint32_t second) const;
    // Asset names of the page pictures, by page id.
    [[nodiscard]] const std::vector<std::string>& getPageNames() const { return pageNames_; }

private:
    BitmapFont() = default;
    // Fills the font from the .fnt text; false with the reason in error.
    bool parse(const std::string& text, const std::string& folder, std::string& error);
    // Every measure of the file times the points per unit.
    void scaleTo(float pointsPerUnit);

    float lineHeight_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, float> kernings_;
    std::vector<std::string> pageNames_;
};

} // namespace engine
