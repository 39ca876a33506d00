#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/rules/registry.hpp"
#include "platform/base/compression.hpp"

#include <cstdlib>

namespace {

using namespace qm;

/// What a later screen would do with the numbers that the records were given.
void useRules() {
    for (const auto& [id, quest] : DictionaryInfo::questData()) {
        quest->name();
        quest->description();
        quest->descriptionWelcome();
    }
    for (const auto& [type, achievement] : DictionaryInfo::achievements()) {
        achievement->getLevelDescription(type, achievement->sortId);
    }
    for (const auto& [id, building] : DictionaryInfo::buildings()) {
        building->levels.orEmpty(building->maxLevelUpgrade).getCourse(1, 2);
        building->levels.orEmpty(1).obtains->toString();
    }
    for (const auto& [id, armor] : DictionaryInfo::armors()) {
        ArmorData::getArmorTextColor(armor->classId());
        for (const auto& boost : armor->classData.boosts) ArmorData::boostTextColor(boost);
    }
}

/// Rules that are refused must leave those in use untouched, down to the very records.
void load(ByteView config, std::string_view text) {
    const auto buildings = DictionaryInfo::buildings();
    const auto help = DictionaryInfo::questHelpServer();
    if (DictionaryInfo::initialize({config, text, text, text, text, 10, 1024})) {
        NewError::debugMode = false;
        useRules();
    } else if (DictionaryInfo::buildings() != buildings || DictionaryInfo::questHelpServer() != help) {
        std::abort();
    }
}

} // namespace

/// The input stands for all five files at once: first as it is, then packed as config.bin is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = asText({data, size});
    NewError::debugMode = size % 2 == 0;
    load(text, text);
    load(compress(text), text);
    Logger::reset();
    return 0;
}
