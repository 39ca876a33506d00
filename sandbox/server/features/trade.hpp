#pragma once

#include "sandbox/server/turn.hpp"

/// Paying and being paid. What cannot be paid refuses the turn.
namespace qm::sandbox {

/// Of a record's "obtains": the way by resources and time, or the one by premium currency.
const Json& pathOf(const Json& record, bool premium);

/// Refuses unless the player meets them all.
void checkRequirements(Turn& turn, const Json& path);
/// Checks the path's requirements and takes its price `count` times. Population is only checked, since whoever
/// employs people counts them; event money is left to `spendEventMoney`, as it is paid instead of the rest.
void pay(Turn& turn, City& city, const Json& path, int count = 1);
/// Gives back the resources, items and materials.
void refund(Turn& turn, City& city, const Json& path, int count = 1);

void spendMoney(Turn& turn, double amount);
void spendEventMoney(Turn& turn, double amount);
void spendItem(Turn& turn, int itemId, double count = 1, Refusal otherwise = Refusal::NO_ITEM);
/// Uses up one that the player owns or, with `buy`, pays its price instead.
void spendOrBuyItem(Turn& turn, int itemId, bool buy);
/// Adds to a count, which stays between 0 and the largest that the client can read.
void addTo(int& count, double amount);

/// Presents in the configuration's form.
Json moneyPresent(int amount);
Json itemPresent(int itemId, int count);
Json resourcePresent(int resource, int amount);
/// A list of them in the form of the "prs" of a push.
Json describePresents(const Json& presents);
/// Hands them over, and describes them.
Json grant(Turn& turn, City& city, const Json& presents);

/// Shortens a job by the item "iid" of the request, which is owned or, with "m", bought on the spot. Besides the
/// universal speed-ups, those of `itemType` will do.
void speedUp(Turn& turn, Job& job, const Json& request, int itemType = 0);
/// Ends a job that is close enough to its end to be finished for nothing.
void finishFree(Turn& turn, Job& job);

} // namespace qm::sandbox
