/*
 * Keeps the steps as a fixed table of names and functions; a function without a row here is not
 * reached through `steps`.
 */
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

std::span<const Step> steps() {
    // Static, as the returned span only points to it.
    static constexpr Step STEPS[] = {
        {"alliance", buildAllianceMap},
        {"animations", buildAnimations},
        {"arms", buildArms},
        {"buildings", buildBuildings},
        {"city", buildCity},
        {"help", buildHelp},
        {"interface", buildInterface},
        {"rules", buildRules},
        {"sounds", buildSounds},
        {"texts", buildTexts},
        {"world", buildWorld},
    };
    return STEPS;
}

} // namespace qm::pack
