/*
 * Turns UTF-8 text into textured quads cut from a bitmap font's pages, and draws them.
 * Initialisation fetches the font and its page textures; after that each setter for text,
 * alignment or width reruns the whole layout: decode to code points, break into lines, measure
 * them, place the glyphs. Drawing only replays the stored glyph list, so a new property that
 * affects placement has to rerun the layout too. Without a font the layout stops early with an
 * empty list and zero size, and the measuring code, which uses the font unchecked, is never
 * reached.
 */
#include "scene/Label.h"

#include "Director.h"
#include "platform/Renderer.h"
#include "scene/BitmapFont.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Code points of UTF-8 text; a malformed sequence becomes one replacement character.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> codes;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The sequence must end inside the text before its later bytes are read. The -1 case
        // covers a continuation byte with no lead and lead bytes from 0xF8 up.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            codes.push_back(kReplacement);
            ++i;
            continue;
        }
        // Shifting the mask leaves 5, 4 or 3 payload bits of the lead byte for 1, 2 or 3 following
        // bytes. E2 82 AC has two, so the code grows from 0x2 to 0x82 to 0x20AC.
        uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3Fu);
        }
        codes.push_back(valid ? code : kReplacement);
        // After a bad sequence only its lead byte is skipped, so a character that cut it short
        // still gets decoded: C3 41 gives U+FFFD, then 'A'.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return codes;
}

float alignmentShare(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return 0.5f;
    case TextAlignment::Right:
        return 1.0f;
    case TextAlignment::Left:
        break;
    }
    return 0.0f;
}

} // namespace

RefPtr<Label> Label::create(const std::string& text, const std::string& fntName, float lineWidth,
                            TextAlignment alignment) {
    RefPtr<Label> label(new Label());
    if (!label->initWithString(text, fntName, lineWidth, alignment)) {
        return nullptr;
    }
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fntName, float lineWidth,
                           TextAlignment alignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    lineWidth_ = lineWidth;
    alignment_ = alignment;
    font_ = BitmapFont::fontForFile(fntName);
    if (font_) {
        TextureCache& textures = Director::getInstance()->getTextureCache();
        for (const std::string& page : font_->getPageNames()) {
            // A page without a name still takes a null entry, because glyphs find their texture by
            // page number in this vector.
            pages_.emplace_back(page.empty() ? nullptr : textures.addImage(page));
        }
    }
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

void Label::setLineWidth(float width) {
    lineWidth_ = width;
    layout();
}

// Has to advance exactly as the pen does in layout(), kerning included, or wrapping and alignment
// would disagree with what is drawn. A code without a glyph adds no advance but still counts as
// the previous one for kerning.
float Label::measure(const Line& line) const {
    float width = 0;
    uint32_t previous = 0;
    for (const uint32_t code : line) {
        if (previous) {
            width += font_->kerning(previous, code);
        }
        if (const Glyph* glyph = font_->glyph(code)) {
            width += glyph->advance;
        }
        previous = code;
    }
    return width;
}

// Greedy: each round tries to add the next word and its leading blanks to the current line. With
// 10-wide characters and a line width of 50, "ab cd ef" grows to "ab cd" (50, fits), overflows at
// 80, and "ef" starts the next line.
void Label::wrapParagraph(const Line& paragraph, std::vector<Line>& lines) const {
    Line current;
    size_t i = 0;
    while (i < paragraph.size()) {
        // The next word with the blanks before it.
        size_t wordStart = i;
        while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') {
            ++wordStart;
        }
        size_t wordEnd = wordStart;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') {
            ++wordEnd;
        }
        Line candidate = current;
        candidate.insert(candidate.end(), paragraph.begin() + static_cast<long>(i),
                         paragraph.begin() + static_cast<long>(wordEnd));
        if (measure(candidate) <= lineWidth_) {
            current = std::move(candidate);
            i = wordEnd;
        } else if (!current.empty()) {
            // The blanks at a break are dropped.
            lines.push_back(std::move(current));
            current.clear();
            i = wordStart;
        } else {
            // A word wider than the line is cut, at least one character per line.
            Line piece{paragraph[i]};
            // The first character is taken without measuring, so the loop advances even when the
            // line is narrower than one character. The rest of the word goes round again and may
            // share its line with the words after it.
            size_t next = i + 1;
            while (next < wordEnd) {
                piece.push_back(paragraph[next]);
                if (measure(piece) > lineWidth_) {
                    piece.pop_back();
                    break;
                }
                ++next;
            }
            lines.push_back(std::move(piece));
            i = next;
        }
    }
    // An empty paragraph still yields one empty line, which keeps blank lines in the text.
    if (!current.empty() || lines.empty()) {
        lines.push_back(std::move(current));
    }
}

std::vector<Label::Line> Label::breakLines(const std::vector<uint32_t>& codes) const {
    std::vector<Line> lines;
    if (codes.empty()) {
        // Empty text has no lines and so no height, whereas "a\n" has two, the second one empty.
        return lines;
    }
    Line paragraph;
    const auto finishParagraph = [&] {
        if (lineWidth_ > 0) {
            // Wrapped into a fresh list because wrapParagraph() adds the line for an empty
            // paragraph only when the list it gets is empty.
            std::vector<Line> wrapped;
            wrapParagraph(paragraph, wrapped);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        } else {
            lines.push_back(paragraph);
        }
        paragraph.clear();
    };
    for (const uint32_t code : codes) {
        if (code == '\n') {
            finishParagraph();
        } else {
            paragraph.push_back(code);
        }
    }
    finishParagraph();
    return lines;
}

void Label::layout() {
    glyphs_.clear();
    lineCount_ = 0;
    if (!font_) {
        setContentSize({});
        return;
    }
    const std::vector<Line> lines = breakLines(decodeUtf8(text_));
    std::vector<float> widths;
    float widest = 0;
    for (const Line& line : lines) {
        widths.push_back(measure(line));
        widest = std::max(widest, widths.back());
    }
    const float lineHeight = font_->getLineHeight();
    const float width = lineWidth_ > 0 ? lineWidth_ : widest;
    const float height = lineHeight * static_cast<float>(lines.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        // The y axis points up and rows are counted from the top: three lines of height 20 have
        // their tops at 60, 40 and 20. Glyph offsets run down from that top.
        const float top = height - lineHeight * static_cast<float>(row);
        float pen = (width - widths[row]) * alignmentShare(alignment_);
        uint32_t previous = 0;
        for (const uint32_t code : lines[row]) {
            if (previous) {
                pen += font_->kerning(previous, code);
            }
            previous = code;
            const Glyph* glyph = font_->glyph(code);
            if (!glyph) {
                continue;
            }
            const Size size = glyph->source.size;
            const auto page = static_cast<size_t>(glyph->page);
            // Glyphs without a picture, such as a blank, and glyphs on a page that did not load
            // get no quad, yet they still move the pen below. A negative page number becomes a
            // huge index here and fails the range test.
            if (size.width > 0 && size.height > 0 && page < pages_.size() && pages_[page]) {
                glyphs_.push_back({code,
                                   Rect(pen + glyph->offset.x, top - glyph->offset.y - size.height,
                                        size.width, size.height),
                                   pages_[page]->pixelRectOf(glyph->source), glyph->page});
            }
            pen += glyph->advance;
        }
    }
    lineCount_ = lines.size();
    setContentSize({width, height});
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Read at each draw, so a colour or opacity change here or in a cascading parent needs no new
    // layout.
    const Color4 color(getDisplayedColor(), getDisplayedOpacity());
    // One screen copy per glyph, kept while the text and its size stay.
    if (glyphCopies_.size() != glyphs_.size()) {
        glyphCopies_.clear();
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            glyphCopies_.push_back(std::make_unique<ScreenCopy>());
        }
    }
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const PlacedGlyph& glyph = glyphs_[i];
        // The page needs no check: layout() stores only glyphs whose page texture is present.
        renderer.drawTexturedQuad(pages_[static_cast<size_t>(glyph.page)].get(), glyph.source, glyph.quad,
                                  nodeToWorld, color, BlendMode::Alpha, glyphCopies_[i].get());
    }
}

} // namespace engine
