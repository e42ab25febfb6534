/*
 * Keeps one process-wide flag that a target raises and that reading the answer lowers again.
 */
#include "ParseVerdict.h"

namespace {
bool parsed = false;
} // namespace

void noteInputParsed() {
    parsed = true;
}

bool takeInputParsed() {
    const bool answer = parsed;
    parsed = false;
    return answer;
}
