#pragma once

namespace engine {

// Whether asset files are still on their way: the browser page loads all but the splash's after the game
// has started, and says when they are in.
[[nodiscard]] bool assetsPending();
void setAssetsPending(bool pending);

} // namespace engine
