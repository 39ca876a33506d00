#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The bank's funnel, from its window to the payment, under one id for each attempt. The game server is told of each
/// step by way of `AnaliticServerManager`.
namespace qm::BankAnalyticEvent {

inline constexpr int ACTION_CLOSE = 1;
inline constexpr int ACTION_CONTINUE = 2;

/// The offer that the player chose.
struct Offer {
    std::string selected_offer_id;
    int selected_offer_position = 0;
    /// The ordinary product that it stands in for.
    std::optional<std::string> old_offer_id{};
};

/// The bank's window. Begins a new attempt; without `data` it keeps the last offer.
void sendWindowEvent(int type, const std::optional<Offer>& data = {});
/// The deposit offer. `ACTION_CONTINUE` begins a new attempt.
void sendPaymentAction(int type, const std::optional<Offer>& data = {});
void sendTransactionEvent(std::string_view status);
/// `callbackType` is "initiated" or "failed"; only the latter reports `errorCode`.
void sendPaymetCallBack(std::string_view callbackType, int errorCode = -1);

const std::string& internalTransactionId();
/// -1 until an offer was chosen.
int getLastSelectedPosition();

/// Forgets everything, at the end of the process or of a test.
void reset();

} // namespace qm::BankAnalyticEvent
