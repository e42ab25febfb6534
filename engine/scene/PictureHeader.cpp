/*
 * Finds a picture's pixel size from the first bytes of its file. readPictureSize() reads just
 * enough for a PNG header, and if that does not match it reads on, up to 64 KiB in all, and
 * searches the JPEG segments. Width and height are written only when a size is accepted.
 */
#include "scene/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Pictures this game draws are far smaller; anything else is left to the decoder to refuse.
constexpr uint32_t kLargest = 16384;
constexpr size_t kPngHeaderBytes = 24;
// A JPEG's frame header comes after its tables and metadata, which are seldom longer than this.
constexpr size_t kJpegHeaderBytes = 1 << 16;

uint32_t bigEndian(const unsigned char* at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = value << 8 | at[i];
    }
    return value;
}

bool plausible(uint32_t w, uint32_t h, int& width, int& height) {
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool pngSize(const std::vector<unsigned char>& header, int& width, int& height) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size comes from the IHDR chunk, which follows the 8-byte signature: its type is at 12,
    // the width at 16 and the height at 20.
    if (header.size() < kPngHeaderBytes ||
        !std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    return plausible(bigEndian(header.data() + 16, 4), bigEndian(header.data() + 20, 4), width, height);
}

// Walks the marker segments to the first start-of-frame, which holds the height and the width.
bool jpegSize(const std::vector<unsigned char>& header, int& width, int& height) {
    if (header.size() < 4 || header[0] != 0xFF || header[1] != 0xD8) {
        return false;
    }
    size_t at = 2;
    while (at + 4 <= header.size()) {
        if (header[at] != 0xFF) {
            return false;
        }
        const unsigned char marker = header[at + 1];
        if (marker == 0xFF) {
            // Fill byte before a marker.
            ++at;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const uint32_t length = bigEndian(header.data() + at + 2, 2);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Length, precision, height and width follow the marker, so the height at offset 5
            // comes before the width at 7.
            return at + 9 <= header.size() && length >= 7 &&
                   plausible(bigEndian(header.data() + at + 7, 2), bigEndian(header.data() + at + 5, 2),
                             width, height);
        }
        // Scan data or the image's end came before a frame header, or the length cannot even cover
        // its own field.
        if (marker == 0xD9 || marker == 0xDA || length < 2) {
            return false;
        }
        // The length counts its own two bytes but not the marker: a segment of length 16 at 2
        // leads to 20. A step past the bytes read ends the loop with false.
        at += 2 + length;
    }
    return false;
}

} // namespace

bool readPictureSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> header;
    const auto readUpTo = [&file, &header](size_t bytes) {
        const size_t had = header.size();
        header.resize(bytes);
        file.read(reinterpret_cast<char*>(header.data() + had), static_cast<std::streamsize>(bytes - had));
        // Shrinks to what was really read, so that the parsers never take padding zeros for file
        // content. The second call appends to the bytes of the first.
        header.resize(had + static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    };
    readUpTo(kPngHeaderBytes);
    if (pngSize(header, width, height)) {
        return true;
    }
    readUpTo(kJpegHeaderBytes);
    return jpegSize(header, width, height);
}

} // namespace engine
