/*
 * Rewrites a script by finding each lettered point with a regular expression and putting its scene
 * coordinates in place, while the text between the points is copied as it stands.
 */
#include "support/ScriptPoints.h"

#include "utils/QVVisibleRect.h"

#include <cstdio>
#include <regex>

std::string placeScriptPoints(const std::string& text, engine::Size screen) {
    using namespaceQV::QVVisibleRect;
    // This sets shared state that the position and scale calls below read, so it comes first.
    QVVisibleRect::setupVisibleRect(screen, {1024, 768});
    const engine::Point centre = QVVisibleRect::getPosition(512, 384, false, false, false);
    const float cover = QVVisibleRect::getCoverScale();
    const std::regex point(R"(([DLRB])\((-?[0-9.]+),(-?[0-9.]+)\))");
    std::string placed;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), point), end; it != end; ++it) {
        const std::smatch& found = *it;
        const float x = std::stof(found[2]);
        const float y = std::stof(found[3]);
        const engine::Point design = QVVisibleRect::getPosition(x, y, false, false, false);
        // How far the last flag moves this point in x; L takes it off the design position and R
        // adds it.
        const float edgeShift = design.x - QVVisibleRect::getPosition(x, y, false, false, true).x;
        engine::Point scene = design;
        if (found[1] == "L") {
            scene.x -= edgeShift;
        } else if (found[1] == "R") {
            scene.x += edgeShift;
        } else if (found[1] == "B") {
            // With a cover scale of 1.25, B(612,384) lands 125 to the right of the centre.
            scene = centre + engine::Point(x - 512, y - 384) * cover;
        }
        char scenePoint[64];
        std::snprintf(scenePoint, sizeof scenePoint, "%.3f %.3f", scene.x, scene.y);
        placed.append(from, found[0].first).append(scenePoint);
        from = found[0].second;
    }
    // Copies what follows the last point, or the whole text when there was none.
    return placed.append(from, text.cend());
}
