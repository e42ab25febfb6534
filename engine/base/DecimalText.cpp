#include "base/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

template <typename Number, Number (*read)(const char*, char**)>
std::optional<Number> decimal(std::string_view text) {
    const std::string_view unsigned_ = text.starts_with('-') ? text.substr(1) : text;
    // strtod would also take what from_chars refuses: a leading blank or plus, a hex number.
    if (unsigned_.empty() ||
        !(std::isdigit(static_cast<unsigned char>(unsigned_.front())) || unsigned_.front() == '.' ||
          std::isalpha(static_cast<unsigned char>(unsigned_.front()))) ||
        unsigned_.starts_with("0x") || unsigned_.starts_with("0X")) {
        return std::nullopt;
    }
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const Number value = read(terminated.c_str(), &end);
    // A number past the type's range is refused, as from_chars refuses it.
    if (end != terminated.c_str() + terminated.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> decimalDouble(std::string_view text) {
    return decimal<double, std::strtod>(text);
}

std::optional<float> decimalFloat(std::string_view text) {
    return decimal<float, std::strtof>(text);
}

} // namespace engine
