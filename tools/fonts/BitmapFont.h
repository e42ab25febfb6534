#pragma once

#include "GlyphCell.h"

#include <string>
#include <vector>

namespace fonts {

struct Kerning {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    int amount = 0;
};

// A finished one-page bitmap font, ready to be written as BMFont text plus its page picture.
struct BitmapFont {
    std::string face;
    int size = 0;
    int outline = 0;
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    // The page picture's file name, relative to the description file.
    std::string pageFile;
    std::vector<GlyphCell> cells;
    std::vector<Kerning> kernings;
};

// The BMFont text format: info, common, page, chars and kernings lines. False on an I/O error.
[[nodiscard]] bool writeDescription(const BitmapFont& font, const std::string& path);
// Every cell at its place on a transparent page, saved as PNG. False with SDL's message on failure.
[[nodiscard]] bool writePage(const BitmapFont& font, const std::string& path, std::string& error);

} // namespace fonts
