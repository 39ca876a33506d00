/*
 * Turns the three kinds of opening data into one state for the bookmark form, and the typed text
 * back into the comment to send. A bookmark to edit takes precedence over a world cell, and a cell
 * over the loose fields of the data. The placeholder text goes in where there is no comment, and
 * sentComment takes it out again.
 */
#include "view/dialogs/add_bookmark/bookmark_form_state.hpp"

#include "game/language/bookmark_dialog_mobile.hpp"
#include "game/language/location.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_location.hpp"
#include "view/components/bookmark_flags.hpp"

#include <algorithm>

namespace qm {

namespace {

constexpr int CITY = 3;
constexpr int OBELISK = 13;

/// Empty for a place that has no owner.
std::string fullName(const UserDataObject* user) {
    // One of the two names is enough to go on; a missing user and a user with both names empty
    // give the same empty result.
    if (!user || (user->firstName.empty() && user->lastName.empty())) return {};
    return GameUtils::fullName(user->firstName, user->lastName);
}

} // namespace

bool BookmarkFormState::showsLevel() const {
    return locationType != CITY && locationType != OBELISK;
}

std::string BookmarkFormState::nameLine() const {
    // A city called "Rome" owned by "Ann Lee" reads "Rome (Ann Lee)".
    return locationType == CITY ? name + " (" + ownerName + ")" : name;
}

BookmarkFormState bookmarkFormState(const AddBookmarkDialogData& data) {
    BookmarkFormState state;
    const std::string& placeholder = Language::bookmarkDialogMobile::enterComment();
    if (data.info) {
        const model::BookmarkInfo& info = *data.info;
        state.position = {static_cast<double>(info.locationX), static_cast<double>(info.locationY)};
        state.name = info.name;
        state.locationType = info.locationType;
        state.level = info.locationLevel;
        state.ownerName = fullName(info.user.shared().get());
        state.comment = info.msg.empty() ? placeholder : info.msg;
        state.key = info.key;
        state.isNew = false;
        // Clamped first, so a type out of range still selects a flag: type 3 gives category 2,
        // type 0 gives 0 and type 9 gives 4.
        state.category = std::clamp(info.type, bookmark::FIRST_FLAG, bookmark::LAST_FLAG) - bookmark::FIRST_FLAG;
        return state;
    }
    // From here on the bookmark is new: isNew, the empty key and category 0 keep their defaults.
    state.comment = placeholder;
    if (data.location && data.location->location) {
        const LocationDataObject& cell = *data.location->location;
        state.position = cell.position();
        state.locationType = cell.type;
        state.level = cell.level;
        state.name = Language::location::name(cell.type);
        // A city's own name follows the name of its type, since the type alone would not tell
        // cities apart.
        if (cell.type == CITY) state.name += " " + cell.name;
        state.ownerName = fullName(cell.user.get());
        return state;
    }
    state.position = data.position;
    state.name = data.name;
    state.locationType = data.locationType;
    state.level = data.level;
    state.ownerName = data.userName;
    return state;
}

std::string sentComment(const std::string& typed) {
    return typed == Language::bookmarkDialogMobile::enterComment() ? std::string() : typed;
}

} // namespace qm
