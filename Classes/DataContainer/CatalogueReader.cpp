#include "DataContainer/CatalogueReader.h"

#include "platform/FileUtils.h"

#include <charconv>

namespace catalogue {

namespace {

std::optional<float> parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

engine::Point parsePoint(std::string_view text) {
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return {};
    }
    text = text.substr(1, text.size() - 2);
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return {};
    }
    const std::optional<float> x = parseNumber(text.substr(0, comma));
    const std::optional<float> y = parseNumber(text.substr(comma + 1));
    if (!x || !y) {
        return {};
    }
    return {*x, *y};
}

std::optional<std::string> stringMember(const Entry& entry, const char* name) {
    const auto found = entry.find(name);
    if (found == entry.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<float> numberMember(const Entry& entry, const char* name) {
    const auto found = entry.find(name);
    if (found == entry.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<float>();
}

engine::Point pointMember(const Entry& entry, const char* name) {
    const std::optional<std::string> text = stringMember(entry, name);
    return text ? parsePoint(*text) : engine::Point{};
}

std::optional<bool> forEachEntry(const std::string& assetName,
                                 const std::function<void(const Entry&)>& visit) {
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getFileData(assetName);
    if (!text || text->empty()) {
        return false;
    }
    Entry root = Entry::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        return std::nullopt;
    }
    if (!root.is_structured()) {
        return true;
    }
    for (const Entry& group : root) {
        if (!group.is_structured()) {
            continue;
        }
        for (const Entry& entry : group) {
            if (entry.is_object()) {
                visit(entry);
            }
        }
    }
    return true;
}

} // namespace catalogue
