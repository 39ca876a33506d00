#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct BookmarkAdd {
    int x = 0;
    int y = 0;
    int type = 0; ///< The flag's colour, 1 to 5.
    std::string name;
    std::string msg;
};

struct BookmarkUpdate {
    std::string key;
    int type = 0;
    std::string msg;
};

/// The records that one push added, changed or took out, in its order: one notice however many they are.
using Bookmarks = std::vector<std::shared_ptr<model::BookmarkInfo>>;

namespace ManagerStream {

inline constexpr Event<Bus, Bookmarks> USER_BOOKMARK_ADD{"userBookmarkAdd"};
inline constexpr Event<Bus, Bookmarks> USER_BOOKMARK_UPDATE{"userBookmarkUpdate"};
inline constexpr Event<Bus, Bookmarks> USER_BOOKMARK_REMOVE{"userBookmarkRemove"};
inline constexpr Event<Bus> USER_SUCCESS_BOOKMARK_ADD{"userSuccessBookmarkAdd"};
inline constexpr Event<Bus> USER_SUCCESS_BOOKMARK_UPDATE{"userSuccessBookmarkUpdate"};
inline constexpr Event<Bus> USER_SUCCESS_BOOKMARK_REMOVE{"userSuccessBookmarkRemove"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, BookmarkAdd> ADD_BOOKMARK{"addBookmark"};
inline constexpr Event<Bus, BookmarkUpdate> UPDATE_BOOKMARK{"updateBookmark"};
inline constexpr Event<Bus, ByKey> REMOVE_BOOKMARK{"removeBookmark"};

} // namespace UserActionStream

} // namespace qm
