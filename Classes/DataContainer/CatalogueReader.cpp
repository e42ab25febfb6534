/*
 * Walks a JSON asset two levels deep and hands each object it finds there to a callback, which
 * picks members out by name. Texts such as "{12,-4.5}" become points through a strict parser. A
 * bad or missing member costs only that value, a wrongly shaped group is skipped, and text that is
 * not JSON stops the read before the first callback.
 */
#include "DataContainer/CatalogueReader.h"

#include "base/DecimalText.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace catalogue {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    // The cast is needed because isdigit is undefined for a negative char, which a byte of
    // non-ASCII text can be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits with at most one decimal point, at least one digit: no exponent, no nan or inf, no hex.
bool isPlainDecimal(std::string_view text) {
    return std::count(text.begin(), text.end(), '.') <= 1 && std::any_of(text.begin(), text.end(), isDigit) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || isDigit(c); });
}

// A finite decimal number with an optional sign.
std::optional<float> parseNumber(std::string_view text) {
    text = trimmed(text);
    // The sign comes off before the digits are checked: " -12.5 " becomes "12.5" and is negated at
    // the end, while "- 5" fails on the blank behind the sign.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) {
        text.remove_prefix(1);
    }
    if (!isPlainDecimal(text)) {
        return std::nullopt;
    }
    const std::optional<float> value = engine::decimalFloat(text);
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

engine::Point notAPoint(std::string_view text) {
    engine::log("the point \"%.*s\" is not two decimal numbers", static_cast<int>(text.size()), text.data());
    return {};
}

} // namespace

engine::Point parsePoint(std::string_view text) {
    // The length check comes first, since front() and back() are undefined on empty text.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return notAPoint(text);
    }
    const std::string_view inside = text.substr(1, text.size() - 2);
    const size_t comma = inside.find(',');
    if (comma == std::string_view::npos || inside.find(',', comma + 1) != std::string_view::npos) {
        return notAPoint(text);
    }
    const std::optional<float> x = parseNumber(inside.substr(0, comma));
    const std::optional<float> y = parseNumber(inside.substr(comma + 1));
    if (!x || !y) {
        return notAPoint(text);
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
    const auto found = entry.find(name);
    if (found == entry.end()) {
        return {};
    }
    // A member of another kind is logged as its JSON text; the string from dump() lives until the
    // call has returned.
    return found->is_string() ? parsePoint(found->get_ref<const std::string&>()) : notAPoint(found->dump());
}

std::optional<bool> forEachEntry(const std::string& assetName,
                                 const std::function<void(const Entry&)>& visit) {
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getFileData(assetName);
    if (!text || text->empty()) {
        return false;
    }
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    Entry root = Entry::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        return std::nullopt;
    }
    if (!root.is_structured()) {
        return true;
    }
    // Entries sit exactly two levels down: {"a": [{"item": "x"}], "b": 3} gives one visit, while
    // [{"item": "x"}] gives none, because there the object counts as a group and its member is no
    // object.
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
