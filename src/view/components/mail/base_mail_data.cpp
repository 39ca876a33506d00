#include "view/components/mail/base_mail_data.hpp"

#include "game/core/time_parts.hpp"

#include <fmt/format.h>

namespace qm {

std::string BaseMailData::getDate(double unixSeconds) {
    const LocalDate local(unixSeconds);
    return fmt::format("{:02}:{:02} / {:02}.{:02}.{}", local.hour, local.minute, local.day, local.month + 1,
                       local.year);
}

} // namespace qm
