#pragma once

#include "game/model/profile_records.hpp"
#include "game/model/world_location.hpp"

#include <memory>
#include <string>

/// What a row of the bookmark list reads off its bookmark.
namespace qm::bookmark {

struct RowText {
    std::string firstLine;
    /// With the comment after it, " | " between the two when both have text.
    std::string secondLine;
};

/// "[TAG]" for an owner in an alliance, then his name; empty for a place that nobody holds.
std::string ownerText(const model::BookmarkInfo& info);
/// A city's row leads with its owner; every other with its name.
RowText rowText(const model::BookmarkInfo& info);
/// The picture's level argument: the wonder's kind, none for a city, else the level.
int pictureArgument(const model::BookmarkInfo& info);
bool showsLevel(const model::BookmarkInfo& info);
struct Marches {
    bool attack = false;
    bool spy = false;
    bool reinforce = false;
};
/// The marches that can go there, by what the bookmark and the player's own records tell of the place.
Marches marchesOf(const model::BookmarkInfo& info);

/// The place as a march from the list takes it, made of the bookmark alone. A wonder or obelisk counts as free, since
/// the list does not know its state; the march's checks ask the server.
std::shared_ptr<model::WorldLocation> marchLocation(const model::BookmarkInfo& info);

} // namespace qm::bookmark
