#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Reports the bank's funnel and opened quest windows. The arguments are those of the reports in
/// game/core/events/server/analytics.hpp, but `location` is the number's decimal text. An argument with a default is
/// left out of the command while it has that value.
class AnalyticsPlugin final : public BasePlugin {
public:
    void bankWindowAtion(const std::string& offerId, int offerPosition, int openSource, const std::string& internalId,
                         const std::string& location, int actionId, const std::string& oldOfferId = "");
    void depositCallback(int gruopType, int triggerId, const std::string& location, int actionId,
                         const std::optional<std::string>& offerId, const std::optional<std::string>& oldOfferId);
    void sendTransaction(const std::string& offerId, const std::string& internalId, const std::string& transactionId,
                         int offerPosition, const std::string& transactionStatus, const std::string& oldOfferId = "",
                         const std::string& sessionId = "");
    void sendPaymentHelper(const std::string& status, const std::string& offerId, const std::string& internalId,
                           const std::string& transactionId, int offerPosition, int errCode = -1);
    void sendQuestOpen(const std::string& questType, const std::string& questKey = "");

private:
    Routes routes() const override;
};

} // namespace qm
