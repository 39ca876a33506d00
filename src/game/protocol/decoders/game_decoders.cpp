/*
 * Decodes three payloads: ratings with daily bonuses and news, popups, and the player's items with
 * skins. Each `parse` applies one table to the message. Ratings come in two shapes that share the
 * record `RatingDataObject`, so each shape has a table of its own.
 */
#include "game/protocol/decoders/game_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

const Fields<RatingDataObject> RATING_LIST{
    NOT_FOUND,
    {
        {"lst", &RatingDataObject::list},
        {"p", &RatingDataObject::place},
        {"t", &RatingDataObject::time},
        {"rid", &RatingDataObject::category},
    },
};

// Fills the counters of a `RatingDataObject` and leaves its list, place and time alone, which come
// from `RATING_LIST`.
const Fields<RatingDataObject> RATING_PLACE{
    "propety RATING_PLACE not found - ",
    {
        {"rc", &RatingDataObject::countWeek},
        {"rw", &RatingDataObject::countWiner},
        {"rt", &RatingDataObject::countTotal},
        {"rid", &RatingDataObject::category},
    },
};

// Serves both "rtn" and "alt". A null leaves `ratingData` as it was; if both keys carry a value,
// the one read later replaces the other whole.
void readRating(GameDataPlugin& message, const Json& value, const DecodeContext& context) {
    if (!value.isNull()) message.ratingData = RATING_LIST.decode(value, context);
}

// The outer "rt" is a list of places; inside each of its elements "rt" is a number, the total
// count.
const Fields<GameDataPlugin> GAME{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"dlb", &GameDataPlugin::listDailyBonus},
        {"rtn", readRating},
        {"alt", readRating},
        {"nws", idsOf(&GameDataPlugin::newsId, "nid")},
        {"rt", listOf(&GameDataPlugin::listRatingPlaces, RATING_PLACE)},
    },
};

const Fields<PopupDataPlugin> POPUPS{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"pup", &PopupDataPlugin::list},
    },
};

// The outer "iid" is the opened chest, while the one inside "itm" is a map key: [{"iid": 3, "v":
// 2}] gives `item[3]` = 2.
const Fields<ItemDataPlugin> ITEMS{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"iid", &ItemDataPlugin::itemId},
        {"itm", mapOf(&ItemDataPlugin::item, "iid", "v")},
        {"csu", idsOf(&ItemDataPlugin::skins, "sid")},
    },
};

} // namespace

GameDataPlugin GameDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return GAME.decode(message, context);
}

PopupDataPlugin PopupDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return POPUPS.decode(message, context);
}

ItemDataPlugin ItemDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return ITEMS.decode(message, context);
}

} // namespace qm
