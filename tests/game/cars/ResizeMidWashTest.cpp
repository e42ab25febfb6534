#include "CarSession.h"

#include "support/ResizedAndBack.h"

namespace {

class ResizeMidWash : public CarSession {
public:
    // A pass of the step's tool over the car with the window resized halfway down, the finger still down.
    void rubResizingHalfway(DaubSprite* surface, float margin) {
        const float middle = wash()->getCar()->boundingBox().getMidY();
        rubPass(margin, [this, surface, middle, resized = false](float row) mutable {
            if (!resized && row < middle) {
                resized = true;
                expectResizesKeep(driver(), *surface, session->dataDir());
            }
        });
    }
};

// The sponge's foam half spread and the squeegee's mud half wiped when the window is resized: both stay on
// screen and in their counts, and the rest of the pass finishes the step.
TEST_F(ResizeMidWash, TheCarKeepsItsFoamAndItsWipedMud) {
    openSelection();
    chooseCar(0);
    openDoor();
    fillOil();
    pumpTyres();
    CarItem* car = wash()->getCar();
    hoseUntil([car] { return car->isHoseStepFinished(); });
    rubResizingHalfway(car->getFoamLayer(), 40);
    EXPECT_TRUE(car->isPaintFinished());
    driver().wait(kToolArrives);
    rubResizingHalfway(car->getDirtyLayer(), 60);
    EXPECT_TRUE(car->isCleanHasFinished());
}

} // namespace
