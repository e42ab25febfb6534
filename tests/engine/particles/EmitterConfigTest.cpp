/*
 * Checks how property-list text becomes an EmitterConfig: which key fills which field, what stays
 * at its default, how numbers are limited and how unusable data is refused. Most tests write a few
 * entries, send them through the fixture's propertyList and EmitterConfig::parse by way of one
 * helper, and compare the fields of the result. The refusal test calls the parser directly,
 * because it needs the empty result and the error text. No scene or asset folder is involved.
 */
#include "scene/EmitterConfig.h"
#include "ParticleFixture.h"

#include <optional>

using engine::BlendMode;
using engine::EmitterConfig;

namespace {

// A refused list is recorded as a failure with the parser's reason, and a default config is
// returned, so the caller's checks go on without reading an empty optional. Use it just for lists
// that should parse.
EmitterConfig parsed(const EmitterEntries& entries) {
    std::string error;
    std::optional<EmitterConfig> config = EmitterConfig::parse(propertyList(entries), &error);
    EXPECT_TRUE(config) << error;
    return config.value_or(EmitterConfig{});
}

// Failures are reported at the lines in here, the same for each caller, so the label is what tells
// which field was wrong.
void expectVaried(const engine::Varied& v, float value, float variance, const char* what) {
    EXPECT_FLOAT_EQ(v.value, value) << what;
    EXPECT_FLOAT_EQ(v.variance, variance) << what;
}

} // namespace

// The sixteen colour numbers all differ, so a channel read from its neighbour's key, or a value
// swapped with its variance, shows up. Keep them distinct when changing them.
TEST(EmitterConfig, ReadsEveryGravityModeEntryWhetherWrittenAsRealOrInteger) {
    const EmitterConfig c = parsed({{"duration", real(2.5)},
                                    {"maxParticles", integer(40)},
                                    {"particleLifespan", real(0.8)},
                                    {"particleLifespanVariance", real(0.1)},
                                    {"angle", integer(90)},
                                    {"angleVariance", real(15)},
                                    {"speed", real(120)},
                                    {"speedVariance", real(20)},
                                    {"gravityx", real(5)},
                                    {"gravityy", integer(-300)},
                                    {"radialAcceleration", real(-10)},
                                    {"radialAccelVariance", real(3)},
                                    {"tangentialAcceleration", real(7)},
                                    {"tangentialAccelVariance", real(2)},
                                    {"startColorRed", real(0.9)},
                                    {"startColorGreen", real(0.8)},
                                    {"startColorBlue", real(0.7)},
                                    {"startColorAlpha", real(0.6)},
                                    {"startColorVarianceRed", real(0.01)},
                                    {"startColorVarianceGreen", real(0.02)},
                                    {"startColorVarianceBlue", real(0.03)},
                                    {"startColorVarianceAlpha", real(0.04)},
                                    {"finishColorRed", real(0.1)},
                                    {"finishColorGreen", real(0.2)},
                                    {"finishColorBlue", real(0.3)},
                                    {"finishColorAlpha", real(0.4)},
                                    {"finishColorVarianceRed", real(0.05)},
                                    {"finishColorVarianceGreen", real(0.06)},
                                    {"finishColorVarianceBlue", real(0.07)},
                                    {"finishColorVarianceAlpha", real(0.08)},
                                    {"startParticleSize", real(32)},
                                    {"startParticleSizeVariance", real(4)},
                                    {"finishParticleSize", integer(-1)},
                                    {"finishParticleSizeVariance", real(1)},
                                    {"rotationStart", real(10)},
                                    {"rotationStartVariance", real(11)},
                                    {"rotationEnd", real(360)},
                                    {"rotationEndVariance", real(12)},
                                    {"sourcePositionVariancex", real(30)},
                                    {"sourcePositionVariancey", real(6)},
                                    {"emitterType", integer(0)},
                                    {"textureFileName", text("spark.png")}});
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_EQ(c.maxParticles, 40u);
    // Pool over lifespan: 40 / 0.8 = 50 particles a second. The lifespan's variance of 0.1 takes
    // no part.
    EXPECT_FLOAT_EQ(c.emissionRate(), 50.0f);
    expectVaried(c.lifespan, 0.8f, 0.1f, "lifespan");
    expectVaried(c.angle, 90, 15, "angle");
    expectVaried(c.speed, 120, 20, "speed");
    EXPECT_FLOAT_EQ(c.gravity.x, 5);
    EXPECT_FLOAT_EQ(c.gravity.y, -300);
    expectVaried(c.radialAcceleration, -10, 3, "radial");
    expectVaried(c.tangentialAcceleration, 7, 2, "tangential");
    expectVaried(c.startColor.r, 0.9f, 0.01f, "start red");
    expectVaried(c.startColor.g, 0.8f, 0.02f, "start green");
    expectVaried(c.startColor.b, 0.7f, 0.03f, "start blue");
    expectVaried(c.startColor.a, 0.6f, 0.04f, "start alpha");
    expectVaried(c.finishColor.r, 0.1f, 0.05f, "finish red");
    expectVaried(c.finishColor.g, 0.2f, 0.06f, "finish green");
    expectVaried(c.finishColor.b, 0.3f, 0.07f, "finish blue");
    expectVaried(c.finishColor.a, 0.4f, 0.08f, "finish alpha");
    expectVaried(c.startSize, 32, 4, "start size");
    // The negative size must come through unclamped, because -1 is the mark for a particle that
    // keeps its start size.
    expectVaried(c.finishSize, -1, 1, "finish size");
    expectVaried(c.startSpin, 10, 11, "start spin");
    expectVaried(c.endSpin, 360, 12, "end spin");
    EXPECT_FLOAT_EQ(c.sourcePositionVariance.x, 30);
    EXPECT_FLOAT_EQ(c.sourcePositionVariance.y, 6);
    EXPECT_EQ(c.mode, EmitterConfig::Mode::Gravity);
    EXPECT_EQ(c.textureFileName, "spark.png");
}

TEST(EmitterConfig, ReadsTheRadiusModeEntries) {
    // The mode is written as a real here and as an integer in the test above; both forms must
    // select it.
    const EmitterConfig c = parsed({{"emitterType", real(1)},
                                    {"maxRadius", real(150)},
                                    {"maxRadiusVariance", real(10)},
                                    {"minRadius", real(20)},
                                    {"minRadiusVariance", real(5)},
                                    {"rotatePerSecond", real(-45)},
                                    {"rotatePerSecondVariance", real(9)}});
    EXPECT_EQ(c.mode, EmitterConfig::Mode::Radius);
    // The names change on the way in: maxRadius fills the start and minRadius the end, so a
    // particle travels inward, here from 150 to 20.
    expectVaried(c.startRadius, 150, 10, "start radius");
    expectVaried(c.endRadius, 20, 5, "end radius");
    expectVaried(c.degreesPerSecond, -45, 9, "degrees per second");
}

TEST(EmitterConfig, MissingAndUnusableEntriesKeepTheDefaults) {
    // Three kinds of entry that must not make the parse fail: text where a number belongs, a
    // number beyond the range of a float (which ends near 3.4e38), and a key that none of the
    // checks below concern.
    const EmitterConfig c =
        parsed({{"speed", text("fast")}, {"angle", real(1e39)}, {"configName", text("x")}});
    // Negative means emitting without end, so a file that gives no duration runs until it is
    // stopped.
    EXPECT_LT(c.duration, 0);
    EXPECT_EQ(c.maxParticles, 0u);
    EXPECT_FLOAT_EQ(c.speed.value, 0);
    EXPECT_FLOAT_EQ(c.angle.value, 0);
    // Negative again means keeping the start size; a default of 0 would instead shrink particles
    // to nothing.
    EXPECT_LT(c.finishSize.value, 0);
    EXPECT_EQ(c.blend, BlendMode::Alpha);
    // With an empty pool the rate has to be a plain 0. A NaN, as from dividing zero by zero, would
    // fail this comparison.
    EXPECT_FLOAT_EQ(c.emissionRate(), 0);
}

TEST(EmitterConfig, BlendsAdditivelyWhenTheDestinationFactorIsOne) {
    struct Case {
        long source, destination;
        BlendMode expected;
    };
    // Each destination is paired with both sources. The result follows the destination alone: 771
    // gives Alpha and 1 gives Additive, whether the source is 770 or 1.
    for (const Case& c : {Case{770, 771, BlendMode::Alpha}, Case{1, 771, BlendMode::Alpha},
                          Case{770, 1, BlendMode::Additive}, Case{1, 1, BlendMode::Additive}}) {
        EXPECT_EQ(
            parsed({{"blendFuncSource", integer(c.source)}, {"blendFuncDestination", integer(c.destination)}})
                .blend,
            c.expected)
            << c.source << "/" << c.destination;
    }
}

TEST(EmitterConfig, KeepsThePoolWithinBounds) {
    // The number is held as a finished element, so one table can mix integers and reals.
    struct Case {
        std::string written;
        unsigned expected;
    };
    // The field is unsigned, so -5 has to be raised to 0 before conversion or it would wrap to a
    // huge pool. 12.7 loses its fraction rather than rounding to 13, and a thousand million is cut
    // to the ceiling of 10000.
    for (const Case& c : {Case{integer(-5), 0}, Case{real(12.7), 12}, Case{integer(1000000000), 10000}}) {
        EXPECT_EQ(parsed({{"maxParticles", c.written}}).maxParticles, c.expected) << c.written;
    }
}

TEST(EmitterConfig, RefusesWhatIsNotADictionaryAndSaysWhy) {
    struct Case {
        std::string data;
        std::string error;
    };
    // The first two are not property lists at all; the third is a well-formed one whose root is a
    // string, hence the different reason. In the second, the \x02 escape ends at the g because
    // that is no hex digit; a letter from a to f there would be swallowed by it.
    for (const Case& c : {Case{"", "not a property list"}, Case{"\x01\x02garbage", "not a property list"},
                          Case{"<plist version=\"1.0\"><string>x</string></plist>",
                               "the property list is not a dictionary"}}) {
        // Fresh for each case, so a reason left over from the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(EmitterConfig::parse(c.data, &error)) << c.data;
        EXPECT_EQ(error, c.error) << c.data;
    }
}
