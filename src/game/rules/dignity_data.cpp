/*
 * Builds titles and their effects from JSON and derives their names and icon paths. The entry does
 * not tell the two kinds of title apart, so the caller passes `positive`, which then picks the
 * name table and the icon prefix.
 */
#include "game/rules/dignity_data.hpp"

#include "game/content/file_list.hpp"
#include "game/language/titles.hpp"
#include "game/rules/reading.hpp"

namespace qm {

DignityEffectData::DignityEffectData(const Json& entry) : id(entry["eid"].toInt()), value(entry["value"].toInt()) {}

DignityData::DignityData(const Json& entry, bool positive)
    : id(entry["did"].toInt()), effects(rules::readList<DignityEffectData>(entry["effects"])), positive(positive) {}

const std::string& DignityData::name() const {
    return positive ? Language::titles::goodName(id) : Language::titles::badName(id);
}

// For id 3 this gives "positiv_3" or "negativ_3"; `iconSource` adds the folder and ".jxr" to the
// same text.
std::string DignityData::atlasIconSource() const {
    return fmt::format("{}_{}", positive ? "positiv" : "negativ", id);
}

std::string DignityData::iconSource() const {
    return FileList::titlesPath() + atlasIconSource() + ".jxr";
}

} // namespace qm
