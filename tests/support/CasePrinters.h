#pragma once

#include "base/Geometry.h"

#include <ostream>
#include <string_view>

namespace engine {

// Sizes print as WIDTHxHEIGHT, points as (X, Y), in test names and messages.
inline void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << 'x' << size.height;
}
inline void PrintTo(const Point& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

} // namespace engine

namespace test_cases {

// A table case with a name prints as that name, so that a parameterised test keeps its name from run to run
// instead of showing the case's bytes (pointers among them). A test file's namespace takes it in with
// `using test_cases::PrintTo;`.
template <typename Case>
requires requires(const Case& named) {
    std::string_view(named.name);
}
void PrintTo(const Case& named, std::ostream* out) {
    *out << named.name;
}

} // namespace test_cases
