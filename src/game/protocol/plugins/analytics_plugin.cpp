/*
 * Sends analytics reports about offers, payments and quests, one command for each method. A method
 * gathers its fields and calls send, keeping nothing between calls. Two helpers decide how a
 * missing value travels: by leaving its key out, or as a JSON null.
 */
#include "game/protocol/plugins/analytics_plugin.hpp"

#include "game/protocol/plugins/route.hpp"

namespace qm {

namespace {

// An empty text drops the key itself, so the message has no such field rather than an empty one.
void addUnlessEmpty(Json::Members& fields, const char* key, const std::string& text) {
    if (!text.empty()) fields.push_back({key, text});
}

// Keeps the key and sends null for no value; a string that is present but empty stays an empty
// string.
Json textOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

} // namespace

// The older offer is `soo` here and `oio` in the next two methods, so keys cannot be carried over
// from one report to another.
void AnalyticsPlugin::bankWindowAtion(const std::string& offerId, int offerPosition, int openSource,
                                      const std::string& internalId, const std::string& location, int actionId,
                                      const std::string& oldOfferId) {
    Json::Members fields{{"soi", offerId},    {"sop", offerPosition}, {"obi", openSource},
                         {"bii", internalId}, {"pln", location},      {"aid", actionId}};
    addUnlessEmpty(fields, "soo", oldOfferId);
    send("bit.dbw", std::move(fields));
}

void AnalyticsPlugin::depositCallback(int gruopType, int triggerId, const std::string& location, int actionId,
                                      const std::optional<std::string>& offerId,
                                      const std::optional<std::string>& oldOfferId) {
    send("bit.ddt", {{"tgt", gruopType},
                     {"tid", triggerId},
                     {"pln", location},
                     {"aid", actionId},
                     {"oid", textOrNull(offerId)},
                     {"oio", textOrNull(oldOfferId)}});
}

// `oldOfferId` and `sessionId` are neighbouring strings, so swapping them compiles and files each
// under the other's key.
void AnalyticsPlugin::sendTransaction(const std::string& offerId, const std::string& internalId,
                                      const std::string& transactionId, int offerPosition,
                                      const std::string& transactionStatus, const std::string& oldOfferId,
                                      const std::string& sessionId) {
    Json::Members fields{{"oid", offerId},
                         {"bii", internalId},
                         {"iti", transactionId},
                         {"opn", offerPosition},
                         {"sts", transactionStatus}};
    addUnlessEmpty(fields, "sid", sessionId);
    addUnlessEmpty(fields, "oio", oldOfferId);
    send("bit.dst", std::move(fields));
}

void AnalyticsPlugin::sendPaymentHelper(const std::string& status, const std::string& offerId,
                                        const std::string& internalId, const std::string& transactionId,
                                        int offerPosition, int errCode) {
    Json::Members fields{
        {"sts", status}, {"oid", offerId}, {"opn", offerPosition}, {"bii", internalId}, {"iti", transactionId}};
    // Zero counts as a code and is sent; a negative value, such as -1, leaves `erc` out.
    if (errCode >= 0) fields.push_back({"erc", errCode});
    send("act.fph", std::move(fields));
}

void AnalyticsPlugin::sendQuestOpen(const std::string& questType, const std::string& questKey) {
    Json::Members fields{{"qt", questType}};
    addUnlessEmpty(fields, "qk", questKey);
    send("bit.qpo", std::move(fields));
}

// These rows name a command and no event, unlike those of AlliancePlugin. Every command sent above
// has its row here.
Routes AnalyticsPlugin::routes() const {
    return {{"bit.dbw"}, {"bit.ddt"}, {"bit.dst"}, {"act.fph"}, {"bit.qpo"}};
}

} // namespace qm
