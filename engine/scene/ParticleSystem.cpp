/*
 * Loads particle emitter files and runs the effects they describe as scene nodes. A file is parsed
 * once per name into a shared cache, and initWithFile() copies its settings into the system and
 * sizes a fixed pool of particles. Each update() adds the particles that are due, ages the living
 * ones and drops the dead, keeping the living in the first count_ slots of the pool; draw() turns
 * those slots into quads. Nothing is emitted without a texture, and the per-frame update() is
 * scheduled by onEnter().
 */
#include "scene/ParticleSystem.h"

#include "Director.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/FileUtils.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// An emitter file as read once: its settings and the asset name its picture resolved to.
struct EmitterFile {
    EmitterConfig config;
    std::string textureName;
};

std::unordered_map<std::string, std::optional<EmitterFile>>& fileCache() {
    static std::unordered_map<std::string, std::optional<EmitterFile>> cache;
    return cache;
}

// The picture is looked for beside the emitter file first, then through the search folders.
std::optional<std::string> resolveTexture(const std::string& fileName, const std::string& textureFileName) {
    FileUtils& files = *FileUtils::getInstance();
    // The part up to and including the last slash is kept: "fx/fire.plist" with "spark.png" tries
    // "fx/spark.png". A name without a slash goes straight to the search folders.
    const size_t slash = fileName.rfind('/');
    if (slash != std::string::npos) {
        const std::string beside = fileName.substr(0, slash + 1) + textureFileName;
        if (files.isFileExist(beside)) {
            return beside;
        }
    }
    if (files.isFileExist(textureFileName)) {
        return textureFileName;
    }
    return std::nullopt;
}

std::optional<EmitterFile> readEmitterFile(const std::string& fileName) {
    const std::optional<std::string> data = FileUtils::getInstance()->getFileData(fileName);
    if (!data) {
        log("cannot load particle file \"%s\": it is missing or unreadable", fileName.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<EmitterConfig> config = EmitterConfig::parse(*data, &error);
    if (!config) {
        log("cannot load particle file \"%s\": %s", fileName.c_str(), error.c_str());
        return std::nullopt;
    }
    if (config->textureFileName.empty()) {
        log("cannot load particle file \"%s\": it names no picture", fileName.c_str());
        return std::nullopt;
    }
    std::optional<std::string> textureName = resolveTexture(fileName, config->textureFileName);
    if (!textureName) {
        log("cannot load particle file \"%s\": its picture \"%s\" is missing", fileName.c_str(),
            config->textureFileName.c_str());
        return std::nullopt;
    }
    return EmitterFile{std::move(*config), std::move(*textureName)};
}

// Read once per name, so a broken file is reported once however often the game asks for it.
const std::optional<EmitterFile>& cachedEmitterFile(const std::string& fileName) {
    auto& cache = fileCache();
    if (auto it = cache.find(fileName); it != cache.end()) {
        return it->second;
    }
    // Failures are stored too, as empty optionals. The reference survives later insertions, since
    // an unordered_map does not move its elements, but not purgeCachedFiles().
    return cache.emplace(fileName, readEmitterFile(fileName)).first->second;
}

// A value of 10 with a variance of 4 and a draw of -0.5 gives 8.
float vary(const Varied& v, Random& random) {
    return v.value + v.variance * random.nextSigned();
}

ParticleSystem::Color varyColor(const VariedColor& c, Random& random) {
    auto channel = [&random](const Varied& v) { return std::clamp(vary(v, random), 0.0f, 1.0f); };
    const float r = channel(c.r), g = channel(c.g), b = channel(c.b);
    return {r, g, b, channel(c.a)};
}

// Adding a half rounds to nearest, so 0.5 gives 128 and 1 gives 255. The clamp keeps the result
// within what a byte can hold.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistAssetName) {
    RefPtr<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithFile(plistAssetName)) {
        return nullptr;
    }
    return system;
}

void ParticleSystem::purgeCachedFiles() {
    fileCache().clear();
}

bool ParticleSystem::initWithFile(const std::string& plistAssetName) {
    if (!Node::init()) {
        return false;
    }
    fileName_ = plistAssetName;
    const std::optional<EmitterFile>& file = cachedEmitterFile(plistAssetName);
    // Still a success: the pool stays empty and the system inactive, so the caller gets a node
    // instead of null.
    if (!file) {
        return true;
    }
    // The texture cache reports a picture it cannot decode.
    texture_ = Director::getInstance()->getTextureCache().addImage(file->textureName);
    if (!texture_) {
        return true;
    }
    config_ = file->config;
    // The pool's size is the cap on living particles; emit() writes into it and never grows it.
    pool_.resize(config_.maxParticles);
    emissionRate_ = config_.emissionRate();
    active_ = true;
    return true;
}

void ParticleSystem::resetSystem() {
    active_ = texture_ != nullptr;
    // The pool keeps its old contents, but slots from count_ on are dead and emit() overwrites
    // them.
    count_ = 0;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0) {
            const float interval = 1.0f / emissionRate_;
            // Time is not saved up while the pool is full, so freed slots are not filled by a
            // burst for the whole wait. At 20 per second the interval is 0.05, and a dt of 0.12
            // emits two and carries 0.02 over.
            if (count_ < pool_.size()) {
                emitCounter_ += dt;
            }
            const Point worldOrigin = nodeToWorldTransform().apply({0, 0});
            while (count_ < pool_.size() && emitCounter_ >= interval) {
                emit(worldOrigin);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // A negative duration emits until stopSystem() is called.
        if (config_.duration >= 0 && elapsed_ > config_.duration) {
            stopSystem();
        }
    }
    for (size_t i = 0; i < count_;) {
        if (advance(pool_[i], dt)) {
            ++i;
        } else {
            // The last living particle fills the gap and i stays put, so that the moved one is
            // advanced too. This changes the drawing order.
            pool_[i] = pool_[--count_];
        }
    }
    if (!active_ && count_ == 0 && autoRemoveOnFinish_ && getParent()) {
        // Last statement: leaving the parent may free this system.
        removeFromParent(true);
    }
}

void ParticleSystem::emit(Point worldOrigin) {
    Random& random = Random::getInstance();
    Particle& p = pool_[count_++];
    p = Particle{};
    p.timeToLive = std::max(0.0f, vary(config_.lifespan, random));
    // Rates spread the change from start to finish over the lifetime: alpha going from 1 to 0.2 in
    // 2 seconds changes by -0.4 per second. A zero lifetime gives zero rates instead of a division
    // by zero, and the particle dies in the same update().
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.origin = worldOrigin;
    const float spreadX = config_.sourcePositionVariance.x * random.nextSigned();
    p.offset = {spreadX, config_.sourcePositionVariance.y * random.nextSigned()};

    p.color = varyColor(config_.startColor, random);
    const Color finish = varyColor(config_.finishColor, random);
    p.colorPerSecond = {(finish.r - p.color.r) * perSecond, (finish.g - p.color.g) * perSecond,
                        (finish.b - p.color.b) * perSecond, (finish.a - p.color.a) * perSecond};

    p.size = std::clamp(vary(config_.startSize, random), 0.0f, EmitterConfig::kMaxParticleSize);
    // With a negative finish size the particle keeps its starting size, as sizePerSecond stays 0.
    if (config_.finishSize.value >= 0) {
        const float finish =
            std::clamp(vary(config_.finishSize, random), 0.0f, EmitterConfig::kMaxParticleSize);
        p.sizePerSecond = (finish - p.size) * perSecond;
    }
    p.spin = vary(config_.startSpin, random);
    p.spinPerSecond = (vary(config_.endSpin, random) - p.spin) * perSecond;

    const float angle = vary(config_.angle, random) * kRadiansPerDegree;
    if (config_.mode == EmitterConfig::Mode::Gravity) {
        p.velocity = Point(std::cos(angle), std::sin(angle)) * vary(config_.speed, random);
        p.radialAcceleration = vary(config_.radialAcceleration, random);
        p.tangentialAcceleration = vary(config_.tangentialAcceleration, random);
    } else {
        // The spread offset becomes the circle's centre; offset itself is then recomputed from
        // centre, angle and radius, here and in advance().
        p.centre = p.offset;
        p.angle = angle;
        p.radius = vary(config_.startRadius, random);
        p.radiusPerSecond = (vary(config_.endRadius, random) - p.radius) * perSecond;
        p.radiansPerSecond = vary(config_.degreesPerSecond, random) * kRadiansPerDegree;
        p.offset = p.centre + Point(std::cos(angle), std::sin(angle)) * p.radius;
    }
}

bool ParticleSystem::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
        return false;
    }
    if (config_.mode == EmitterConfig::Mode::Gravity) {
        const float distance = p.offset.length();
        // A particle right on its origin has no direction, so radial and tangential pull are both
        // zero there and nothing is divided by zero.
        const Point radial = distance > 0 ? p.offset / distance : Point();
        const Point tangential(-radial.y, radial.x);
        const Point acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
        p.velocity += acceleration * dt;
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.offset = p.centre + Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
               p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
    return true;
}

Point ParticleSystem::nodePositionOf(const Particle& particle, const AffineTransform& worldToNode) const {
    // The origin is fixed in the world while the offset is in node space. If the node has moved 10
    // to the right, the origin lands 10 further left here, which cancels the move once drawn.
    // Rotating or scaling the node still turns or stretches the offset.
    return worldToNode.apply(particle.origin) + particle.offset;
}

Point ParticleSystem::worldPositionOf(const Particle& particle) const {
    return nodeToWorldTransform().apply(nodePositionOf(particle, worldToNodeTransform()));
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || count_ == 0) {
        return;
    }
    const Rect source = texture_->pixelRectOf({{0, 0}, texture_->getContentSize()});
    const AffineTransform worldToNode = nodeToWorld.inverted();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    quads_.clear();
    for (const Particle& p : getParticles()) {
        if (p.size <= 0) {
            continue;
        }
        const Point at = nodePositionOf(p, worldToNode);
        // The square is centred on its own origin, so it spins about its middle before being moved
        // into place. The node's opacity scales alpha only.
        quads_.push_back(
            {Rect(-p.size / 2, -p.size / 2, p.size, p.size),
             nodeToWorld * AffineTransform::translation(at.x, at.y) *
                 AffineTransform::rotation(-p.spin * kRadiansPerDegree),
             Color4(toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity))});
    }
    renderer.drawTexturedQuads(texture_.get(), source, quads_, config_.blend);
}

} // namespace engine
