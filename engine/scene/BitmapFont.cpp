/*
 * Loads bitmap fonts from their text description and answers lookups of glyphs and kerning.
 * fontForFile looks in a shared cache first, then has parse read the text line by line, check that
 * the pages its glyphs use are named, load the page pictures and scale the measures to points. A
 * font enters the cache only after all of that succeeded; a name that failed is remembered too, so
 * that it is not tried again until purgeCachedFonts.
 */
#include "scene/BitmapFont.h"

#include "Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace engine {

namespace {

using Fields = std::unordered_map<std::string, std::string>;

// Page ids index a table, so a broken file must not name one so large that the table cannot be made.
constexpr int kMaxPages = 256;

// A name sits in at most one of the two: fontForFile looks in both before it parses, and adds the
// name to one of them afterwards.
struct FontCache {
    std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;
    std::unordered_set<std::string> failed;
};

// Built at the first call and shared by all later ones.
FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

// Splits one line into its tag and its key=value fields; a quoted value may hold blanks.
std::string splitLine(std::string_view line, Fields& fields) {
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
    };
    // Stops at a blank or at '=' without consuming it, so the same reader serves tags, keys and
    // unquoted values. The word may be empty.
    const auto readWord = [&] {
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '=') {
            ++i;
        }
        return std::string(line.substr(start, i - start));
    };
    skipBlanks();
    std::string tag = readWord();
    while (true) {
        skipBlanks();
        if (i >= line.size()) {
            break;
        }
        std::string key = readWord();
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                // A quote that is not closed takes the rest of the line as its value. Otherwise
                // reading goes on just past the closing quote, so file="my font.png" gives my
                // font.png.
                const size_t end = close == std::string_view::npos ? line.size() : close;
                value = std::string(line.substr(i + 1, end - i - 1));
                i = end == line.size() ? end : end + 1;
            } else {
                value = readWord();
            }
        }
        // A repeated key keeps its last value. A key without '=' is stored with an empty value,
        // which readInt then rejects.
        fields[std::move(key)] = std::move(value);
    }
    return tag;
}

// The integer field; false when it is missing or not a number.
bool readInt(const Fields& fields, const char* key, int& out) {
    const auto it = fields.find(key);
    if (it == fields.end()) {
        return false;
    }
    const std::string& text = it->second;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole value must be a number that fits an int: "-3" passes, while "12px", "+5" and an
    // empty value fail.
    return status == std::errc() && end == text.data() + text.size();
}

// Reads the fields into locals first, so code and glyph stay untouched when it returns false.
bool readGlyph(const Fields& fields, uint32_t& code, Glyph& glyph) {
    int id = 0, x = 0, y = 0, width = 0, height = 0, dx = 0, dy = 0, advance = 0, page = 0;
    if (!readInt(fields, "id", id) || id < 0 || !readInt(fields, "x", x) || !readInt(fields, "y", y) ||
        !readInt(fields, "width", width) || !readInt(fields, "height", height) ||
        !readInt(fields, "xoffset", dx) || !readInt(fields, "yoffset", dy) ||
        !readInt(fields, "xadvance", advance)) {
        return false;
    }
    // Single-page fonts often leave the page out.
    if (fields.contains("page") && !readInt(fields, "page", page)) {
        return false;
    }
    code = static_cast<uint32_t>(id);
    glyph.source = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                        static_cast<float>(height));
    glyph.offset = Point(static_cast<float>(dx), static_cast<float>(dy));
    glyph.advance = static_cast<float>(advance);
    glyph.page = page;
    return true;
}

// Keeps the slash so that a page's file name can be appended directly: "fonts/a.fnt" gives
// "fonts/", and a name without a slash gives an empty folder.
std::string folderOf(const std::string& assetName) {
    const size_t slash = assetName.rfind('/');
    return slash == std::string::npos ? std::string() : assetName.substr(0, slash + 1);
}

} // namespace

RefPtr<BitmapFont> BitmapFont::fontForFile(const std::string& fntName) {
    FontCache& cache = fontCache();
    if (const auto it = cache.fonts.find(fntName); it != cache.fonts.end()) {
        return it->second;
    }
    if (cache.failed.contains(fntName)) {
        return nullptr;
    }
    // This reason stands when no text comes back; parse replaces it whenever it returns false.
    std::string error = "no such file";
    RefPtr<BitmapFont> font(new BitmapFont());
    const std::optional<std::string> text = FileUtils::getInstance()->getFileData(fntName);
    if (!text || !font->parse(*text, folderOf(fntName), error)) {
        // Remembering the name keeps later calls from parsing and logging again.
        cache.failed.insert(fntName);
        log("cannot use font \"%s\": %s", fntName.c_str(), error.c_str());
        return nullptr;
    }
    cache.fonts.emplace(fntName, font);
    return font;
}

void BitmapFont::purgeCachedFonts() {
    // Both sets go, so the next request reads the file again even for a name that failed before.
    fontCache().fonts.clear();
    fontCache().failed.clear();
}

// Lines may come in any order and unknown tags are skipped, so whatever depends on several lines
// is checked after the loop.
bool BitmapFont::parse(const std::string& text, const std::string& folder, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    int pageWidth = 0;
    bool haveCommon = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        Fields fields;
        const std::string tag = splitLine(line, fields);
        const auto fail = [&](const char* what) {
            error = std::string(what) + " on line " + std::to_string(lineNumber);
            return false;
        };
        if (tag == "common") {
            int lineHeight = 0;
            if (!readInt(fields, "lineHeight", lineHeight) || lineHeight <= 0) {
                return fail("no line height");
            }
            lineHeight_ = static_cast<float>(lineHeight);
            haveCommon = true;
            // Without it the file is taken to measure in points.
            if (fields.contains("scaleW") && (!readInt(fields, "scaleW", pageWidth) || pageWidth <= 0)) {
                return fail("a bad page width");
            }
        } else if (tag == "page") {
            int id = 0;
            const auto file = fields.find("file");
            if (!readInt(fields, "id", id) || id < 0 || file == fields.end() || file->second.empty()) {
                return fail("a page without id or file");
            }
            if (id >= kMaxPages) {
                return fail("a page id out of range");
            }
            // Ids may arrive out of order or with gaps: id 2 coming first makes three entries,
            // with 0 and 1 left empty until their own lines fill them.
            if (pageNames_.size() <= static_cast<size_t>(id)) {
                pageNames_.resize(static_cast<size_t>(id) + 1);
            }
            pageNames_[static_cast<size_t>(id)] = folder + file->second;
        } else if (tag == "char") {
            uint32_t code = 0;
            Glyph glyph;
            if (!readGlyph(fields, code, glyph)) {
                return fail("a character with a missing or bad field");
            }
            // A later line for the same character replaces the earlier one.
            glyphs_[code] = glyph;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!readInt(fields, "first", first) || !readInt(fields, "second", second) ||
                !readInt(fields, "amount", amount)) {
                return fail("a kerning pair with a missing or bad field");
            }
            kernings_[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] =
                static_cast<float>(amount);
        }
    }
    if (!haveCommon) {
        error = "no common line";
        return false;
    }
    // Waits until all lines are read because a character may precede its page's line. Afterwards a
    // glyph's page can index getPageNames without a range check.
    for (const auto& [code, glyph] : glyphs_) {
        if (glyph.page < 0 || static_cast<size_t>(glyph.page) >= pageNames_.size() ||
            pageNames_[static_cast<size_t>(glyph.page)].empty()) {
            error = "character " + std::to_string(code) + " is on a page the font does not name";
            return false;
        }
    }
    TextureCache& textures = Director::getInstance()->getTextureCache();
    float pointsPerUnit = 0;
    for (const std::string& page : pageNames_) {
        // Gaps in the page ids have empty names and are skipped; a named page that cannot load
        // fails the whole font.
        const Texture* picture = page.empty() ? nullptr : textures.addImage(page);
        if (!page.empty() && !picture) {
            error = "page picture \"" + page + "\" cannot load";
            return false;
        }
        // The first page that loads sets the scale for the whole font. With scaleW 1024 and a
        // picture 512 points wide it is 0.5, so a line height of 40 becomes 20.
        if (picture && pointsPerUnit == 0) {
            pointsPerUnit =
                pageWidth > 0 ? picture->getContentSize().width / static_cast<float>(pageWidth) : 1;
        }
    }
    // Falls back to 1 when no page gave a positive scale, as in a font that names no pages.
    scaleTo(pointsPerUnit > 0 ? pointsPerUnit : 1);
    return true;
}

// Multiplies in place, so it must run just once per parsed font.
void BitmapFont::scaleTo(float pointsPerUnit) {
    lineHeight_ *= pointsPerUnit;
    for (auto& [code, glyph] : glyphs_) {
        glyph.source = Rect(glyph.source.origin * pointsPerUnit, glyph.source.size * pointsPerUnit);
        glyph.offset = glyph.offset * pointsPerUnit;
        glyph.advance *= pointsPerUnit;
    }
    for (auto& [pair, amount] : kernings_) {
        amount *= pointsPerUnit;
    }
}

const Glyph* BitmapFont::glyph(uint32_t code) const {
    const auto it = glyphs_.find(code);
    // The pointer leads into the font's own table, so it must not outlive the font.
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The order of the pair matters, and a pair not listed adds no adjustment.
float BitmapFont::kerning(uint32_t first, uint32_t second) const {
    const auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0.0f : it->second;
}

} // namespace engine
