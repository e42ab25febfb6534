/*
 * Checks that a text bitmap font can be used: its page picture loads, the stated sizes and counts
 * agree with what is there, and printable ASCII is covered. parseLine() splits each line into a
 * tag and fields, and parsesAsBitmapFont() gathers those lines before comparing them. The answer
 * is the first problem found, or an empty string.
 */
#include "MediaCheckers.h"

#include "platform/FileUtils.h"
#include "scene/Texture.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace {

// One line of the text format: its tag and its key=value fields, quoted values unquoted.
struct FontLine {
    std::string tag;
    std::map<std::string, std::string> fields;

    // A missing field gives -1, which the checks below rely on to fail; text that is not a number
    // gives 0.
    [[nodiscard]] int number(const std::string& key) const {
        const auto found = fields.find(key);
        return found == fields.end() ? -1 : std::atoi(found->second.c_str());
    }
};

FontLine parseLine(const std::string& text) {
    FontLine line;
    std::istringstream in(text);
    in >> line.tag;
    std::string key;
    // For page id=0 file="a b.png" the fields become id with 0 and file with a b.png; the quotes
    // let a value hold spaces.
    while (std::getline(in >> std::ws, key, '=')) {
        std::string value;
        if (in.peek() == '"') {
            in.get();
            std::getline(in, value, '"');
        } else {
            in >> value;
        }
        line.fields[key] = value;
    }
    return line;
}

} // namespace

std::string parsesAsBitmapFont(const std::string& assetName) {
    const std::optional<std::string> data = engine::FileUtils::getInstance()->getFileData(assetName);
    if (!data) {
        return "cannot be read";
    }
    std::istringstream in(*data);
    std::string text;
    // Without a common line its sizes stay -1 and can match no picture.
    FontLine common;
    std::string pageFile;
    int declaredChars = -1;
    std::vector<FontLine> chars;
    while (std::getline(in, text)) {
        FontLine line = parseLine(text);
        if (line.tag == "common") {
            common = line;
        } else if (line.tag == "page" && line.number("id") == 0) {
            pageFile = line.fields["file"];
        } else if (line.tag == "chars") {
            declaredChars = line.number("count");
        } else if (line.tag == "char") {
            chars.push_back(std::move(line));
        }
    }
    if (pageFile.empty()) {
        return "has no page 0 line";
    }
    // The page is named relative to the font: fonts/a.fnt with page a.png loads fonts/a.png.
    const std::string pageName = (std::filesystem::path(assetName).parent_path() / pageFile).string();
    std::string error;
    const auto page = engine::Texture::createWithImageFile(pageName, &error);
    if (!page) {
        return "its page " + pageName + " does not load: " + error;
    }
    const int width = common.number("scaleW");
    const int height = common.number("scaleH");
    if (page->getPixelsWide() != width || page->getPixelsHigh() != height) {
        return "its common line gives a page size other than the page picture's";
    }
    // A missing chars line leaves the count at -1, which never equals a list's size.
    if (declaredChars != static_cast<int>(chars.size())) {
        return "its chars count differs from its char lines";
    }
    std::set<int> codepoints;
    for (const FontLine& glyph : chars) {
        codepoints.insert(glyph.number("id"));
        const int x = glyph.number("x");
        const int y = glyph.number("y");
        // A glyph may touch the edge: on a page 512 wide, x 500 with width 12 passes and width 13
        // fails.
        if (x < 0 || y < 0 || x + glyph.number("width") > width || y + glyph.number("height") > height) {
            return "the glyph of character " + std::to_string(glyph.number("id")) + " lies outside its page";
        }
    }
    for (int codepoint = ' '; codepoint <= '~'; ++codepoint) {
        if (codepoints.count(codepoint) == 0) {
            return "has no glyph for '" + std::string(1, static_cast<char>(codepoint)) + "'";
        }
    }
    return {};
}
