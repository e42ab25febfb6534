/*
 * Writes a finished font as a BMFont text description and the page picture it names. Both
 * functions only read the font and neither needs the other's result, but the cells must already
 * have their places and lie wholly inside the page.
 */
#include "BitmapFont.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace fonts {

bool writeDescription(const BitmapFont& font, const std::string& path) {
    std::ofstream out(path);
    out << "info face=\"" << font.face << "\" size=" << font.size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 "
           "outline="
        << font.outline << "\n";
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << font.pageWidth
        << " scaleH=" << font.pageHeight
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    out << "page id=0 file=\"" << font.pageFile << "\"\n";
    out << "chars count=" << font.cells.size() << "\n";
    for (const GlyphCell& cell : font.cells) {
        // BMFont counts yoffset down from the top of the line while top counts up from the
        // baseline: base 30 and top 24 give 6.
        out << "char id=" << cell.codepoint << " x=" << cell.pageX << " y=" << cell.pageY
            << " width=" << cell.width << " height=" << cell.height << " xoffset=" << cell.left
            << " yoffset=" << font.base - cell.top << " xadvance=" << cell.advance << " page=0 chnl=15\n";
    }
    if (!font.kernings.empty()) {
        out << "kernings count=" << font.kernings.size() << "\n";
        for (const Kerning& kerning : font.kernings) {
            out << "kerning first=" << kerning.first << " second=" << kerning.second
                << " amount=" << kerning.amount << "\n";
        }
    }
    // Closing flushes what is still buffered, so the stream's state afterwards covers a failed
    // open, write or flush alike.
    out.close();
    return static_cast<bool>(out);
}

bool writePage(const BitmapFont& font, const std::string& path, std::string& error) {
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, the same as in the cells.
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, font.pageWidth, font.pageHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (page == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_FillRect(page, nullptr, 0);
    auto* pixels = static_cast<std::uint8_t*>(page->pixels);
    for (const GlyphCell& cell : font.cells) {
        for (int row = 0; row < cell.height; ++row) {
            // Copied row by row because page rows lie pitch bytes apart while the cell's rows are
            // packed tight. A cell of zero height, such as a space, copies nothing.
            std::memcpy(pixels + (cell.pageY + row) * page->pitch + cell.pageX * 4,
                        cell.rgba.data() + static_cast<std::size_t>(row * cell.width * 4),
                        static_cast<std::size_t>(cell.width * 4));
        }
    }
    const bool saved = IMG_SavePNG(page, path.c_str()) == 0;
    if (!saved) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(page);
    return saved;
}

} // namespace fonts
