#include "game/core/time_parts.hpp"

#include "platform/runtime/clock.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace qm {

TimeParts::TimeParts(int totalSeconds) {
    const int total = std::max(totalSeconds, 0);
    days = total / 86400;
    hours = total % 86400 / 3600;
    minutes = total % 3600 / 60;
    seconds = total % 60;
}

LocalDate::LocalDate(double unixSeconds) {
    // Dates come from the server. This is some 30,000 years, well within what the C library can convert.
    constexpr double FARTHEST = 1e12;
    const double sane = std::isnan(unixSeconds) ? 0 : std::clamp(unixSeconds, -FARTHEST, FARTHEST);
    const auto moment = static_cast<std::time_t>(std::floor(sane));

    std::tm local{};
    localtime_r(&moment, &local);
    year = local.tm_year + 1900;
    month = local.tm_mon;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
}

LocalDate LocalDate::now() {
    return LocalDate(static_cast<double>(unixTimeMs()) / 1000);
}

} // namespace qm
