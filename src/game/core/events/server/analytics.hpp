#pragma once

#include "game/core/buses.hpp"

#include <optional>
#include <string>

namespace qm {

struct BankWindowReport {
    std::string offerId;
    int offerPosition = 0;
    int openSource = 0; ///< 1 by the interface's button, 2 otherwise.
    std::string internalId;
    int location = 0; ///< 1 city, 2 world map, 3 alliance map.
    int actionId = 0; ///< 1 close, 2 continue to the purchase.
    std::string oldOfferId;
};

/// The last three fields are set only when the player continues to the purchase.
struct DepositReport {
    int groupType = 1;
    int location = 0;
    int actionId = 0;
    int triggerId = 0;
    std::optional<std::string> offerId;
    std::optional<std::string> oldOfferId;
};

struct TransactionReport {
    std::string offerId;
    std::string internalId;
    std::string transactionId;
    int offerPosition = 0;
    std::string status;
    std::string oldOfferId;
    std::string sessionId;
};

struct PaymentHelperReport {
    std::string status; ///< "initiated" or "failed".
    std::string offerId;
    int offerPosition = 0;
    std::string internalId;
    std::string transactionId;
    int errCode = -1; ///< Negative for none.
};

struct QuestWindowReport {
    std::string questType = "default";
    std::string questKey;
};

/// Unlike the rest of this bus, these are raised by the client, to be passed on to the game server.
namespace ServerStream {

inline constexpr Event<Bus, BankWindowReport> WINDOW_BANK_ANALYTIC_EVENT{"windowBankAnalyticEvent"};
inline constexpr Event<Bus, DepositReport> DEPOSIT_ANALYTIC_EVENT{"depositAnalyticEvent"};
inline constexpr Event<Bus, TransactionReport> SEND_TRANSACTION_ANALYTIC_EVENT{"sendTransactionAnalyticEvent"};
inline constexpr Event<Bus, PaymentHelperReport> SOCIAL_PAYMENT_HELPER_EVENT{"socialPaymentHelperEvent"};
inline constexpr Event<Bus, QuestWindowReport> QUEST_WINDOW_OPEN_EVENT{"questWindowOpenEvent"};

} // namespace ServerStream

} // namespace qm
