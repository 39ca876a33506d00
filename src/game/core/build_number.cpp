#include "game/core/build_number.hpp"

#include "platform/runtime/clock.hpp"

#include <ctime>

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
    const std::time_t now = unixTimeMs() / 1000;
    std::tm local{};
    localtime_r(&now, &local);
    return FIRST_NUMBER +
           businessDaysElapsed(FIRST_DAY, year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday);
}

} // namespace qm::BuildNumber
