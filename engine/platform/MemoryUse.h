#pragma once

namespace engine {

// Call once when the engine starts: a block as large as a row of picture pixels or more goes back to the
// system when freed, so that the pictures of a left scene and the decoded pixels let go once on the GPU do
// not linger in the allocator (glibc otherwise raises that size as large blocks come and go). SDL's
// scratch surfaces, freed and taken again every frame, are kept for the next frame instead.
void manageLargeBlocks();
// Frees the kept scratch blocks that no SDL call took again since the last call; once a frame.
void dropUnusedScratchBlocks();

} // namespace engine
