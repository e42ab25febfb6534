#pragma once

#include "platform/Renderer.h"
#include "scene/EmitterConfig.h"
#include "scene/Node.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Emits textured particles as an emitter file describes, from the node's origin. Particles stay in world
// space where they were emitted: moving the system moves only where new ones appear. A file that is missing,
// unreadable or whose picture cannot load gives an empty, inactive system (one log line per file name).
class ParticleSystem : public Node {
public:
    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
    };
    struct Particle {
        // World point of the system's origin when the particle was emitted.
        Point origin;
        // Offset from that origin, in the system's node space.
        Point offset;
        Color color;
        Color colorPerSecond;
        float size = 0;
        float sizePerSecond = 0;
        // Degrees, clockwise as seen.
        float spin = 0;
        float spinPerSecond = 0;
        float timeToLive = 0;
        // Gravity mode.
        Point velocity;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radius mode: circling this offset from the origin; the angle in radians.
        Point centre;
        float angle = 0;
        float radiansPerSecond = 0;
        float radius = 0;
        float radiusPerSecond = 0;
    };

    static RefPtr<ParticleSystem> create(const std::string& plistAssetName);
    bool initWithFile(const std::string& plistAssetName);
    // Forgets the emitter files read so far (after the asset root changed).
    static void purgeCachedFiles();

    // Emitting again from the start, without the particles alive so far.
    void resetSystem();
    // No new particles; the living ones play out.
    void stopSystem();
    // Emitting, or still within its duration.
    [[nodiscard]] bool isActive() const { return active_; }
    // When set, the system leaves its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    [[nodiscard]] size_t getParticleCount() const { return count_; }
    [[nodiscard]] size_t getTotalParticles() const { return pool_.size(); }
    [[nodiscard]] float getEmissionRate() const { return emissionRate_; }
    [[nodiscard]] const EmitterConfig& getConfig() const { return config_; }
    [[nodiscard]] BlendMode getBlendMode() const { return config_.blend; }
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] std::span<const Particle> getParticles() const { return {pool_.data(), count_}; }
    // Where the particle is now, in world points.
    [[nodiscard]] Point worldPositionOf(const Particle& particle) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    [[nodiscard]] const char* typeName() const override { return "ParticleSystem"; }
    // The emitter file, which names the effect better than its particle picture.
    [[nodiscard]] std::string pictureName() const override { return fileName_; }

private:
    void emit(Point worldOrigin);
    // False when the particle has died.
    [[nodiscard]] bool advance(Particle& particle, float dt) const;
    [[nodiscard]] Point nodePositionOf(const Particle& particle, const AffineTransform& worldToNode) const;

    std::string fileName_;
    EmitterConfig config_;
    RefPtr<Texture> texture_;
    // Living particles first: [0, count_).
    std::vector<Particle> pool_;
    size_t count_ = 0;
    // The living particles as the renderer's quads, kept so that drawing allocates nothing.
    std::vector<Renderer::Quad> quads_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
};

} // namespace engine
