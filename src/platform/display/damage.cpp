/*
 * Works out which pixels to redraw when a picture is drawn over an older one. The history keeps
 * the changed boxes of recent pictures; repair() adds those the old picture missed to the new ones
 * and has mergeDamage() reduce them to a few boxes. An empty result means that the past is not
 * known well enough, and the caller then draws everything and reports it with drewAll().
 */
#include "platform/display/damage.hpp"

#include "platform/base/numbers.hpp"

#include <cmath>

namespace qm {
namespace {

/// Joining two areas that waste at most this many pixels costs less than drawing the tree once more.
constexpr long long CHEAP_WASTE = 64 * 64;
/// Beyond that many, pairs are not weighed: they all become one.
constexpr std::size_t MOST_WEIGHED = 256;

long long areaOf(const gpu::Box& box) {
    // Widened before multiplying, so that the product of two large sides is not computed as an
    // int.
    return box.empty() ? 0 : static_cast<long long>(box.width()) * box.height();
}

gpu::Box joined(const gpu::Box& first, const gpu::Box& second) {
    return {std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
            std::max(first.bottom, second.bottom)};
}

bool touch(const gpu::Box& first, const gpu::Box& second) {
    // Inclusive, so boxes that merely share an edge or a corner count as touching.
    return first.left <= second.right && second.left <= first.right && first.top <= second.bottom &&
           second.top <= first.bottom;
}

long long waste(const gpu::Box& first, const gpu::Box& second) {
    // Negative when the boxes overlap enough, since the shared pixels are subtracted twice.
    return areaOf(joined(first, second)) - areaOf(first) - areaOf(second);
}

} // namespace

gpu::Box pixelsAround(const Rect& area, int margin) {
    const auto edge = [](double value, bool up) {
        // Rounds outwards, so 1.2 to 3.5 covers 1 to 4. Clamping comes before the conversion to
        // keep huge values within int.
        return toInt(clampTo(up ? std::ceil(value) : std::floor(value), -1e6, 1e6));
    };
    return gpu::Box{edge(area.x, false), edge(area.y, false), edge(area.right(), true), edge(area.bottom(), true)}
        .inflated(margin);
}

const std::vector<gpu::Box>& RepairHistory::repair(std::span<const gpu::Box> own, std::size_t age,
                                                   const gpu::Box& within, std::size_t most) {
    _repair.clear();
    std::vector<gpu::Box>& boxes = _gathered;
    boxes.assign(own.begin(), own.end());
    // Age 1 needs no history, age 3 needs the two latest pictures, and age 0 says nothing about
    // the old content.
    bool known = age > 0 && age <= _known + 1 && age <= OLDEST;
    for (std::size_t back = 0; known && back + 1 < age; ++back) {
        const std::vector<gpu::Box>& changed = picture(back);
        // An empty list is what drewAll() stores, so the changes of that picture are not known box
        // by box.
        known = !changed.empty();
        if (known) boxes.insert(boxes.end(), changed.begin(), changed.end());
    }
    if (!known) return _repair; // empty, and the picture drawn in full is told with `drewAll`
    // Comes after the loop, because it shifts the history and overwrites its oldest slot.
    remember(own);
    // The areas go back as given, neither clipped nor merged.
    if (age == 1) {
        _repair.swap(boxes);
    } else {
        mergeDamage(boxes, within, most, _repair);
    }
    return _repair;
}

void RepairHistory::drewAll() {
    remember({});
}

void RepairHistory::remember(std::span<const gpu::Box> changed) {
    // Steps back one slot without going below zero; with 4 slots, 0 is followed by 3.
    _latest = (_latest + OLDEST - 1) % OLDEST;
    _pictures[_latest].assign(changed.begin(), changed.end());
    _known = std::min(_known + 1, OLDEST);
}

std::vector<gpu::Box> mergeDamage(std::span<const gpu::Box> areas, const gpu::Box& within, std::size_t most) {
    std::vector<gpu::Box> boxes;
    mergeDamage(areas, within, most, boxes);
    return boxes;
}

void mergeDamage(std::span<const gpu::Box> areas, const gpu::Box& within, std::size_t most,
                 std::vector<gpu::Box>& boxes) {
    boxes.clear();
    for (const gpu::Box& area : areas) {
        if (const gpu::Box box = area.intersection(within); !box.empty()) boxes.push_back(box);
    }
    if (boxes.size() > MOST_WEIGHED) {
        gpu::Box all = boxes.front();
        for (const gpu::Box& box : boxes) all = joined(all, box);
        boxes.assign(1, all);
        return;
    }
    // A join can make a box reach others, so each pass goes on until none joins; the boxes that are left never touch.
    for (;;) {
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    // Two 10x10 boxes at x 0 and 400 waste 4100 - 200 = 3900 pixels and are
                    // joined; at 0 and 500 they waste 4900 and stay apart.
                    if (!touch(boxes[i], boxes[j]) && waste(boxes[i], boxes[j]) > CHEAP_WASTE) continue;
                    boxes[i] = joined(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                    // The grown box may now reach ones already passed over, so its partners are
                    // tried again from i + 1.
                    j = i;
                }
            }
        }
        // At least one box is allowed, so below here there are two or more and the pair 0, 1
        // exists.
        if (boxes.size() <= std::max<std::size_t>(most, 1)) break;
        std::size_t bestI = 0, bestJ = 1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (waste(boxes[i], boxes[j]) < waste(boxes[bestI], boxes[bestJ])) bestI = i, bestJ = j;
            }
        }
        // The least wasteful pair is joined whatever it costs. The outer loop then repeats the
        // cheap joins, as the new box may touch others.
        boxes[bestI] = joined(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

} // namespace qm
