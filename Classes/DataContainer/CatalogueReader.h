#pragma once

#include "base/Geometry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads the catalogue files: a top-level object or array of groups, each group an object or array of entry
// objects, read member by member in file order.
namespace catalogue {

using Entry = nlohmann::ordered_json;

// "{x,y}" with two finite decimal numbers (a sign allowed, no exponent); any other text gives (0, 0) and a
// log line.
[[nodiscard]] engine::Point parsePoint(std::string_view text);

// The member as text or number, or nothing when it is missing or of another kind.
[[nodiscard]] std::optional<std::string> stringMember(const Entry& entry, const char* name);
[[nodiscard]] std::optional<float> numberMember(const Entry& entry, const char* name);
// A point member; (0, 0) when missing, or when malformed (logged).
[[nodiscard]] engine::Point pointMember(const Entry& entry, const char* name);

// Calls visit for every entry object of the file, in order. False (nothing visited) when the file is
// missing or empty; nothing at all when its text is not JSON, so the caller can tell the cases apart.
[[nodiscard]] std::optional<bool> forEachEntry(const std::string& assetName,
                                               const std::function<void(const Entry&)>& visit);

} // namespace catalogue
