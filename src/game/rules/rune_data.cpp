/*
 * Reads a rune from JSON and forms its picture paths from the rune folder, a prefix for each kind
 * of picture and `id`; `type` and `value` play no part in the paths.
 */
#include "game/rules/rune_data.hpp"

#include "game/content/file_list.hpp"
#include "game/rules/reading.hpp"

namespace qm {

RuneData::RuneData(const Json& entry)
    : id(entry["id"].toInt()), type(entry["type"].toInt()), value(entry["value"].toInt()) {}

std::string RuneData::iconSource() const {
    return rules::picture(FileList::runePath(), "icon_80x80_", id);
}

// Differs from `iconSource` by the prefix alone.
std::string RuneData::iconShopSource() const {
    return rules::picture(FileList::runePath(), "icon_shop_80x80_", id);
}

std::string RuneData::miniIconSource() const {
    return rules::picture(FileList::runePath(), "icon_50x50_", id);
}

std::string RuneData::ultraMiniIconSource() const {
    return rules::picture(FileList::runePath(), "icon_25x25_", id);
}

std::string RuneData::previewSource() const {
    return rules::picture(FileList::runePath(), "icon_230x240_", id);
}

} // namespace qm
