#include "game/model/distance_text.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

#include <cmath>

namespace qm::model {

std::string distanceText(double distance) {
    using Language::common::kilometers;
    const double cut = std::trunc(distance * 10) / 10;
    // Parted as the language parts a number's decimals, or by a comma where it names no sign.
    return MathEX::decimalText(numberText(cut), ",") + " " +
           StringUtils::numeralFraction(cut, kilometers(3), kilometers(2), kilometers(1));
}

std::string distanceWord(int count) {
    using Language::common::kilometers;
    return StringUtils::numeral(count, kilometers(3), kilometers(2), kilometers(1));
}

} // namespace qm::model
