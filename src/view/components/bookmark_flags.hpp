#pragma once

#include "game/model/profile_records.hpp"
#include "platform/base/geometry.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

/// The five flags that a bookmark may carry, as the list, the form and the world map show them.
namespace qm::bookmark {

inline constexpr int FIRST_FLAG = 1;
inline constexpr int LAST_FLAG = 5;
/// The category that shows every bookmark.
inline constexpr int ALL = 0;

struct Flag {
    std::string_view icon;
    std::string_view frame;
};

/// Of a bookmark's type, 1 to 5; none for any other.
std::optional<Flag> flagOf(int type);

/// The category kept in the settings as decimal text: 0 to 5, and 0 for anything else.
int categoryOf(std::string_view stored);

/// The bookmarks of the category (all for 0) in the given order, nearest to `from` first; those equally far keep it.
std::vector<std::shared_ptr<model::BookmarkInfo>> shown(const std::vector<std::shared_ptr<model::BookmarkInfo>>& list,
                                                        int category, Point from);

} // namespace qm::bookmark
