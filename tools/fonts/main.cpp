// Renders a BMFont text font (.fnt plus one page PNG beside it) from a TrueType face, printable ASCII only,
// at a number of pixels per point; the game reads the density back from the page's size.
#include "BitmapFont.h"
#include "GlyphRenderer.h"
#include "PageLayout.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
constexpr std::uint32_t firstCharacter = 32;
constexpr std::uint32_t lastCharacter = 126;
// In page pixels before layOutPage rounds it up to a multiple of the density: 2 stays 2 at density
// 2 but becomes 4 at density 4.
constexpr int cellSpacing = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FONT.ttf POINT_SIZE PIXELS_PER_POINT OUT.fnt\n", argv[0]);
        return 2;
    }
    const std::filesystem::path description = argv[4];
    const int density = std::stoi(argv[3]);
    // The density is later the grid that layOutPage divides by, so zero must not get past here.
    if (density < 1) {
        return fail("the pixels per point must be at least 1");
    }
    fonts::BitmapFont font;
    // From here on the size is in pixels: 24 points at density 2 give 48.
    font.size = std::stoi(argv[2]) * density;
    const auto renderer = fonts::GlyphRenderer::open(argv[1], font.size);
    if (renderer == nullptr) {
        return fail(std::string("cannot open the font ") + argv[1]);
    }
    font.face = renderer->familyName();
    font.outline = renderer->outline();
    font.lineHeight = renderer->lineHeight();
    font.base = renderer->base();
    for (std::uint32_t codepoint = firstCharacter; codepoint <= lastCharacter; ++codepoint) {
        // A character the face lacks is skipped, so the font may hold fewer than 95 cells.
        if (auto cell = renderer->render(codepoint)) {
            font.cells.push_back(std::move(*cell));
        }
    }
    // Order matters in a pair, so both directions are asked for, and a glyph is also paired with
    // itself; pairs without kerning are left out.
    for (const fonts::GlyphCell& left : font.cells) {
        for (const fonts::GlyphCell& right : font.cells) {
            if (const int amount = renderer->kerning(left.codepoint, right.codepoint); amount != 0) {
                font.kernings.push_back({left.codepoint, right.codepoint, amount});
            }
        }
    }
    // This also sets pageX and pageY in the cells, so it has to come before either file is
    // written.
    const fonts::PageSize pageSize = fonts::layOutPage(font.cells, cellSpacing, density);
    font.pageWidth = pageSize.width;
    font.pageHeight = pageSize.height;
    if (font.pageWidth == 0) {
        return fail("the glyphs do not fit on one page");
    }
    const std::filesystem::path page = std::filesystem::path(description).replace_extension(".png");
    // Only the bare name is stored, because the description refers to the picture relative to its
    // own folder.
    font.pageFile = page.filename().string();
    std::string error;
    // The picture goes first, so a failure here returns before the description is written.
    if (!fonts::writePage(font, page.string(), error)) {
        return fail("cannot write " + page.string() + ": " + error);
    }
    if (!fonts::writeDescription(font, description.string())) {
        return fail("cannot write " + description.string());
    }
    return 0;
}
