#pragma once

#include "game/core/panels/world.hpp"
#include "platform/base/geometry.hpp"

#include <optional>
#include <string>

namespace qm {

/// What the bookmark form shows and sends, taken once from the data it was opened with: a cell of the world, a
/// bookmark to edit, or a place known only by its position and name.
struct BookmarkFormState {
    Point position;
    /// What a new bookmark is stored under, in the language of the moment.
    std::string name;
    int locationType = 0;
    int level = 0;
    std::string ownerName;
    /// The placeholder stands for no comment.
    std::string comment;
    std::optional<std::string> key;
    bool isNew = true;
    /// 0 to 4 for the flags of types 1 to 5.
    int category = 0;

    /// The level badge shows for all but a city and an obelisk.
    bool showsLevel() const;
    /// The name, for a city followed by its owner in brackets.
    std::string nameLine() const;
};

BookmarkFormState bookmarkFormState(const AddBookmarkDialogData& data);

/// The comment as it is sent: the placeholder, untouched or typed again, is none.
std::string sentComment(const std::string& typed);

} // namespace qm
