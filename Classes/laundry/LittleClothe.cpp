/*
 * Shows one place on the line and takes in the clothe that belongs there. initWithClothe lays out
 * the outline and its pegs from the catalogue record, and getclotheBouning gives the area a drop
 * is tested against. additem flies the dropped clothe there, then changetexture puts its picture
 * on the outline sprite, so that sprite becomes the hung clothe and the dragged item can go.
 */
#include "laundry/LittleClothe.h"

#include "items/MovableItem.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/Sprite.h"

#include <cstdlib>
#include <string>

using engine::Point;
using engine::RefPtr;

namespace {

constexpr const char* kSinglePeg = "drying/clamp/clamp_5.png";
constexpr float kFlightSeconds = 0.2f;

std::string pegPicture(int number) {
    return "drying/clamp/clamp_" + std::to_string(number) + ".png";
}

RefPtr<engine::Sprite> pegAt(const std::string& picture, Point at) {
    RefPtr<engine::Sprite> peg = engine::Sprite::create(picture);
    peg->setPosition(at);
    return peg;
}

} // namespace

RefPtr<LittleClothe> LittleClothe::createWithClothe(const DryClothe& clothe) {
    return engine::makeInitialisedWith(&LittleClothe::initWithClothe, clothe);
}

bool LittleClothe::initWithClothe(const DryClothe& clothe) {
    const long b = lrand48() % 2;
    // A right point of (0, 0) means one peg, picture 5. Otherwise b picks a pair: 0 gives pictures
    // 1 and 3, 1 gives 2 and 4.
    const bool onePeg = clothe.rightPoint == Point(0, 0);
    const std::string leftPicture = onePeg ? kSinglePeg : pegPicture(1 + static_cast<int>(b));
    if (!Node::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(false);
    RefPtr<engine::Sprite> outline = engine::Sprite::create("drying/clothes/" + clothe.itemName + "_1.png");
    // Without its outline the place could never be filled.
    if (!outline || outline->getContentSize().width <= 0 || outline->getContentSize().height <= 0) {
        engine::log("the outline of %s cannot be shown", clothe.itemName.c_str());
        return false;
    }
    clotheSprite = outline;
    clotheSprite->setAnchorPoint({0, 0});
    clotheSprite->setPosition(0, 0);
    addChild(clotheSprite, kClotheZ);

    RefPtr<engine::Sprite> leftPeg = pegAt(leftPicture, clothe.leftPoint);
    // With the left peg at y 180 and 40 high the node is 200 high, so hung by its top at 218 the
    // outline starts at y 18.
    setContentSize(
        {outline->getContentSize().width, clothe.leftPoint.y + leftPeg->getContentSize().height * 0.5f});
    addChild(leftPeg, kPegZ);
    if (!onePeg) {
        addChild(pegAt(pegPicture(3 + static_cast<int>(b)), clothe.rightPoint), kPegZ);
    }
    clotheSize = outline->getContentSize();
    return true;
}

engine::Rect LittleClothe::getclotheBouning() const {
    // Only the corner is converted; the size is used as stored, which fits while neither this node
    // nor its parents are scaled.
    return {convertToWorldSpace({0, 0}), clotheSize};
}

void LittleClothe::additem(MovableItem* item) {
    item->setTouchable(false);
    // The clothe's own middle meets the outline's middle, so it covers the outline exactly when it lands.
    const Point middle = convertToWorldSpace({clotheSize.width * 0.5f, clotheSize.height * 0.5f});
    const engine::Size size = item->getContentSize();
    // Zero for a centred anchor; an anchor of (0, 0) on a clothe of 100 by 80 gives (-50, -40).
    const Point anchorShift((item->getAnchorPoint().x - 0.5f) * size.width,
                            (item->getAnchorPoint().y - 0.5f) * size.height);
    // The texture is taken over before RemoveSelf lets go of the item.
    item->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFlightSeconds, middle + anchorShift), engine::ScaleTo::create(0.2f, 1.1f),
        engine::ScaleTo::create(0.1f, 1.0f), engine::CallFunc::create([this, item] { changetexture(item); }),
        engine::RemoveSelf::create()));
}

void LittleClothe::changetexture(MovableItem* item) {
    clotheSprite->setTexture(item->getTexture());
}
