/*
 * Builds a research and its levels from a JSON entry and turns its id into texts and picture
 * paths. No text is stored: names, descriptions and paths are looked up or put together on each
 * call.
 */
#include "game/rules/research_data.hpp"

#include "game/content/file_list.hpp"
#include "game/language/explorings.hpp"
#include "game/language/explorings_mobile.hpp"
#include "game/rules/reading.hpp"

namespace qm {

ResearchLevel::ResearchLevel(const Json& entry) : Level(entry), value(entry["value"].toInt()) {}

// `maxLevelUpgrade` reads `levels`, so it must stay declared after it. Levels 1, 2 and 5 give 5;
// an empty map gives 0.
ResearchData::ResearchData(const Json& entry)
    : id(entry["id"].toInt()),
      levels(rules::readMap<ResearchLevel>(entry["levels"], "id")),
      maxLevelUpgrade(levels.empty() ? 0 : std::max(0, levels.rbegin()->first)),
      enabled(entry["enabled"].toBool()) {}

const std::string& ResearchData::name() const {
    return Language::explorings::names(id);
}

const std::string& ResearchData::description() const {
    return Language::exploringsMobile::description(id);
}

const std::string& ResearchData::shortDescription() const {
    return Language::exploringsMobile::shortDescription(id);
}

std::string ResearchData::iconSource() const {
    return rules::picture(FileList::researchPath(), "icon_", id);
}

std::string ResearchData::previewSource() const {
    return rules::picture(FileList::researchPath(), "preview_", id);
}

} // namespace qm
