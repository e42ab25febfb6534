/*
 * Maps between runtime picture names and their SVG sources, and reads the size a source declares.
 * Both name mappings rest on one rule: a JPEG keeps its ".jpg" in front of ".svg", while a name
 * without it stands for a PNG. The size comes from a plain text search of the first svg tag, not
 * from an XML parser, and anything but whole numbers for both sides gives no size.
 */
#include "support/PictureSource.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path& pictureSources() {
    static const std::filesystem::path root =
        std::filesystem::path(PETHOUSE_SOURCE_DIR) / "assets" / "pictures";
    return root;
}

// The value of `name="123"` (after white space) in an element's text, when it is a whole number.
std::optional<float> wholeNumberAttribute(const std::string& element, const std::string& name) {
    // A hit counts only after white space, so in `<svg stroke-width="2" width="64"` the first
    // `width="` follows a hyphen and is passed over, and the second gives 64.
    const std::string key = name + "=\"";
    std::size_t at = element.find(key);
    while (at != std::string::npos &&
           (at == 0 || !std::isspace(static_cast<unsigned char>(element[at - 1])))) {
        at = element.find(key, at + 1);
    }
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t first = at + key.size();
    const std::size_t last = element.find('"', first);
    const std::string digits = element.substr(first, last - first);
    // Values such as "64px", "12.5", "-3" and "" are refused here, so stof sees digits only.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stof(digits);
}

} // namespace

std::filesystem::path pictureSourceOf(const std::string& assetName) {
    const bool jpeg = assetName.ends_with(".jpg");
    const std::string stem = jpeg ? assetName : assetName.substr(0, assetName.rfind('.'));
    return pictureSources() / (stem + ".svg");
}

std::string pictureOfSource(const std::filesystem::path& relativeSource) {
    std::string name = relativeSource.generic_string();
    // Cuts the four characters of ".svg" without looking at them, so the path must end in it:
    // "ui/btn_home.svg" leaves "ui/btn_home", which then gains ".png".
    name.erase(name.size() - 4);
    return name.ends_with(".jpg") ? name : name + ".png";
}

std::optional<engine::Size> declaredPictureSize(const std::filesystem::path& source) {
    std::ifstream in(source);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    const std::size_t start = content.find("<svg");
    // Searching from the tag skips the ">" of an XML declaration before it. With no tag, start is
    // npos and this search finds nothing either.
    const std::size_t end = content.find('>', start);
    if (start == std::string::npos || end == std::string::npos) {
        return std::nullopt;
    }
    const std::string element = content.substr(start, end - start);
    const std::optional<float> width = wholeNumberAttribute(element, "width");
    const std::optional<float> height = wholeNumberAttribute(element, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    return engine::Size(*width, *height);
}
