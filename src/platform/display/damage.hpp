#pragma once

#include "platform/display/gpu/device.hpp"

#include <array>
#include <span>
#include <vector>

namespace qm {

/// The few rectangles that a picture repairs, out of the many areas that changed: those that overlap or touch are
/// joined, and so are two whose join adds little; then the pair whose join adds least, until at most `most` are left,
/// none of which touches another. Each is clipped to `within`; empty ones go.
std::vector<gpu::Box> mergeDamage(std::span<const gpu::Box> areas, const gpu::Box& within, std::size_t most);
/// The same into `into`, in place of what it held and in the room that it has.
void mergeDamage(std::span<const gpu::Box> areas, const gpu::Box& within, std::size_t most,
                 std::vector<gpu::Box>& into);

/// What the last pictures of the window changed, to repair a buffer that holds an older picture than the last one.
class RepairHistory {
public:
    /// The buffer of the oldest picture that is repaired rather than drawn anew.
    static constexpr std::size_t OLDEST = 4;

    /// What a picture that changed `own` draws again when the buffer holds the picture of `age` presents ago: `own` and
    /// what each picture since then changed. Empty when it must draw everything: an age of 0 or beyond what is known,
    /// or a picture drawn in full on the way; that picture is then told with `drewAll`. Otherwise it remembers what
    /// this picture changed, not what it repaired, so that no picture repairs all that changed since the first.
    /// The answer stands until the next; it and what is remembered are kept in room that the history keeps.
    const std::vector<gpu::Box>& repair(std::span<const gpu::Box> own, std::size_t age, const gpu::Box& within,
                                        std::size_t most);
    /// A picture drawn in full.
    void drewAll();

private:
    void remember(std::span<const gpu::Box> changed);
    /// What the picture of so many presents before the latest changed; empty for one drawn in full.
    const std::vector<gpu::Box>& picture(std::size_t back) const { return _pictures[(_latest + back) % OLDEST]; }

    /// A ring, which a picture at each frame passes through without allocating, as it would a queue's blocks.
    std::array<std::vector<gpu::Box>, OLDEST> _pictures;
    std::size_t _latest = 0;                  ///< its place in the ring
    std::size_t _known = 0;                   ///< of the pictures in the ring
    std::vector<gpu::Box> _gathered, _repair; ///< room for `repair`
};

/// The whole pixels that cover an area, with a margin for what is drawn on fractions of pixels.
gpu::Box pixelsAround(const Rect& area, int margin);

} // namespace qm
