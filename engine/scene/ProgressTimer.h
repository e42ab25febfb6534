#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace engine {

class Sprite;

// Shows a share of a sprite. Bar type: the shown part grows from the midpoint along the axes whose change
// rate is 1 and covers the whole sprite along the others.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null without a sprite.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    [[nodiscard]] const char* typeName() const override { return "ProgressTimer"; }

    void setType(Type type);
    void setMidpoint(Point midpoint);
    void setBarChangeRate(Point rate);
    // Kept within 0 to 100.
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return percentage_; }
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
    [[nodiscard]] std::string pictureName() const override;

private:
    void updateShownPart();

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    float percentage_ = 0;
    Rect fullRect_;
};

} // namespace engine
