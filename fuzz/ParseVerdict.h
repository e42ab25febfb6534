#pragma once

// A fuzz target says when the reader under test accepted its input as valid, so that the corpus replay can
// check that the inputs marked as valid (those in a "parses" folder of the corpus) still are.
void noteInputParsed();
// Whether the input just given was accepted; clears the answer for the next input.
[[nodiscard]] bool takeInputParsed();
