/*
 * Turns a bookmark into what its row needs: two lines of text, the picture's argument, the marches
 * on offer and a location to march to. The functions keep no state and read only the bookmark,
 * except that the marches are also checked through HelperUserInfo. One rule on whether a place has
 * an owner serves both the text and the location, so the two agree. The bookmark's user must be
 * set, since it is read without a check.
 */
#include "view/dialogs/bookmark/bookmark_rows.hpp"

#include "game/language/location.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/queue.hpp"
#include "game/rules/codes/location_codes.hpp"

namespace qm::bookmark {

namespace {

/// A wonder or an obelisk is an alliance's, so its owner counts even without a name.
bool ownerCounts(const model::BookmarkInfo& info) {
    if (info.locationType == LocationCodes::TYPE_WONDER || info.locationType == LocationCodes::TYPE_OBELUS) return true;
    return info.user->id > 0 || !info.user->firstName.empty();
}

/// The stored name of a city without the type's word in front.
std::string cityName(std::string stored) {
    const std::string prefix = Language::location::name(LocationCodes::TYPE_CITY) + " ";
    if (const auto found = stored.find(prefix); found != std::string::npos) stored.erase(found, prefix.size());
    return stored;
}

} // namespace

std::string ownerText(const model::BookmarkInfo& info) {
    if (!ownerCounts(info)) return {};
    const UserDataObject& owner = *info.user;
    std::string text;
    // The space goes in only after a tag: tag "ABC" and full name "Ann Lee" give "[ABC] Ann Lee",
    // while either one alone stands without a space.
    if (owner.alliance && owner.alliance->id > 0) text = "[" + owner.alliance->tag + "]";
    if (!owner.firstName.empty())
        text += (text.empty() ? "" : " ") + GameUtils::fullName(owner.firstName, owner.lastName);
    return text;
}

RowText rowText(const model::BookmarkInfo& info) {
    RowText text;
    std::string owner = ownerText(info);
    if (info.locationType == LocationCodes::TYPE_CITY) {
        text.firstLine = std::move(owner);
        text.secondLine = info.name;
    } else {
        text.firstLine = info.name;
        text.secondLine = std::move(owner);
    }
    // With an owner "[ABC]" and the comment "rich", the second line of a place other than a city
    // reads "[ABC] | rich"; without an owner it is just "rich".
    if (!info.msg.empty()) text.secondLine += (text.secondLine.empty() ? "" : " | ") + info.msg;
    return text;
}

// The one number means different things by type: a wonder of subtype 3 and level 10 gives 3, a
// city of level 10 gives 0, and another place of level 10 gives 10.
int pictureArgument(const model::BookmarkInfo& info) {
    if (info.locationType == LocationCodes::TYPE_WONDER) return info.locationSubType;
    if (info.locationType == LocationCodes::TYPE_CITY) return 0;
    return info.locationLevel;
}

bool showsLevel(const model::BookmarkInfo& info) {
    return info.locationType != LocationCodes::TYPE_OBELUS;
}

Marches marchesOf(const model::BookmarkInfo& info) {
    // One location serves all three questions; a march is offered when marchBar finds nothing
    // against it.
    const auto cell = marchLocation(info);
    const auto mayGo = [&](int type) {
        return HelperUserInfo::marchBar(*cell->location, type) == HelperUserInfo::MarchBar::NONE;
    };
    return {.attack = mayGo(model::QueueMarch::TYPE_MARCH_ATTACK),
            .spy = mayGo(model::QueueMarch::TYPE_MARCH_SPY),
            .reinforce = mayGo(model::QueueMarch::TYPE_MARCH_REINFORCE)};
}

std::shared_ptr<model::WorldLocation> marchLocation(const model::BookmarkInfo& info) {
    const UserDataObject& owner = *info.user;
    const bool hasOwner = ownerCounts(info);
    if (info.locationType == LocationCodes::TYPE_WONDER || info.locationType == LocationCodes::TYPE_OBELUS) {
        auto cell = std::make_shared<model::WorldLocation>();
        // A fresh user that carries the alliance and nothing else, so no player's id or name from
        // the bookmark reaches the march.
        auto user = std::make_shared<UserDataObject>();
        user->alliance = owner.alliance;
        *cell->location = {.type = info.locationType,
                           .level = info.locationLevel,
                           .x = info.locationX,
                           .y = info.locationY,
                           .statusTime = 0,
                           .locationState = 1,
                           .subtype = info.locationSubType,
                           .allianceOwner = owner.alliance,
                           .user = std::move(user)};
        return cell;
    }
    // Without an owner the names and photo stay empty and the alliance id is -1. That id is also
    // -1 for an owner whose alliance is null or has no positive id.
    const GameUtils::LocationSketch sketch{
        .x = info.locationX,
        .y = info.locationY,
        .level = info.locationLevel,
        .name = info.locationType == LocationCodes::TYPE_CITY ? cityName(info.name) : info.name,
        .type = info.locationType,
        .firstName = hasOwner ? owner.firstName : std::string(),
        .lastName = hasOwner ? owner.lastName : std::string(),
        .photo = hasOwner ? owner.photo() : std::string(),
        .allianceId = hasOwner && owner.alliance && owner.alliance->id > 0 ? owner.alliance->id : -1,
    };
    auto cell = GameUtils::createWorldLocation(sketch);
    // The sketch is given neither the owner's id nor the alliance itself, so both are set on the
    // finished location; a place without an owner gets 0 and null.
    cell->location->user->id = hasOwner ? owner.id : 0;
    cell->location->user->alliance = hasOwner ? owner.alliance : nullptr;
    return cell;
}

} // namespace qm::bookmark
