/*
 * Decodes a pop-up notice through one flat table that covers every kind of notice. No key is
 * checked against `type`, and a key that is missing leaves a default, so a reader must look at
 * `type` before taking a zero for a real value.
 */
#include "game/protocol/records/popup.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Some keys are easily confused: `uni` is a unit but `uid` a user, and plain `id` is a VIP time
// id, not the id of the notice. `prs` is bound straight to its member, while the mail table wraps
// the same key in `configuredPresents`.
const Fields<PopupDataObject> POPUP{
    NOT_FOUND,
    {
        {"pid", &PopupDataObject::type},
        {"bid", &PopupDataObject::buildingId},
        {"bl", &PopupDataObject::buildingLevel},
        {"cid", &PopupDataObject::cityId},
        {"rid", &PopupDataObject::researchId},
        {"rl", &PopupDataObject::researchLevel},
        {"uni", &PopupDataObject::unitId},
        {"c", &PopupDataObject::count},
        {"iid", &PopupDataObject::itemId},
        {"x", &PopupDataObject::x},
        {"y", &PopupDataObject::y},
        {"gid", &PopupDataObject::generalId},
        {"gt", &PopupDataObject::generalType},
        {"uid", &PopupDataObject::userId},
        {"fn", &PopupDataObject::firstName},
        {"ln", &PopupDataObject::lastName},
        {"prs", &PopupDataObject::present},
        {"l", &PopupDataObject::level},
        {"cn", &PopupDataObject::cityName},
        {"v", &PopupDataObject::outcome},
        {"lid", &PopupDataObject::locationId},
        {"m", &PopupDataObject::money},
        {"an", &PopupDataObject::allianceName},
        {"rol", &PopupDataObject::role},
        {"eid", &PopupDataObject::eventId},
        {"mid", &PopupDataObject::materialId},
        {"aid", &PopupDataObject::armorId},
        {"tid", &PopupDataObject::vipTypeId},
        {"id", &PopupDataObject::vipTimeId},
    },
};

} // namespace

void PopupDataObject::parse(const Json& data, const DecodeContext& context) {
    POPUP(*this, data, context);
}

} // namespace qm
