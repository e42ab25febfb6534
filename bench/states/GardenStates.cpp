/*
 * Reaches the garden's result overlay by replaying a recorded playthrough script instead of
 * steering the scene from code. The script text is filtered, its points are placed for the current
 * frame size, and it is then parsed and run on the player's driver. It starts from the launch, so
 * nothing may be played before it.
 */
#include "states/SceneStates.h"
#include "states/StatePlayer.h"

#include "harness/Script.h"
#include "support/ScriptPoints.h"

#include "Director.h"
#include "platform/View.h"

#include <fstream>
#include <sstream>

namespace {

// The garden's playthrough script (every step from the launch) up to its result overlay, without the files
// it writes.
bool playedToTheOverlay(StatePlayer& play) {
    std::ifstream file(PETHOUSE_SOURCE_DIR "/tests/playthrough/scripts/planting.txt");
    std::stringstream played;
    // Stops before the first line that names OUT/11-result, or at the end of the file. A file that
    // cannot be opened gives no lines, and so an empty script.
    for (std::string line; std::getline(file, line) && line.find("OUT/11-result") == std::string::npos;) {
        if (line.find("OUT/") == std::string::npos) {
            played << line << '\n';
        }
    }
    std::string error;
    const auto script = engine::Script::parse(
        placeScriptPoints(played.str(), engine::Director::getInstance()->getView().getFrameSize()), error);
    // A failed parse, a failed run or an overlay that does not show within two seconds each give
    // false; the error text is not passed on.
    return script && script->run(play.driver(), error) && play.waitForNode("WellDoneLayer", 2) != nullptr;
}

const SceneStates::Registration garden("Planting", {
                                                       {"result overlay",
                                                        [](StatePlayer& play) {
                                                            if (!playedToTheOverlay(play)) {
                                                                return false;
                                                            }
                                                            // The overlay's glow turns.
                                                            play.wait(1);
                                                            return true;
                                                        }},
                                                   });

} // namespace
