#pragma once

#include "DataContainer/CatalogueRecords.h"

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

class MovableItem;

namespace engine {
class Sprite;
}

// One place on the drying line: the clothe's pale outline with its pegs, which shows the real clothe once
// that has been hung there.
class LittleClothe : public engine::Node {
public:
    static constexpr int kClotheZ = 1;
    static constexpr int kPegZ = 2;

    // Null when the outline picture cannot be shown.
    static engine::RefPtr<LittleClothe> createWithClothe(const DryClothe& clothe);
    // The outline at the node's origin, the pegs on its top edge; the node's top lies half a peg above the
    // left peg's centre.
    bool initWithClothe(const DryClothe& clothe);
    [[nodiscard]] const char* typeName() const override { return "LittleClothe"; }

    // The clothe picture's rectangle in scene points.
    [[nodiscard]] engine::Rect getclotheBouning() const;
    // Takes the right clothe in: it flies onto the outline, which then shows it, and goes.
    void additem(MovableItem* item);
    // The outline shows the item's picture from now on.
    void changetexture(MovableItem* item);

    [[nodiscard]] engine::Size getClotheSize() const { return clotheSize; }
    [[nodiscard]] engine::Sprite* getClotheSprite() const { return clotheSprite; }

private:
    engine::Size clotheSize;
    engine::Sprite* clotheSprite = nullptr;
};
