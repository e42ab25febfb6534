// The bitmap fonts: a .fnt text read by the font cache (its page "page.png" exists), then laid out by a
// label.
#include "Director.h"
#include "ParseVerdict.h"
#include "ScratchFolder.h"
#include "platform/FileUtils.h"
#include "scene/BitmapFont.h"
#include "scene/Label.h"
#include "scene/TextureCache.h"
#include "support/SoftwareScreen.h"

#include <cmath>

namespace {

// Line breaks, blanks to wrap at, and characters past ASCII.
constexpr const char* kText = "Well done!\nA long line to wrap at the blanks \xc3\xa9\xe2\x82\xac 0123456789";

void checkFinite(const engine::Rect& rect) {
    if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width) ||
        !std::isfinite(rect.size.height)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder::get().write("font.fnt", data, size);
    engine::BitmapFont::purgeCachedFonts();
    engine::Director::getInstance()->getTextureCache().removeAllTextures();
    if (!engine::BitmapFont::fontForFile("font.fnt")) {
        return 0;
    }
    noteInputParsed();
    for (const float lineWidth : {0.0f, 120.0f}) {
        for (const engine::TextAlignment alignment :
             {engine::TextAlignment::Left, engine::TextAlignment::Center, engine::TextAlignment::Right}) {
            const engine::RefPtr<engine::Label> label =
                engine::Label::create(kText, "font.fnt", lineWidth, alignment);
            if (!label) {
                continue;
            }
            for (const engine::Label::PlacedGlyph& glyph : label->getGlyphs()) {
                checkFinite(glyph.quad);
            }
            // One screen for the whole process: a renderer made per input would cost more than the input.
            static SoftwareScreen screen(128, 128);
            screen.draw(*label);
        }
    }
    return 0;
}
