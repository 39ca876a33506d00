#pragma once

#include "platform/base/object.hpp"

namespace qm {

class VectorText;

/// Finds what is never let go: track the suspects, play, and ask what remains. Nothing in the game switches it on.
namespace MemoryTracker {

inline bool enable = false;

/// While enabled, records the object without keeping it alive.
void track(Object& object, std::string label = {});

/// The report of the objects is appended to it.
void setDebugTextField(Weak<VectorText> field);

/// While enabled, writes both reports 40 ms after the next frame, when all that was dropped has been freed.
void gcAndCheck();
const std::string& labelsList();
const std::string& objectsList();

/// Switches it off and forgets everything.
void reset();

} // namespace MemoryTracker

} // namespace qm
