/*
 * Runs emitters frame by frame and checks how many particles live, where they are, how they look
 * and when a system ends. The tests write variants of the fixture's fountain, whose lifespan of 1
 * s lets most expectations be worked out by hand from the elapsed time. Motion and finish have
 * tables of cases with their own fixtures; the rest are single tests. Positions are compared in
 * world coordinates, because emitted particles do not follow a system that is moved.
 */
#include "ParticleFixture.h"
#include "scene/EmitterConfig.h"
#include "support/CasePrinters.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using engine::ParticleSystem;
using engine::Point;
using engine::RefPtr;
using test_cases::PrintTo;

namespace {

// Away from the origin, so that leaving out the emitter's position would show.
constexpr Point kEmitter{200, 150};

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

class ParticleSystemTest : public ParticleFixture {};

TEST_F(ParticleSystemTest, EmitsAtPoolOverLifespanPerSecondAndNeverMoreThanThePool) {
    writeEmitter("particles/fountain.plist", fountainEntries());
    RefPtr<ParticleSystem> system = addSystem("particles/fountain.plist", kEmitter);
    ASSERT_TRUE(system);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 25.0f);
    EXPECT_EQ(system->getTotalParticles(), 25u);

    seconds(0.5);
    // 25 a second for 0.5 s makes 12.5, and just whole particles count.
    EXPECT_EQ(system->getParticleCount(), 12u);

    // Once full, a slot is refilled only after its particle died.
    for (int frame = 0; frame < 180; ++frame) {
        frames(1);
        ASSERT_LE(system->getParticleCount(), 25u);
    }
    // Slightly below 25, since a slot can stand empty for a moment between a death and the next
    // emission.
    EXPECT_GE(system->getParticleCount(), 23u);
}

struct MotionCase {
    const char* name;
    // Applied over the fountain. Leave the lifespan, sizes and alpha alone, because the test body
    // computes age, size and fade from the fountain's values.
    EmitterEntries changes;
    // Where a particle of this age should be, relative to the emitter.
    std::function<Point(float age)> expected;
    // Largest error allowed on each axis, in world units.
    float tolerance;
};

class ParticleMotionTest : public ParticleFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(ParticleMotionTest, EveryParticleIsWhereItsAgeSaysAndGrowsAndFadesWithIt) {
    writeEmitter("particles/motion.plist", with(fountainEntries(), GetParam().changes));
    RefPtr<ParticleSystem> system = addSystem("particles/motion.plist", kEmitter);
    ASSERT_TRUE(system);
    // Shorter than the lifespan, so no particle has died yet and about 20 of different ages are
    // alive. The count is asserted because the loop would pass without checking anything if it
    // were empty.
    seconds(0.8);
    ASSERT_GT(system->getParticleCount(), 10u);
    for (const ParticleSystem::Particle& particle : system->getParticles()) {
        // Valid because each particle here starts with exactly 1 s to live; a lifespan variance
        // would break it.
        const float age = 1.0f - particle.timeToLive;
        const Point expected = kEmitter + GetParam().expected(age);
        const Point actual = system->worldPositionOf(particle);
        EXPECT_NEAR(actual.x, expected.x, GetParam().tolerance) << "age " << age;
        EXPECT_NEAR(actual.y, expected.y, GetParam().tolerance) << "age " << age;
        // Size runs from 10 to 30 and alpha from 1 to 0 over the life: at age 0.5 they are 20 and
        // 0.5.
        EXPECT_NEAR(particle.size, 10.0f + 20.0f * age, 1e-3f);
        EXPECT_NEAR(particle.color.a, 1.0f - age, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ParticleMotionTest,
    ::testing::Values(MotionCase{"GravityModeStraightAlongTheAngle",
                                 {},
                                 [](float age) {
                                     // Speed 100 along 30 degrees: at age 0.5 the particle is 50
                                     // units out, at about (43.3, 25).
                                     return Point(std::cos(radians(30)), std::sin(radians(30))) * (100 * age);
                                 },
                                 1e-2f},
                      // Stepped once per frame, so within half a frame's worth of gravity of the exact curve.
                      MotionCase{"GravityModeFallsUnderGravity",
                                 {{"angle", real(90)}, {"gravityx", real(40)}, {"gravityy", real(-200)}},
                                 [](float age) { return Point(20 * age * age, 100 * age - 100 * age * age); },
                                 2.0f},
                      MotionCase{"RadiusModeSpiralsInward",
                                 {{"emitterType", integer(1)},
                                  {"angle", real(0)},
                                  {"maxRadius", real(100)},
                                  {"minRadius", real(20)},
                                  {"rotatePerSecond", real(90)}},
                                 [](float age) {
                                     // The angle grows by 90 degrees a second while the radius
                                     // shrinks from 100 to 20: at age 0.5 that is 45 degrees and
                                     // 60 units, about (42.4, 42.4).
                                     return Point(std::cos(radians(90 * age)), std::sin(radians(90 * age))) *
                                            (100 - 80 * age);
                                 },
                                 1e-2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, VariancesSpreadParticlesBothWaysWithinTheirRange) {
    // With no speed a particle stays where it was emitted, so its position shows the source
    // variance alone. The y variance is not set, so y must match the emitter exactly.
    writeEmitter("particles/spread.plist", with(fountainEntries(), {{"speed", real(0)},
                                                                    {"sourcePositionVariancex", real(50)},
                                                                    {"startParticleSizeVariance", real(4)},
                                                                    {"finishParticleSize", integer(-1)}}));
    RefPtr<ParticleSystem> system = addSystem("particles/spread.plist", kEmitter);
    seconds(0.9);
    // The starting values lie on the failing side of the spread checks below, so a system without
    // particles cannot pass.
    float left = 0, right = 0, smallest = 100, largest = 0;
    for (const ParticleSystem::Particle& particle : system->getParticles()) {
        const Point at = system->worldPositionOf(particle);
        EXPECT_FLOAT_EQ(at.y, kEmitter.y);
        left = std::min(left, at.x - kEmitter.x);
        right = std::max(right, at.x - kEmitter.x);
        smallest = std::min(smallest, particle.size);
        largest = std::max(largest, particle.size);
    }
    // Each side has two bounds: the outer one is the allowed range of 50, the inner one catches a
    // spread that is too narrow or goes one way only. The inner bounds rely on the fixed seed and
    // some 22 particles.
    EXPECT_GE(left, -50.0f);
    EXPECT_LT(left, -20.0f);
    EXPECT_LE(right, 50.0f);
    EXPECT_GT(right, 20.0f);
    // A finish size of -1 keeps the start size, which varies from 6 to 14.
    EXPECT_GE(smallest, 6.0f);
    EXPECT_LT(smallest, 9.0f);
    EXPECT_LE(largest, 14.0f);
    EXPECT_GT(largest, 11.0f);
}

TEST_F(ParticleSystemTest, AbsurdSizesFromABrokenFileStayWithinOneScreenfulEitherWay) {
    // Taken literally, the size would fall in a line from 2.4e10 to -5e9 and drop below zero at an
    // age of about 0.83 s. Running for 0.9 s takes the oldest particles past that point, so both
    // the upper and the lower bound are put to the test.
    writeEmitter("particles/huge.plist", with(fountainEntries(), {{"startParticleSize", real(2.4e10)},
                                                                  {"finishParticleSize", real(-5e9)}}));
    RefPtr<ParticleSystem> system = addSystem("particles/huge.plist", kEmitter);
    seconds(0.9);
    ASSERT_GT(system->getParticleCount(), 0u);
    for (const ParticleSystem::Particle& particle : system->getParticles()) {
        EXPECT_LE(particle.size, engine::EmitterConfig::kMaxParticleSize);
        EXPECT_GE(particle.size, 0.0f);
    }
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldWhereTheyWereEmittedWhenTheSystemMoves) {
    // No speed, so a particle's world position is the emitter's position at the moment of its
    // birth.
    writeEmitter("particles/still.plist", with(fountainEntries(), {{"speed", real(0)}}));
    RefPtr<ParticleSystem> system = addSystem("particles/still.plist", {100, 100});
    seconds(0.3);
    const size_t before = system->getParticleCount();
    ASSERT_GT(before, 0u);
    system->setPosition(300, 120);
    // 0.6 s in all is less than the lifespan, so the particles from before the move are still
    // alive and must all be found at the first place.
    seconds(0.3);
    size_t atFirstPlace = 0, atSecondPlace = 0;
    for (const ParticleSystem::Particle& particle : system->getParticles()) {
        const Point at = system->worldPositionOf(particle);
        // Each comparison adds 1 or 0.
        atFirstPlace += at.distance({100, 100}) < 1e-3f;
        atSecondPlace += at.distance({300, 120}) < 1e-3f;
    }
    EXPECT_EQ(atFirstPlace, before);
    EXPECT_GT(atSecondPlace, 0u);
    // The two groups account for all particles, so none was dragged along or placed in between.
    EXPECT_EQ(atFirstPlace + atSecondPlace, system->getParticleCount());
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsEveryParticleAndAnotherSeedDoesNot) {
    writeEmitter("particles/random.plist",
                 with(fountainEntries(), {{"angleVariance", real(180)},
                                          {"speedVariance", real(50)},
                                          {"particleLifespanVariance", real(0.3)}}));
    // Seeds before the system exists, so its draws start from the same point in each run.
    auto run = [this](uint32_t seed) {
        engine::Random::getInstance().seed(seed);
        RefPtr<ParticleSystem> system = addSystem("particles/random.plist", kEmitter);
        seconds(1.0);
        std::vector<std::pair<float, float>> positions;
        for (const ParticleSystem::Particle& particle : system->getParticles()) {
            const Point at = system->worldPositionOf(particle);
            positions.emplace_back(at.x, at.y);
        }
        // Systems share one generator. One left in the scene would go on drawing numbers in the
        // next run and upset its sequence.
        system->removeFromParent();
        return positions;
    };
    const auto first = run(7);
    // Two empty lists would compare equal, so the repeat check needs a run that has particles.
    ASSERT_GT(first.size(), 10u);
    // Exact equality of floats is fair here: the same draws go through the same fixed frame steps.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, StopLetsTheLivingParticlesPlayOutAndResetStartsOver) {
    writeEmitter("particles/fountain.plist", fountainEntries());
    RefPtr<ParticleSystem> system = addSystem("particles/fountain.plist", kEmitter);
    // Leaves 12 particles, the oldest nearly half a second old.
    seconds(0.5);
    const size_t living = system->getParticleCount();
    ASSERT_GT(living, 0u);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The oldest have now passed 1 s and died, while those emitted just before the stop are about
    // 0.6 s old and live on.
    seconds(0.6);
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LT(system->getParticleCount(), living);
    // 1.1 s after the stop, longer than a full life, nothing can be left.
    seconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 0u);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    seconds(0.5);
    // The same 12 as a fresh system has after 0.5 s, so no part of an emission is carried over
    // from before the reset.
    EXPECT_EQ(system->getParticleCount(), 12u);
    // Resetting a system in full flow empties it at once, without waiting for a frame.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
}

struct FinishCase {
    const char* name;
    double duration;
    bool autoRemove;
    // Read just for a system that is still in the scene; for one that removed itself the value has
    // no effect.
    bool activeAtTheEnd;
    bool inTheSceneAtTheEnd;
};

class ParticleFinishTest : public ParticleFixture, public ::testing::WithParamInterface<FinishCase> {};

// The scene holds the only reference, so a system that removes itself is also destroyed.
TEST_P(ParticleFinishTest, ADurationEndsEmittingAndTheLastDeathEndsTheSystem) {
    const FinishCase& c = GetParam();
    writeEmitter("particles/burst.plist",
                 with(fountainEntries(), {{"duration", real(c.duration)}, {"particleLifespan", real(0.5)}}));
    // Made by hand rather than with addSystem, so that the flag is set before the system enters
    // the scene.
    RefPtr<ParticleSystem> created = ParticleSystem::create("particles/burst.plist");
    created->setAutoRemoveOnFinish(c.autoRemove);
    scene_->addChild(created);
    // From here the scene's reference is the last one.
    created.reset();

    // A duration of 0.2 s ends emission, but with a lifespan of 0.5 s the last particles live
    // until about 0.7 s. At 0.6 s the system must therefore still be there, even with auto-removal
    // on.
    seconds(0.6);
    ASSERT_EQ(scene_->getChildrenCount(), 1u);
    // A plain pointer that owns nothing. Once the system has removed itself it dangles, so it may
    // be used below only when the scene still has its child.
    auto* system = static_cast<ParticleSystem*>(scene_->getChildren().front().get());
    EXPECT_GT(system->getParticleCount(), 0u);
    seconds(2.0);
    ASSERT_EQ(scene_->getChildrenCount(), c.inTheSceneAtTheEnd ? 1u : 0u);
    if (c.inTheSceneAtTheEnd) {
        EXPECT_EQ(system->isActive(), c.activeAtTheEnd);
        // An endless emitter still has particles and a finished one has none, so one flag serves
        // both checks.
        EXPECT_EQ(system->getParticleCount() > 0, c.activeAtTheEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Durations, ParticleFinishTest,
                         ::testing::Values(FinishCase{"RemovesItself", 0.2, true, false, false},
                                           FinishCase{"StaysWithoutAutoRemove", 0.2, false, false, true},
                                           FinishCase{"ForeverNeverFinishes", -1, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
