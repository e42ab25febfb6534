#pragma once

#include "ScriptRun.h"
#include "base/Geometry.h"
#include "support/CasePrinters.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

// Counts over the scene dumps and the sound log that a playthrough script wrote.

inline int typed(const nlohmann::json& scene, const std::string& type) {
    return ScriptRun::count(scene, [&type](const nlohmann::json& n) { return n.value("type", "") == type; });
}
inline int showing(const nlohmann::json& scene, const std::string& picture) {
    return ScriptRun::count(
        scene, [&picture](const nlohmann::json& n) { return n.value("picture", "") == picture; });
}
// Nodes whose picture's name starts so ("cleaning/paper_").
inline int showingFrom(const nlohmann::json& scene, const std::string& prefix) {
    return ScriptRun::count(
        scene, [&prefix](const nlohmann::json& n) { return n.value("picture", "").starts_with(prefix); });
}
inline int tagged(const nlohmann::json& scene, int tag) {
    return ScriptRun::count(scene, [tag](const nlohmann::json& n) { return n.value("tag", -1) == tag; });
}
// Nodes with a tag from `from` to `to`, both included.
inline int tagged(const nlohmann::json& scene, int from, int to) {
    return ScriptRun::count(scene, [from, to](const nlohmann::json& n) {
        const int tag = n.value("tag", -1);
        return tag >= from && tag <= to;
    });
}
inline int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

inline std::string sizeName(engine::Size screen) {
    return std::to_string(static_cast<int>(screen.width)) + "x" +
           std::to_string(static_cast<int>(screen.height));
}
// The screens every activity is played through on from launch, as test cases named WIDTHxHEIGHT.
inline const auto kPlaythroughScreens =
    ::testing::Values(engine::Size{1024, 768}, engine::Size{1920, 1080}, engine::Size{800, 480});
inline std::string screenCaseName(const ::testing::TestParamInfo<engine::Size>& info) {
    return sizeName(info.param);
}
