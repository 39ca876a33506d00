/*
 * Builds achievement, trophy and contest place records from JSON and finds their texts and
 * pictures by number. Texts come from the language tables at each call and are not stored in the
 * records. A level's description joins two sources: the wording chosen by this record's type and
 * the amount looked up in the shared dictionary, which therefore has to be loaded before it is
 * asked for.
 */
#include "game/rules/achievement_data.hpp"

#include "game/content/file_list.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/achievement.hpp"
#include "game/language/legendary_items.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/reading.hpp"
#include "platform/base/containers.hpp"

namespace qm {
namespace {

namespace texts = Language::achievement;

/// By achievement type, from 1; each gives the form of its words for the level's goal.
constexpr std::array<const std::string& (*)(double), 20> LEVEL_TEMPLATES{
    texts::builderDescriptions,    texts::mayorDescriptions,       texts::architectDescriptions,
    texts::scientistDescriptions,  texts::collectionerDescription, texts::hunterDescriptions,
    texts::woodcutterDescriptions, texts::minerDescriptions,       texts::masonDescriptions,
    texts::villainDescriptions,    texts::robberDescriptions,      texts::plundererDescriptions,
    texts::trasherDescriptions,    texts::superScoutDescriptions,  texts::strategistDescriptions,
    texts::heroDescriptions,       texts::patronDescriptions,      texts::mentorDescriptions,
    texts::merchantDescriptions,   texts::dealerDescriptions,
};

} // namespace

AchievementLevel::AchievementLevel(const Json& entry) : level(entry["level"].toInt()), value(entry["value"].toInt()) {}

// The same list is read twice: once in file order into levels, once into presents under each
// entry's own level number. Code that takes levels by position relies on the file listing them
// from 1 without gaps, whereas presents does not.
AchievementData::AchievementData(const Json& entry)
    : category(entry["achievementCategory"].toInt()),
      type(entry["achievementType"].toInt()),
      levels(rules::readList<AchievementLevel>(entry["levels"])),
      sortId(entry["sortId"].toInt()) {
    for (const Json& level : entry["levels"].items()) {
        presents.put(level["level"].toInt(), PresentData(level["presents"], true));
    }
}

const std::string& AchievementData::name() const {
    return texts::names(type);
}

const std::string& AchievementData::description() const {
    return texts::descriptions(type);
}

const std::string& AchievementData::newDescription() const {
    return texts::newDescription(type);
}

const std::string& AchievementData::getCategoryName() const {
    return texts::types(category);
}

// The wording follows this record's type, but the amount follows ofType, so the two may differ.
// For type 3 and level 2, the template is element 2 of the table and the amount is element 1 of
// the levels of ofType.
std::string AchievementData::getLevelDescription(int ofType, int level) const {
    // The 1LL makes the subtraction 64 bits wide, so even the lowest int cannot overflow. A type
    // outside 1 to 20 finds no template and gives an empty text.
    const auto pattern = elementAt(LEVEL_TEMPLATES, type - 1LL);
    if (!pattern) return {};
    const int value = elementAt(DictionaryInfo::achievements().orEmpty(ofType).levels, level - 1LL).value;
    // The raw amount picks the word form, while the formatted one fills the placeholder.
    return StringUtils::format(pattern(value), MathEX::numberToString(value, false));
}

std::string AchievementData::iconSource() const {
    return rules::picture(FileList::achivementsPath(), "icon_", type);
}

LegendaryAchievementData::LegendaryAchievementData(const Json& entry)
    : id(entry["id"].toInt()), sortId(entry["sortId"].toInt()), power(entry["power"].toInt()) {}

const std::string& LegendaryAchievementData::name() const {
    return Language::legendaryItems::name(id);
}

const std::string& LegendaryAchievementData::description() const {
    return Language::legendaryItems::description(id);
}

std::string LegendaryAchievementData::iconSource() const {
    return rules::picture(FileList::legendAchivementsPath(), "icon_small_", id);
}

std::string LegendaryAchievementData::previewSource() const {
    return rules::picture(FileList::legendAchivementsPath(), "icon_door_", id);
}

// The type comes from the caller, since the entry holds only the second half of the key. If a
// place is listed twice, the later item replaces the earlier one.
LegendaryPlaceData::LegendaryPlaceData(const Json& entry, int type) : type(type), sudtype(entry["sid"].toInt()) {
    for (const Json& place : entry["places"].items()) places[place["place"].toInt()] = place["item"].toInt();
}

// The separator keeps pairs apart: 1 and 12 give "1_12", while 11 and 2 give "11_2".
std::string LegendaryPlaceData::keyOf(int type, int sudtype) {
    return fmt::format("{}_{}", type, sudtype);
}

} // namespace qm
