#pragma once

#include "base/Color.h"

#include <filesystem>
#include <functional>
#include <string>

// A fresh asset root for one test, with files written into it; the previous root comes back afterwards.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    void writeText(const std::string& name, const std::string& text) const;
    // A PNG (a JPEG when the name ends in .jpg) whose pixel colours come from the function (x right, y down
    // as in the image).
    void writePicture(const std::string& name, int width, int height,
                      const std::function<engine::Color4(int x, int y)>& colourAt) const;
    // A PNG of one colour.
    void writePicture(const std::string& name, int width, int height,
                      engine::Color4 colour = {255, 255, 255, 255}) const;

private:
    std::filesystem::path root_;
    std::string previousRoot_;
};
