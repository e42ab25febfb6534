#pragma once

#include <string>

namespace engine {

// The pixel size a PNG or JPEG file's header gives, read without decoding the file; false for anything
// else or a size no picture of this game has (such a file is then decoded at once, and the decoder says
// what is wrong with it).
bool readPictureSize(const std::string& path, int& width, int& height);

} // namespace engine
