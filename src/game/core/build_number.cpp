/*
 * Derives a build number from the device's date by counting working days since a fixed first day.
 */
#include "game/core/build_number.hpp"

#include "game/core/time_parts.hpp"

namespace qm::BuildNumber {

using namespace std::chrono;

int businessDaysElapsed(sys_days from, sys_days to) {
    int count = 0;
    while (from < to) {
        from += days(1);
        if (weekday(from) != Saturday && weekday(from) != Sunday) ++count;
    }
    return count;
}

int getVersion() {
    constexpr year_month_day FIRST_DAY = 2014y / June / 6;
    constexpr int FIRST_NUMBER = 75;
    const LocalDate today = LocalDate::now();
    // `today.month` counts from 0. Friday 6 June 2014 gives 75, the weekend adds nothing, and
    // Monday 9 June gives 76.
    return FIRST_NUMBER + businessDaysElapsed(FIRST_DAY, year(today.year) / (today.month + 1) / today.day);
}

} // namespace qm::BuildNumber
