#pragma once

#include "base/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>

// The SVG source a runtime picture is drawn from: "ui/btn_home.png" comes from
// assets/pictures/ui/btn_home.svg, "bg/bg_play.jpg" from assets/pictures/bg/bg_play.jpg.svg.
[[nodiscard]] std::filesystem::path pictureSourceOf(const std::string& assetName);
// The runtime picture a source under assets/pictures becomes (the reverse of pictureSourceOf).
[[nodiscard]] std::string pictureOfSource(const std::filesystem::path& relativeSource);
// The size in points the source declares on its root element (width="W" height="H", whole points); nothing
// when the source is missing or declares none.
[[nodiscard]] std::optional<engine::Size> declaredPictureSize(const std::filesystem::path& source);
