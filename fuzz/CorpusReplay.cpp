// Without libFuzzer, each fuzz target still replays its seed corpus: every file given, or found in a folder
// given. The inputs in a folder named "parses" must be accepted by the reader, and each corpus needs some,
// so that a reader refusing everything cannot pass.
#include "ParseVerdict.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
constexpr const char* kMustParseFolder = "parses";
} // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
                if (entry.is_regular_file()) {
                    inputs.push_back(entry.path());
                }
            }
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    size_t mustParse = 0;
    size_t refused = 0;
    for (const auto& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        (void)takeInputParsed();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        const bool parsed = takeInputParsed();
        if (input.parent_path().filename() == kMustParseFolder) {
            ++mustParse;
            if (!parsed) {
                std::fprintf(stderr, "%s must parse but was refused\n", input.c_str());
                ++refused;
            }
        }
    }
    std::printf("replayed %zu inputs, %zu of them valid ones\n", inputs.size(), mustParse);
    if (mustParse == 0) {
        std::fprintf(stderr, "no input in a \"%s\" folder: nothing shows that the reader accepts anything\n",
                     kMustParseFolder);
    }
    return inputs.empty() || mustParse == 0 || refused > 0 ? 1 : 0;
}
