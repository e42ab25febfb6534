/*
 * Turns a particle emitter property list into an EmitterConfig using libplist. The bytes are
 * parsed into a tree, a small reader looks up entries by key, and each usable number overwrites a
 * default in the config. Unusable entries are passed over, while data that is not a dictionary
 * ends the parse with a reason. The config copies what it needs, so the tree is freed on return.
 */
#include "scene/EmitterConfig.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace engine {

namespace {

// GL blend factor numbers as emitter files write them.
constexpr int64_t kGlOne = 1;

using PlistHandle = std::unique_ptr<void, decltype(&plist_free)>;

// Borrows the dictionary without owning it, so the tree must outlive the reader.
class DictReader {
public:
    explicit DictReader(plist_t dict) : dict_(dict) {}

    void read(const char* key, float& out) const {
        const std::optional<double> value = number(key);
        // The comparison is false for NaN and for infinity, and it also turns away finite doubles
        // beyond float's range, such as 1e39. In these cases out keeps its value.
        if (value && std::fabs(*value) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(*value);
        }
    }
    void read(const char* key, const char* varianceKey, Varied& out) const {
        read(key, out.value);
        read(varianceKey, out.variance);
    }
    // The variance word goes before the channel: startColor reads startColorRed and
    // startColorVarianceRed.
    void readColor(const char* prefix, VariedColor& out) const {
        const std::string base(prefix);
        const std::string variance = base + "Variance";
        read((base + "Red").c_str(), (variance + "Red").c_str(), out.r);
        read((base + "Green").c_str(), (variance + "Green").c_str(), out.g);
        read((base + "Blue").c_str(), (variance + "Blue").c_str(), out.b);
        read((base + "Alpha").c_str(), (variance + "Alpha").c_str(), out.a);
    }
    [[nodiscard]] std::optional<double> number(const char* key) const {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node) {
            return std::nullopt;
        }
        switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_UINT: {
            // Negative integers are stored as their two's complement bit pattern.
            uint64_t bits = 0;
            plist_get_uint_val(node, &bits);
            return static_cast<double>(static_cast<int64_t>(bits));
        }
        // A number written as a string is not converted and counts as missing.
        default:
            return std::nullopt;
        }
    }
    [[nodiscard]] std::string string(const char* key) const {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node || plist_get_node_type(node) != PLIST_STRING) {
            return {};
        }
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // Copied by length, since the text belongs to the tree.
        return text ? std::string(text, length) : std::string();
    }

private:
    plist_t dict_;
};

unsigned particleCount(const DictReader& reader) {
    const double count = reader.number("maxParticles").value_or(0);
    // Written as a negation so that NaN also ends up here, along with zero and negative counts.
    if (!(count > 0)) {
        return 0;
    }
    // The cap is applied before the cast, because converting a double too large for unsigned is
    // undefined. Fractions are cut: 12.9 becomes 12 and 0.5 becomes 0.
    return count >= EmitterConfig::kMaxParticles ? EmitterConfig::kMaxParticles
                                                 : static_cast<unsigned>(count);
}

// Looks at the destination factor alone: 1 means additive, and any other or missing value means
// alpha blending.
BlendMode blendMode(const DictReader& reader) {
    const double destination = reader.number("blendFuncDestination").value_or(0);
    return destination == kGlOne ? BlendMode::Additive : BlendMode::Alpha;
}

} // namespace

// A pool of 200 with a lifespan of 2 seconds gives 100 particles per second. The lifespan's
// variance plays no part.
float EmitterConfig::emissionRate() const {
    return lifespan.value > 0 ? static_cast<float>(maxParticles) / lifespan.value : 0.0f;
}

std::optional<EmitterConfig> EmitterConfig::parse(std::string_view data, std::string* error) {
    auto fail = [error](const char* reason) {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    // The upper limit keeps the cast to uint32_t below from cutting the size short.
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max()) {
        return fail("not a property list");
    }
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    // Frees the tree on every way out from here, the early returns included.
    const PlistHandle handle(root, &plist_free);
    if (!root) {
        return fail("not a property list");
    }
    if (plist_get_node_type(root) != PLIST_DICT) {
        return fail("the property list is not a dictionary");
    }
    const DictReader reader(root);
    // Starts with the defaults, which survive wherever a read finds nothing usable.
    EmitterConfig config;
    reader.read("duration", config.duration);
    config.maxParticles = particleCount(reader);
    reader.read("particleLifespan", "particleLifespanVariance", config.lifespan);
    reader.read("angle", "angleVariance", config.angle);
    reader.readColor("startColor", config.startColor);
    reader.readColor("finishColor", config.finishColor);
    reader.read("startParticleSize", "startParticleSizeVariance", config.startSize);
    reader.read("finishParticleSize", "finishParticleSizeVariance", config.finishSize);
    reader.read("rotationStart", "rotationStartVariance", config.startSpin);
    reader.read("rotationEnd", "rotationEndVariance", config.endSpin);
    reader.read("sourcePositionVariancex", config.sourcePositionVariance.x);
    reader.read("sourcePositionVariancey", config.sourcePositionVariance.y);
    // Exactly 1 selects radius mode. The entries of both modes are read either way.
    config.mode = reader.number("emitterType").value_or(0) == 1 ? Mode::Radius : Mode::Gravity;
    reader.read("gravityx", config.gravity.x);
    reader.read("gravityy", config.gravity.y);
    reader.read("speed", "speedVariance", config.speed);
    reader.read("radialAcceleration", "radialAccelVariance", config.radialAcceleration);
    reader.read("tangentialAcceleration", "tangentialAccelVariance", config.tangentialAcceleration);
    // The file's maximum radius is where particles start, and its minimum is where they end.
    reader.read("maxRadius", "maxRadiusVariance", config.startRadius);
    reader.read("minRadius", "minRadiusVariance", config.endRadius);
    reader.read("rotatePerSecond", "rotatePerSecondVariance", config.degreesPerSecond);
    config.blend = blendMode(reader);
    config.textureFileName = reader.string("textureFileName");
    return config;
}

} // namespace engine
