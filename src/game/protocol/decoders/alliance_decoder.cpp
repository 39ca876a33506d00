/*
 * Turns alliance commands into the `AllianceDataPlugin` payload. One table pairs a message's keys
 * with the payload's fields, and `parse` only hands the message and its context to that table, so
 * the rows alone decide what a command can fill.
 */
#include "game/protocol/decoders/alliance_decoder.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Some keys share a field: "lcn" and "cs" fill `listLocations`, "itr" and "ith" `listWants`, "hsm"
// and "hsu" `listHistory`. The payload does not record which of the two it was.
const Fields<AllianceDataPlugin> ALLIANCE{
    "propety not found = ",
    {
        {"e", IGNORED},
        {"cnt", &AllianceDataPlugin::maxCountList},
        {"aln", &AllianceDataPlugin::alliance},
        {"lst", &AllianceDataPlugin::list},
        {"alr", idsOf(&AllianceDataPlugin::myListSendRequest, "aid")},
        {"req", &AllianceDataPlugin::listRequest},
        {"mbl", &AllianceDataPlugin::listMembers},
        {"uid", &AllianceDataPlugin::userId},
        {"wll", &AllianceDataPlugin::listWall},
        {"msg", &AllianceDataPlugin::listReports},
        {"lcn", &AllianceDataPlugin::listLocations},
        {"cs", &AllianceDataPlugin::listLocations},
        {"itr", &AllianceDataPlugin::listWants},
        {"ith", &AllianceDataPlugin::listWants},
        {"inf", &AllianceDataPlugin::locationInfo},
        {"hsm", &AllianceDataPlugin::listHistory},
        {"hsu", &AllianceDataPlugin::listHistory},
        {"alc", &AllianceDataPlugin::listPrefecturelocations},
    },
};

} // namespace

AllianceDataPlugin AllianceDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return ALLIANCE.decode(message, context);
}

} // namespace qm
