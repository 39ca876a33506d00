/*
 * Maps bookmark types to their flag textures, reads a stored category, and filters and sorts a
 * bookmark list. The functions keep no state, and types or texts out of range give no flag or the
 * category for all.
 */
#include "view/components/bookmark_flags.hpp"

#include "game/core/math_ex.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace qm::bookmark {

std::optional<Flag> flagOf(int type) {
    static constexpr std::array<Flag, LAST_FLAG> FLAGS{{
        {"ico_flag_red", "bookmark_red_frame"},
        {"ico_flag_green", "bookmark_green_frame"},
        {"ico_flag_purple", "bookmark_violet_frame"},
        {"ico_flag_yellow", "bookmark_orange_frame"},
        {"ico_flag_black", "bookmark_brown_frame"},
    }};
    if (type < FIRST_FLAG || type > LAST_FLAG) return std::nullopt;
    // Types count from 1 and the table from 0, so type 5 reads entry 4.
    return FLAGS[static_cast<std::size_t>(type - FIRST_FLAG)];
}

int categoryOf(std::string_view stored) {
    int value = ALL;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // The whole text must be a number: "3" gives 3, while "3x", "9" and an empty text give 0.
    const bool whole = error == std::errc() && end == stored.data() + stored.size() && !stored.empty();
    return whole && value >= ALL && value <= LAST_FLAG ? value : ALL;
}

std::vector<std::shared_ptr<model::BookmarkInfo>> shown(const std::vector<std::shared_ptr<model::BookmarkInfo>>& list,
                                                        int category, Point from) {
    std::vector<std::shared_ptr<model::BookmarkInfo>> result;
    for (const auto& each : list) {
        // Null entries are dropped here, since the sort below dereferences each one.
        if (each && (category == ALL || each->type == category)) result.push_back(each);
    }
    const auto distance = [&](const model::BookmarkInfo& each) {
        return MathEX::pointDistance(from.x, from.y, each.locationX, each.locationY);
    };
    std::ranges::stable_sort(result, [&](const auto& a, const auto& b) { return distance(*a) < distance(*b); });
    return result;
}

} // namespace qm::bookmark
