#include "game/services/social/age.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

#include <ctime>

namespace qm {

int ageAt(std::string_view birthday, std::int64_t unixSeconds) {
    const auto parts = text::split(birthday, ".");
    const std::time_t moment = unixSeconds;
    std::tm date{};
    if (parts.size() != 3 || !localtime_r(&moment, &date)) return 0;
    return toInt(1900 + date.tm_year - parseInt(parts[2]));
}

} // namespace qm
