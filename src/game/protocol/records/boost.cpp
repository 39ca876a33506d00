/*
 * Reads a boost's id, time and value through one table, and reports an unknown key with a text
 * that does not name it.
 */
#include "game/protocol/records/boost.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

const Fields<BoostDataObject> BOOST{
    Complaint::withoutKey("Property not found"),
    {
        {"bid", &BoostDataObject::id},
        {"t", &BoostDataObject::time},
        {"v", &BoostDataObject::value},
    },
};

} // namespace

void BoostDataObject::parse(const Json& data, const DecodeContext& context) {
    BOOST(*this, data, context);
}

} // namespace qm
