#include "platform/base/compression.hpp"
#include "sandbox/pack/rules/config.hpp"
#include "sandbox/pack/rules/presentation.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

void buildRules(const Build& build) {
    const Rulebook book(build.sources);
    build.pack.addFile("settings/config.bin", std::string(asText(compress(makeConfig(book).dump()))));
    // The client insists on this file, though no screen shows what it lists.
    build.pack.addFile("assets/character/daily_bonus.txt", R"({"list":[]})");
    addRulePictures(book, build);
}

} // namespace qm::pack
