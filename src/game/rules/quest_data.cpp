/*
 * Reads quests from JSON and builds their titles and descriptions in the player's language. The
 * mode chooses the language table and the type chooses the row in it. Texts of the other modes are
 * returned as they stand, while those of MODE_SERVER go through serverText, which looks the type
 * up in TEXT_RULES and fills the placeholders with values that small functions compute from the
 * quest. Names come from the DictionaryInfo records, so these have to be loaded before such a text
 * is asked for.
 */
#include "game/rules/quest_data.hpp"

#include "game/core/new_error.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/building_shop_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/quest_client.hpp"
#include "game/language/quest_sever.hpp"
#include "game/language/quest_sever_mobile.hpp"
#include "game/language/quest_tutorial_client.hpp"
#include "game/language/quest_tutorial_server_mobile.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/research_data.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/containers.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

// Returns an empty text so that a default branch can report and return in one statement.
std::string undefinedMode(const QuestData& quest) {
    NewError::add(fmt::format("mode undefined - {}, id: {}", quest.mode, quest.id));
    return {};
}

void reportType(const QuestData& quest) {
    NewError::add(fmt::format("type not found - {}, id: {}", quest.type, quest.id));
}

// The map's own operator[] gives null for an unknown key and inserts nothing. A missing record is
// reported and yields an empty text, which still takes its place among the values, so the
// placeholders after it keep their numbers.
template <class Record>
std::string nameIn(const RecordMap<Record>& records, const QuestData& quest) {
    if (const auto& record = records[quest.subType1]) return record->name();
    NewError::add(fmt::format("subject not found - {}, id: {}", quest.subType1, quest.id));
    return {};
}

// What can fill a placeholder of a server quest's text.

std::string building(const QuestData& quest) {
    return nameIn(DictionaryInfo::buildings(), quest);
}

std::string research(const QuestData& quest) {
    return nameIn(DictionaryInfo::research(), quest);
}

std::string unit(const QuestData& quest) {
    return nameIn(DictionaryInfo::units(), quest);
}

std::string location(const QuestData& quest) {
    return nameIn(DictionaryInfo::locations(), quest);
}

std::string item(const QuestData& quest) {
    return nameIn(DictionaryInfo::items(), quest);
}

std::string level(const QuestData& quest) {
    return std::to_string(quest.subType2);
}

std::string total(const QuestData& quest) {
    return std::to_string(quest.total);
}

// The quest's total decides which of the language's three forms of the word is used.
std::string countWord(const QuestData& quest) {
    const auto& forms = Language::common::unitCase;
    return StringUtils::numeral(quest.total, forms(0), forms(1), forms(2));
}

/// The count word with the unit's name after it, for a row that has no placeholder of the unit's own.
std::string countWords(const QuestData& quest) {
    const std::string word = countWord(quest);
    // A subType1 of 0 means troops of any kind. Asking unit for a name then would report a missing
    // record if no unit has the id 0.
    return quest.subType1 > 0 ? word + " " + unit(quest) : word;
}

/// The unit's name as the language quotes a name, or nothing for troops of any kind.
std::string namedUnit(const QuestData& quest) {
    return quest.subType1 > 0 ? StringUtils::format(Language::quest_sever::unitName(), unit(quest)) : std::string();
}

std::string buildingTab(const QuestData& quest) {
    namespace tabs = Language::buildingShopDialog;
    // With orEmpty an unknown building needs no null check: it is judged by the category of an
    // empty record. A category without a tab gives an empty text and, unlike in itemTab, no
    // report.
    switch (DictionaryInfo::buildings().orEmpty(quest.subType1).category) {
    case BuildingData::CATEGORY_COMMAND: return tabs::commandBuildingsTab();
    case BuildingData::CATEGORY_MILITARY: return tabs::militaryBuildingsTab();
    case BuildingData::CATEGORY_RESIDENTIAL: return tabs::civilTab();
    case BuildingData::CATEGORY_PROTECT: return tabs::protictiveBuildingsTab();
    default: return {};
    }
}

std::string itemTab(const QuestData& quest) {
    namespace tabs = Language::shopItemDialog;
    switch (DictionaryInfo::items().orEmpty(quest.subType1).itemGroup) {
    case ItemData::GROUP_RESOURCE: return tabs::resourcesTab();
    case ItemData::GROUP_SPEEDUP: return tabs::speedUpTab();
    case ItemData::GROUP_GENERAL: return tabs::generalTab();
    case ItemData::GROUP_CHEST: return tabs::chestTab();
    case ItemData::GROUP_ARSENAL: return tabs::troopsTab();
    default: reportType(quest); return {};
    }
}

using Arguments = std::array<std::string (*)(const QuestData&), 3>;

// The functions whose results fill a pattern's placeholders, by position: the first goes to {0},
// the second to {1}, the third to {2}. Positions that a row leaves out are null pointers.
struct TextRule {
    int type;
    Arguments name;
    Arguments description;
};

// Rows are found by type alone, and types are numbered within a mode, so the table holds for
// MODE_SERVER only. The order inside the braces has to agree with the placeholders in the language
// files. For a building to be upgraded to level 5, {building, level} gives the building's name for
// {0} and "5" for {1}.
constexpr TextRule TEXT_RULES[] = {
    {QuestData::TYPE_SERVER_BUILDING_BUILD_SINGLE, {building}, {buildingTab, building}},
    {QuestData::TYPE_SERVER_BUILDING_UPGRADE_SINGLE, {building, level}, {building}},
    {QuestData::TYPE_SERVER_RESEARCH, {research, level}, {research, level}},
    {QuestData::TYPE_SERVER_TRAIN, {unit}, {unit, total, countWord}},
    {QuestData::TYPE_SERVER_MARCHAL_BUY, {}, {}},
    {QuestData::TYPE_SERVER_DETRIT_ATTACK, {location, level}, {location, level}},
    {QuestData::TYPE_SERVER_DETRIT_WIN, {level}, {level}},
    {QuestData::TYPE_SERVER_BATTLE_LOCATION_ADD, {location, level}, {location, level}},
    {QuestData::TYPE_SERVER_CITY_RENAME, {}, {}},
    {QuestData::TYPE_SERVER_ITEM_USE, {item}, {itemTab, item}},
    {QuestData::TYPE_SERVER_ITEM_BUY, {item}, {itemTab, item}},
    {QuestData::TYPE_SERVER_FORPOST_ADD, {total, countWord, namedUnit}, {total, countWord, namedUnit}},
    {QuestData::TYPE_SERVER_MOVE, {}, {}},
    {QuestData::TYPE_SERVER_UNITS_RECOVERY, {}, {unit}},
    {QuestData::TYPE_SERVER_UNITS_BUY, {unit}, {unit, total, countWord}},
    {QuestData::TYPE_SERVER_BUILDING_BUILD_MULTY, {building, total}, {buildingTab, building, total}},
    {QuestData::TYPE_SERVER_BUILDING_UPGRADE_MULTY, {building, total, level}, {building, level}},
};

// The member pointer selects the name or the description column, so both texts share this one
// path. A type without a row is reported, and its pattern is returned with the placeholders
// unfilled.
std::string serverText(const QuestData& quest, const std::string& pattern, Arguments TextRule::*which) {
    const auto* rule = findIf(TEXT_RULES, [&](const TextRule& each) { return each.type == quest.type; });
    if (!rule) {
        reportType(quest);
        return pattern;
    }
    std::vector<std::string> values;
    for (const auto argument : rule->*which) {
        // Null positions come last in each row, so leaving them out shifts no value to another
        // placeholder.
        if (argument) values.push_back(argument(quest));
    }
    // A row of the stash's quest that has no place for the unit's name, as an older language file words it, takes the
    // name after the count word.
    if (quest.type == QuestData::TYPE_SERVER_FORPOST_ADD && pattern.find("{2}") == std::string::npos) {
        // Index 1 exists because both columns of this row hold three functions. With a total of 20
        // and a unit given, the values become "20", the count word followed by the unit's name,
        // and the quoted name, which then has no placeholder to go to. With subType1 at 0
        // countWords returns the plain word, so nothing changes.
        values.at(1) = countWords(quest);
    }
    return StringUtils::formatTexts(pattern, values);
}

} // namespace

QuestData::QuestData(const Json& entry)
    : id(entry["id"].toInt()),
      mode(entry["mode"].toInt()),
      type(entry["type"].toInt()),
      subType1(entry["subType1"].toInt()),
      subType2(entry["subType2"].toInt()),
      total(entry["value"].toInt()),
      present(entry["presents"], true),
      help(entry["helper"].toBool()) {}

std::string QuestData::name() const {
    switch (mode) {
    case MODE_TUTORIAL_CLIENT: return Language::quest_tutorial_client::name(type);
    // Titles take their pattern from quest_severMobile, whereas description takes its own from
    // quest_sever.
    case MODE_SERVER: return serverText(*this, Language::quest_severMobile::name(type), &TextRule::name);
    case MODE_TUTORIAL_SERVER: return Language::questTutorialServerMobile::name(type);
    case MODE_CLIENT: return Language::quest_client::name(type);
    default: return undefinedMode(*this);
    }
}

std::string QuestData::description() const {
    switch (mode) {
    case MODE_TUTORIAL_CLIENT: return Language::quest_tutorial_client::description(type);
    case MODE_SERVER: return serverText(*this, Language::quest_sever::description(type), &TextRule::description);
    case MODE_TUTORIAL_SERVER: return Language::questTutorialServerMobile::description(type);
    case MODE_CLIENT: return Language::quest_client::description(type);
    default: return undefinedMode(*this);
    }
}

std::string QuestData::descriptionWelcome() const {
    switch (mode) {
    case MODE_TUTORIAL_CLIENT: return Language::quest_tutorial_client::welcomeDescription(type);
    case MODE_TUTORIAL_SERVER: return Language::questTutorialServerMobile::welcomeDescription(type);
    // MODE_SERVER and MODE_CLIENT end here too, so asking a quest of those modes for a welcome
    // text raises the soft assertion.
    default: return undefinedMode(*this);
    }
}

} // namespace qm
