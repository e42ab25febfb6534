/*
 * Lays out and draws short texts in two tiny bitmap fonts whose metrics are small enough to work
 * out each expected rectangle by hand. The fixture writes the font texts and their two-coloured
 * pages as temporary assets; labels load them by name, and the tests read back glyphs, sizes and
 * drawn pixels. Glyph quads are in points with y growing upwards from the label's bottom edge,
 * while source rectangles are in page pixels from its top left corner. Fonts and textures are
 * cached beyond a single label, so the caches are emptied wherever a fresh load matters.
 */
#include "scene/Label.h"
#include "Director.h"
#include "scene/BitmapFont.h"
#include "scene/Texture.h"
#include "scene/TextureCache.h"
#include "support/LogCapture.h"
#include "support/SoftwareScreen.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Label;
using engine::Rect;
using engine::TextAlignment;

namespace {

// 'A' and 'B' on a 32 x 16 page (A red, B green), a blank, and a kerning pair that pulls B under A.
constexpr const char* kFont = R"(info face="Test Face" size=16 bold=0 padding=0,0,0,0
common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1 packed=0
page id=0 file="page.png"
chars count=3
char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-2
)";

// The same font drawn at two pixels a point: every measure doubled, the page 64 x 32.
constexpr const char* kDenseFont = R"(info face="Test Face" size=32 bold=0 padding=0,0,0,0
common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="dense.png"
chars count=2
char id=65 x=0 y=0 width=20 height=24 xoffset=2 yoffset=4 xadvance=24 page=0 chnl=15
char id=66 x=20 y=0 width=16 height=24 xoffset=0 yoffset=4 xadvance=20 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-4
)";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BitmapFont::purgeCachedFonts();
        engine::Director::getInstance()->reset();
        assets_.writeText("fonts/test.fnt", kFont);
        // Red covers the 10 columns of A and green the rest, so a drawn pixel's colour tells which
        // glyph it came from.
        assets_.writePicture("fonts/page.png", 32, 16, [](int x, int) {
            return x < 10 ? engine::Color4{255, 0, 0, 255} : engine::Color4{0, 255, 0, 255};
        });
        assets_.writeText("fonts/dense.fnt", kDenseFont);
        // Twice the size, so the border between the colours moves to column 20.
        assets_.writePicture("fonts/dense.png", 64, 32, [](int x, int) {
            return x < 20 ? engine::Color4{255, 0, 0, 255} : engine::Color4{0, 255, 0, 255};
        });
    }
    // Drops the fonts and the Director's state so that nothing loaded from this test's assets
    // reaches the next one.
    void TearDown() override {
        engine::BitmapFont::purgeCachedFonts();
        engine::Director::getInstance()->reset();
    }

    TempAssets assets_;
};

TEST_F(LabelTest, PlacesGlyphsByOffsetAdvanceAndKerningFromTheTopLine) {
    auto label = Label::create("AB", "fonts/test.fnt");
    ASSERT_TRUE(label);
    const auto& glyphs = label->getGlyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].code, 'A');
    // x is A's xoffset of 1. y is the line height less yoffset and glyph height: 20 - 2 - 12 = 6.
    EXPECT_EQ(glyphs[0].quad, Rect(1, 6, 10, 12));
    EXPECT_EQ(glyphs[0].source, Rect(0, 0, 10, 12));
    // Pen 12 after A, pulled back 2 by the kerning pair.
    EXPECT_EQ(glyphs[1].quad, Rect(10, 6, 8, 12));
    EXPECT_EQ(glyphs[1].source, Rect(10, 0, 8, 12));
    // The width is the sum of advances and kerning, 12 - 2 + 10 = 20, and not the right edge of
    // the last quad, which is 18.
    EXPECT_EQ(label->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(label->dumpText(), "AB");
}

TEST_F(LabelTest, AlignsEachLineInsideTheLabelWidth) {
    struct Case {
        TextAlignment alignment;
        float secondLineX;
    };
    // "A" advances 12, "B" 10: the second line has 2 points to spare.
    for (const Case& c :
         {Case{TextAlignment::Left, 0}, Case{TextAlignment::Center, 1}, Case{TextAlignment::Right, 2}}) {
        // With a line width of 0 the label is as wide as its longest line, here the 12 of "A".
        auto label = Label::create("A\nB", "fonts/test.fnt", 0, c.alignment);
        const auto& glyphs = label->getGlyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        // Two lines make the label 40 high, so the top line's glyph sits at 40 - 2 - 12 = 26 and
        // the lower one at 6.
        EXPECT_EQ(glyphs[0].quad, Rect(1, 26, 10, 12)) << "first line stays at the top";
        EXPECT_EQ(glyphs[1].quad, Rect(c.secondLineX, 6, 8, 12)) << static_cast<int>(c.alignment);
        EXPECT_EQ(label->getContentSize(), engine::Size(12, 40));
    }
}

TEST_F(LabelTest, WrapsAtBlanksToTheLineWidth) {
    struct Case {
        const char* text;
        float lineWidth;
        size_t lines;
    };
    // Advances decide the breaks: "AB" is 12 - 2 + 10 = 20 and a blank adds 6, so "AB AB" is 20 +
    // 6 + 20 = 46. A single A takes 12 and two take 24, so a width of 15 holds one A a line.
    const Case cases[] = {
        {"AB AB AB", 30, 3}, // each "AB" is 20 wide, "AB AB" 46
        {"AB AB AB", 46, 2}, // a line exactly as wide as its text fits
        {"AAA", 15, 3},      // a word wider than the line is cut
        {"A\n\nA", 0, 3},    // an empty line keeps its height
        {"AB  AB", 100, 1},  // no wrap needed
        {"", 30, 0},
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "fonts/test.fnt", c.lineWidth);
        EXPECT_EQ(label->getLineCount(), c.lines) << c.text << " in " << c.lineWidth;
        // Each line adds the full line height of 20, even one without glyphs; an empty text has no
        // lines and so no height.
        EXPECT_EQ(label->getContentSize().height, 20.0f * static_cast<float>(c.lines)) << c.text;
    }
    // The blank at a break is dropped: every wrapped line starts at the left edge.
    auto wrapped = Label::create("AB AB", "fonts/test.fnt", 30, TextAlignment::Center);
    // The blank yields no glyph, so index 2 is the A that opens the second line.
    ASSERT_EQ(wrapped->getGlyphs().size(), 4u);
    // Centred in 30, a line of 20 starts at 5 and A's xoffset makes it 6. Had the blank stayed at
    // the end of the line, its 26 would start at 2 and put A at 3.
    EXPECT_EQ(wrapped->getGlyphs()[0].quad.origin, engine::Point(6, 26));
    EXPECT_EQ(wrapped->getGlyphs()[2].quad.origin, engine::Point(6, 6));
    // A wrapped label keeps the width it was given, although its lines are only 20 wide.
    EXPECT_EQ(wrapped->getContentSize().width, 30);
}

TEST_F(LabelTest, SetStringLaysOutAgain) {
    auto label = Label::create("", "fonts/test.fnt");
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    // Starts from an empty label, so the glyphs and size must come from the new text: 10 + 6 + 12
    // = 28 wide, with two glyphs as the blank has none.
    label->setString("B A");
    EXPECT_EQ(label->getGlyphs().size(), 2u);
    EXPECT_EQ(label->getContentSize(), engine::Size(28, 20));
    EXPECT_EQ(label->getString(), "B A");
}

TEST_F(LabelTest, MissingFontOrPageLeavesAnEmptyLabelAndLogsOncePerFont) {
    // This font's text can be read and has an A, but the picture it names does not exist. The
    // other font tried below has no file at all.
    assets_.writeText("fonts/nopage.fnt",
                      "common lineHeight=20\npage id=0 file=\"gone.png\"\nchar id=65 x=0 y=0 "
                      "width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n");
    LogCapture log;
    for (const char* font : {"fonts/absent.fnt", "fonts/nopage.fnt"}) {
        // The second label asks for the same broken font again, which must not be logged a second
        // time.
        for (int i = 0; i < 2; ++i) {
            auto label = Label::create("AB", font);
            ASSERT_TRUE(label) << "a label is made even without its font";
            EXPECT_TRUE(label->getGlyphs().empty());
            EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
            EXPECT_EQ(label->dumpText(), "AB");
        }
    }
    for (const char* font : {"\"fonts/absent.fnt\"", "\"fonts/nopage.fnt\""}) {
        const auto lines = log.lines();
        // Counts only lines that name the font in quotes, so a message about something else, such
        // as the page picture, does not disturb the result.
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [font](const std::string& line) { return line.find(font) != std::string::npos; }),
            1)
            << font;
    }
}

TEST_F(LabelTest, DrawsEachGlyphFromItsPartOfThePage) {
    SoftwareScreen screen(40, 30);
    auto label = Label::create("AB", "fonts/test.fnt");
    // Anchored at its lower left corner, the label's points fall on the same screen coordinates,
    // and the quads worked out above can be sampled directly.
    label->setAnchorPoint({0, 0});
    screen.draw(*label);
    const auto pixelAt = [&screen](float x, float yUp) {
        const engine::Color4 shown = screen.colourAt({x, yUp});
        return std::vector<int>{shown.r, shown.g, shown.b};
    };
    // A covers x 1 to 11 and B x 10 to 18, both from y 6 to 18. The samples avoid the column where
    // they overlap, and y 2 lies below both.
    EXPECT_EQ(pixelAt(5, 10), (std::vector<int>{255, 0, 0})) << "inside A";
    EXPECT_EQ(pixelAt(15, 10), (std::vector<int>{0, 255, 0})) << "inside B";
    EXPECT_EQ(pixelAt(5, 2), (std::vector<int>{0, 0, 0})) << "below the glyphs";
}

// Pictures load at two pixels a point and are halved for a screen that shows one or fewer: a font's page
// is one of them, and its text keeps its size in points and shows its own glyphs on every screen.
TEST_F(LabelTest, APageDrawnAtTwoPixelsAPointGivesTheSameTextOnEveryScreen) {
    for (const float screenPixelsPerPoint : {0.625f, 1.0f, 1.17f, 2.0f}) {
        // Fonts and textures loaded in the previous round were made for another screen scale and
        // must be loaded again.
        engine::BitmapFont::purgeCachedFonts();
        engine::Director::getInstance()->reset();
        engine::TextureCache& textures = engine::Director::getInstance()->getTextureCache();
        // Both scales are set before the label is created, since creating it loads the page.
        textures.setPictureContentScale(2);
        textures.setScreenPixelsPerPoint(screenPixelsPerPoint);
        auto label = Label::create("AB", "fonts/dense.fnt");
        // The scale the page really ended up with, which depends on whether it was halved for this
        // screen.
        const float pixelsPerPoint = textures.addImage("fonts/dense.png")->getContentScale();
        const auto& glyphs = label->getGlyphs();
        ASSERT_EQ(glyphs.size(), 2u) << screenPixelsPerPoint;
        EXPECT_EQ(glyphs[0].quad, Rect(1, 6, 10, 12)) << screenPixelsPerPoint;
        EXPECT_EQ(glyphs[1].quad, Rect(10, 6, 8, 12)) << screenPixelsPerPoint;
        // Sources follow the loaded page: at two pixels a point B lies at x 20 and is 16 x 24, on
        // a halved page at x 10 and 8 x 12. The quads above stay the same in points.
        EXPECT_EQ(glyphs[1].source,
                  Rect(Rect(10, 0, 8, 12).origin * pixelsPerPoint, Rect(10, 0, 8, 12).size * pixelsPerPoint))
            << screenPixelsPerPoint;
        EXPECT_EQ(label->getContentSize(), engine::Size(20, 20)) << screenPixelsPerPoint;

        SoftwareScreen screen(40, 30);
        label->setAnchorPoint({0, 0});
        screen.draw(*label);
        // Right rectangles could still cut the wrong part from a halved page, so the drawn colours
        // are tested as well.
        const engine::Color4 inA = screen.colourAt({5, 10});
        const engine::Color4 inB = screen.colourAt({15, 10});
        EXPECT_EQ(std::vector<int>({inA.r, inA.g, inA.b}), (std::vector<int>{255, 0, 0}))
            << screenPixelsPerPoint;
        EXPECT_EQ(std::vector<int>({inB.r, inB.g, inB.b}), (std::vector<int>{0, 255, 0}))
            << screenPixelsPerPoint;
    }
}

} // namespace
