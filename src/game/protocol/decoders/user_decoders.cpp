/*
 * Turns the JSON of user commands into records through key tables: a row pairs a short wire key
 * with the member it fills, a nested table, a reader function or IGNORED. USER is the outer table,
 * and the smaller ones it names write into the same UserDataPlugin. The account-link reply is read
 * by hand.
 */
#include "game/protocol/decoders/user_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// A single friend becomes a list of one, replacing what the list held; a JSON null leaves
// `friends` as it was.
void readFriend(UserDataPlugin& message, const Json& value, const DecodeContext& context) {
    if (value.isNull()) return;
    message.friends.assign(1, std::make_shared<UserDataObject>());
    message.friends.front()->parse(value, context);
}

// Flattens a nested object: {"rlt": {"sid": 2, "ft": 1}} sets roleteIdSlot to 2 and
// roleteFreeCount to 1.
const Fields<UserDataPlugin> ROULETTE{
    NOT_FOUND,
    {
        {"sid", &UserDataPlugin::roleteIdSlot},
        {"ft", &UserDataPlugin::roleteFreeCount},
    },
};

const Fields<UserDataPlugin> ROULETTE_AWARD{
    NOT_FOUND,
    {
        {"aid", &UserDataPlugin::roleteIdAward},
    },
};

const Fields<UserDataPlugin> MISSING_FRIEND{
    NOT_FOUND,
    {
        {"lid", &UserDataPlugin::friendsNotExist},
    },
};

// Must stay below the tables it names, since objects of one source file are initialised in order
// of definition. `dgp` and `dgn` share listDignity, so the record does not keep which key filled
// it.
const Fields<UserDataPlugin> USER{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"uid", IGNORED},
        {"cid", &UserDataPlugin::cityId},
        {"xp", &UserDataPlugin::xp},
        {"lvl", &UserDataPlugin::level},
        {"mny", &UserDataPlugin::money},
        {"s", &UserDataPlugin::settings},
        {"vpp", &UserDataPlugin::vipPoints},
        {"pws", &UserDataPlugin::power},
        {"acv", &UserDataPlugin::listAchievement},
        {"bst", &UserDataPlugin::listBoost},
        {"prs", &UserDataPlugin::present},
        {"bkm", &UserDataPlugin::listBookmark},
        {"cnt", &UserDataPlugin::listContact},
        {"lcn", &UserDataPlugin::listLocation},
        {"rlt", ROULETTE},
        {"awd", ROULETTE_AWARD},
        {"frd", readFriend},
        {"nex", MISSING_FRIEND},
        {"pa", &UserDataPlugin::paymantActions},
        {"hlp", &UserDataPlugin::helpShare},
        {"lac", &UserDataPlugin::listLegendAchieves},
        {"sts", &UserDataPlugin::listStatistic},
        {"dgp", &UserDataPlugin::listDignity},
        {"dgn", &UserDataPlugin::listDignity},
        {"vps", &UserDataPlugin::vip},
        {"prm", &UserDataPlugin::promotion},
        {"fbn", &UserDataPlugin::firstBonus},
    },
};

} // namespace

UserDataPlugin UserDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return USER.decode(message, context);
}

// `lid` stays empty when toBool rejects the id, so the text form of such a value is not passed on.
FBConnectDataPlugin FBConnectDataPlugin::parse(const Json& message, const DecodeContext&) {
    const Json& loginId = message["lid"];
    return {.lid = loginId.toBool() ? loginId.toString() : std::string(), .userLevel = message["ul"].toInt()};
}

} // namespace qm
