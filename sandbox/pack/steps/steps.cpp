#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

std::span<const Step> steps() {
    static constexpr Step STEPS[] = {
        {"animations", buildAnimations}, {"buildings", buildBuildings}, {"city", buildCity},
        {"interface", buildInterface},   {"rules", buildRules},         {"sounds", buildSounds},
        {"texts", buildTexts},
    };
    return STEPS;
}

} // namespace qm::pack
