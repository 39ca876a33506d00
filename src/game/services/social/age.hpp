#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

/// The local year of that moment less the year of birth; 0 unless `birthday` is three parts joined with ".", the last
/// a number.
int ageAt(std::string_view birthday, std::int64_t unixSeconds);

} // namespace qm
