/*
 * Turns a character of one face into an RGBA cell: its outline is rasterised twice, plain and
 * widened by a stroker, the wide one is blurred, and white is laid over the dark. open() sets the
 * pixel size and stroker once, and every later call relies on them. The outline's width also
 * enters the advance, line height and base, so the text's metrics allow for the wider glyphs.
 * render() loads into the face's single glyph slot, so although it is const, calls on one renderer
 * must not overlap.
 */
#include "GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fonts {

namespace {
// The outline's colour, the dark plum of the pictures' outlines.
constexpr std::uint8_t outlineRgb[] = {0x3A, 0x2E, 0x38};
// The outline is blurred by this many pixels each way, which makes it soft and needs that much room.
constexpr int softness = 1;

// FreeType positions count 64ths of a pixel; adding half a pixel before the shift rounds to the
// nearest: 95 gives 1, 96 gives 2.
int toPixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// Owns one glyph. Stroking and rasterising replace the pointer in place and free the old glyph, so
// the destructor releases whichever form is current, on early returns too.
struct GlyphHandle {
    FT_Glyph glyph = nullptr;
    ~GlyphHandle() {
        if (glyph != nullptr) {
            FT_Done_Glyph(glyph);
        }
    }
};

// Copies a rendered glyph's coverage into an alpha plane of the cell at (x, y).
void blit(const FT_Bitmap& bitmap, std::vector<float>& plane, int cellWidth, int x, int y) {
    // Rows lie pitch bytes apart, which can be more than the width. The bitmap must fit in the
    // plane at (x, y), as the index is not clamped.
    const int pitch = std::abs(bitmap.pitch);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int index = (y + static_cast<int>(row)) * cellWidth + x + static_cast<int>(column);
            plane[static_cast<std::size_t>(index)] = bitmap.buffer[row * pitch + column] / 255.0f;
        }
    }
}

// Adds half the sharp value to the average of the pixel and its neighbours, counting those off the
// plane as empty. On a straight edge the last full pixel gets 0.5 + 6/9, capped at 1, and the
// first empty one 3/9. The result goes to a second plane so that no pixel reads a neighbour
// already blurred.
std::vector<float> blurred(const std::vector<float>& plane, int width, int height) {
    std::vector<float> out(plane.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int dy = -softness; dy <= softness; ++dy) {
                for (int dx = -softness; dx <= softness; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < width && sy < height) {
                        sum += plane[static_cast<std::size_t>(sy * width + sx)];
                    }
                }
            }
            const float taps = static_cast<float>((2 * softness + 1) * (2 * softness + 1));
            // Weighted towards the sharp value so the outline stays solid next to the glyph.
            out[static_cast<std::size_t>(y * width + x)] =
                std::min(1.0f, 0.5f * plane[static_cast<std::size_t>(y * width + x)] + sum / taps);
        }
    }
    return out;
}
} // namespace

struct GlyphRenderer::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;

    // The stroker and face belong to the library, so it goes last. The null checks let a
    // half-opened set be released.
    ~Library() {
        if (stroker != nullptr) {
            FT_Stroker_Done(stroker);
        }
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

GlyphRenderer::GlyphRenderer(std::unique_ptr<Library> library, int outline)
    : library_(std::move(library)), outline_(outline) {}

// Defined here, where Library is a complete type, because the unique_ptr must be able to delete
// it.
GlyphRenderer::~GlyphRenderer() = default;

std::unique_ptr<GlyphRenderer> GlyphRenderer::open(const std::string& fontPath, int pixelSize) {
    auto library = std::make_unique<Library>();
    // Each step needs the one before, and the chain stops at the first failure; the unique_ptr
    // then releases what was already made.
    if (FT_Init_FreeType(&library->library) != 0 ||
        FT_New_Face(library->library, fontPath.c_str(), 0, &library->face) != 0 ||
        FT_Set_Pixel_Sizes(library->face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Stroker_New(library->library, &library->stroker) != 0) {
        return nullptr;
    }
    // Seven hundredths of the size, at least one pixel: 48 gives 3, and 5 would round to 0 but
    // gives 1.
    const int outline = std::max(1, static_cast<int>(std::lround(pixelSize * 0.07)));
    // The radius is in 64ths of a pixel and is what the border gains on each side.
    FT_Stroker_Set(library->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    return std::unique_ptr<GlyphRenderer>(new GlyphRenderer(std::move(library), outline));
}

std::optional<GlyphCell> GlyphRenderer::render(std::uint32_t codepoint) const {
    FT_Face face = library_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Index 0 is the face's missing-glyph sign. Embedded bitmaps are refused because the stroker
    // works on outlines only.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
        return std::nullopt;
    }
    GlyphCell cell;
    cell.codepoint = codepoint;
    cell.advance = toPixels(face->glyph->advance.x) + outline_;
    // A space has an advance but no shape: it returns a cell of zero size, not an empty optional,
    // so it still reaches the font.
    if (face->glyph->outline.n_points == 0) {
        return cell;
    }
    GlyphHandle fill;
    GlyphHandle border;
    // The copy and the stroking come before any rasterising, since a bitmap can no longer be
    // stroked. The false asks for the outer border, and the true flags free each replaced glyph.
    if (FT_Get_Glyph(face->glyph, &fill.glyph) != 0 || FT_Glyph_Copy(fill.glyph, &border.glyph) != 0 ||
        FT_Glyph_StrokeBorder(&border.glyph, library_->stroker, false, true) != 0 ||
        FT_Glyph_To_Bitmap(&fill.glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0 ||
        FT_Glyph_To_Bitmap(&border.glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        return std::nullopt;
    }
    const auto* fillBitmap = reinterpret_cast<FT_BitmapGlyph>(fill.glyph);
    const auto* borderBitmap = reinterpret_cast<FT_BitmapGlyph>(border.glyph);
    cell.width = static_cast<int>(borderBitmap->bitmap.width) + 2 * softness;
    cell.height = static_cast<int>(borderBitmap->bitmap.rows) + 2 * softness;
    cell.left = borderBitmap->left - softness;
    cell.top = borderBitmap->top + softness;

    std::vector<float> outlineAlpha(static_cast<std::size_t>(cell.width * cell.height), 0.0f);
    std::vector<float> fillAlpha(outlineAlpha.size(), 0.0f);
    blit(borderBitmap->bitmap, outlineAlpha, cell.width, softness, softness);
    // Both bitmaps are placed from the pen: with the fill's left at 2 and the border's at -1, the
    // cell's left is -2, so the border starts in column 1 and the fill in column 4.
    blit(fillBitmap->bitmap, fillAlpha, cell.width, fillBitmap->left - cell.left, cell.top - fillBitmap->top);
    outlineAlpha = blurred(outlineAlpha, cell.width, cell.height);

    // White fill composited over the dark outline, kept as straight alpha.
    cell.rgba.resize(outlineAlpha.size() * 4);
    for (std::size_t i = 0; i < outlineAlpha.size(); ++i) {
        const float front = fillAlpha[i];
        // The outline shows only where the fill leaves room. Half fill over full outline gives
        // alpha 1 and red (127.5 + 29) / 1, stored as 157. Dividing by alpha keeps the colour
        // straight, and fully clear pixels skip the division by zero.
        const float back = outlineAlpha[i] * (1.0f - front);
        const float alpha = front + back;
        for (int channel = 0; channel < 3; ++channel) {
            const float colour = alpha > 0.0f ? (255.0f * front + outlineRgb[channel] * back) / alpha : 0.0f;
            cell.rgba[i * 4 + static_cast<std::size_t>(channel)] =
                static_cast<std::uint8_t>(std::lround(colour));
        }
        cell.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
    return cell;
}

// Pixels to add between the pair, negative to pull them together; 0 when the face has no kerning
// table or the lookup fails.
int GlyphRenderer::kerning(std::uint32_t left, std::uint32_t right) const {
    FT_Face face = library_->face;
    FT_Vector delta{};
    if (!FT_HAS_KERNING(face) ||
        FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return toPixels(delta.x);
}

// The outline counts twice here, above and below, but once in base(): height 40, ascender 30 and
// outline 3 give 46 and 33.
int GlyphRenderer::lineHeight() const {
    return toPixels(library_->face->size->metrics.height) + 2 * outline_;
}

int GlyphRenderer::base() const {
    return toPixels(library_->face->size->metrics.ascender) + outline_;
}

std::string GlyphRenderer::familyName() const {
    const FT_Face face = library_->face;
    // FreeType may leave either name null, and a std::string must not be built from a null
    // pointer.
    std::string name = face->family_name != nullptr ? face->family_name : "";
    if (face->style_name != nullptr) {
        name += std::string(" ") + face->style_name;
    }
    return name;
}

} // namespace fonts
