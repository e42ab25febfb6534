#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole text read as a decimal number the way std::from_chars reads one (an optional minus, digits,
// a point, an exponent, inf or nan; no blank, no plus, no hex prefix) within range, or nothing. Spelled out
// because the browser build's standard library has no from_chars for floating point.
[[nodiscard]] std::optional<double> decimalDouble(std::string_view text);
[[nodiscard]] std::optional<float> decimalFloat(std::string_view text);

} // namespace engine
