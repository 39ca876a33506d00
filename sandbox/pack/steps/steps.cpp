#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

std::span<const Step> steps() {
    static constexpr Step STEPS[] = {
        {"interface", buildInterface},
        {"texts", buildTexts},
    };
    return STEPS;
}

} // namespace qm::pack
