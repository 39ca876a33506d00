/*
 * Turns ids, counts and records of the model into what the screens show: names, picture paths,
 * texture names, report texts, times and cell keys. Names and textures come from two tables read
 * by an id that counts from 1. Armies take one path: they are listed and sorted by the rules, then
 * summed into a load with boosts on top. It keeps no state of its own, but several results depend
 * on the bound game, city and user, which it reads through the proxies.
 */
#include "game/model/game_utils.hpp"

#include "game/content/file_list.hpp"
#include "game/content/picture_paths.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/new_error.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/info_march_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/boost_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/numbers.hpp"

namespace qm::GameUtils {

using model::Mail;

namespace {

namespace Common = Language::common;

// The texts and paths are held as functions, so the table can be constexpr and each read asks for
// the text anew.
struct Resource {
    const std::string& (*name)();
    const std::string& (*productName)();
    int fieldType;
    FileList::Path icon;
    FileList::Path miniIcon;
    const char* texture;
};

// A row's place is its resource id less one, so reordering rows changes what each id means. The
// field types do not follow that order: wood is second with 7, metal third with 6.
constexpr Resource RESOURCES[] = {
    {Common::food, Common::foodGen, 5, FileList::iconFood, FileList::miniIconFood, "food_icon"},
    {Common::wood, Common::woodGen, 7, FileList::iconWood, FileList::miniIconWood, "wood_icon"},
    {Common::metal, Common::metalGen, 6, FileList::iconMetal, FileList::miniIconMetal, "iron_icon"},
    {Common::stone, Common::stoneGen, 8, FileList::iconStone, FileList::miniIconStone, "stone_icon"},
};

// Unused places of `strongAgainst` are filled with 0, which stands for no group: `{3}` is stored
// as 3, 0, 0.
struct UnitGroup {
    const char* texture;
    const char* attack;
    const char* health;
    std::array<int, 3> strongAgainst;
};

// Scouts wear the archers' health icon: the screens preload exactly these names.
constexpr UnitGroup UNIT_GROUPS[] = {
    {"pehota", "ataka_pehoty", "jizni_pehoti", {3}},
    {"strelki", "ataka_strelkov", "jizni_strelkov", {1}},
    {"skayti", "ataka_skaytov", "jizni_strelkov", {2}},
    {"legioneri", "ataka_legionerov", "jizni_legionera2", {1, 2, 3}},
};

/// Reads the row of an id that counts from 1.
template <class Row, std::size_t COUNT>
std::string textOf(const Row (&table)[COUNT], int id, auto read) {
    // `cmp_less_equal` compares the signed id with the unsigned size by value. With four rows, id
    // 4 reads the last one, while 0, 5 and negative ids give an empty string.
    return id >= 1 && std::cmp_less_equal(id, COUNT) ? std::string(std::invoke(read, table[id - 1])) : std::string();
}

// The only boosts that count towards a load. `loadOf` adds their values as they come, so only a
// negative value lowers the load.
bool isLoadBoost(int id) {
    return id == BoostData::DIGNITY_POSITIV_LOAD || id == BoostData::DIGNITY_NEGATIV_LOAD ||
           id == BoostData::VIP_MARCH_LOAD;
}

// Fills in each `sortId` from the rules and then sorts by it. The sort is stable, so units with
// equal places keep the order in which they were listed.
std::vector<UnitEntry> sorted(std::vector<UnitEntry> entries) {
    for (auto& entry : entries) entry.sortId = DictionaryInfo::units().orEmpty(entry.id).sortId;
    std::ranges::stable_sort(entries, {}, &UnitEntry::sortId);
    return entries;
}

// Sums load times count over the army, then applies all boosts as one added factor instead of
// compounding them. A total of 1000 with boosts of 10 and 5 and a marshal sum of 0.2 gives 1000 *
// 1.35 = 1350.
int loadOf(const std::vector<UnitEntry>& army, bool atOwnLevels, const model::WornArmors& armors,
           const std::vector<BoostDataObject>& boosts) {
    int total = 0;
    for (const auto& entry : army) {
        // -1 is passed both when own levels are not wanted and when the entry carries none. A unit
        // for which no level is found adds nothing.
        const auto level = HelperUserInfo::getUnitLevel(entry.id, atOwnLevels ? entry.level.value_or(-1) : -1);
        if (level) total = toInt(total + level->load * entry.value);
    }
    double boost = 0;
    for (const auto& each : boosts) {
        // Boost values are percentages, while the marshal's sum below is added as a fraction
        // already.
        if (isLoadBoost(each.id)) boost += each.value * 0.01;
    }
    return roundToInt(total * (1 + boost + HelperUserInfo::marshalBoostSum(armors, BoostDataObject::ADD_LOAD)));
}

bool isSpyReport(const Mail& mail) {
    return mail.subtype == Mail::SUBTYPE_SPY_ATTACK || mail.subtype == Mail::SUBTYPE_SPY_DEFENCE;
}

} // namespace

std::string getResourceName(int id) {
    return textOf(RESOURCES, id, [](const Resource& row) { return row.name(); });
}

std::string getResourceIcon(int id) {
    return textOf(RESOURCES, id, [](const Resource& row) { return row.icon(); });
}

std::string getResourceMiniIcon(int id) {
    return textOf(RESOURCES, id, [](const Resource& row) { return row.miniIcon(); });
}

std::string getResourseTexture(int id) {
    return textOf(RESOURCES, id, &Resource::texture);
}

// The id is read as a resource's, not as a unit group's.
std::string getUnitGroupFoodTexture(int id) {
    return getResourseTexture(id);
}

// Searches by field type instead of indexing, and gives the product's name, not the resource's: 7
// finds the wood row and returns `woodGen`. A type without a row gives an empty string.
std::string getResourseName(int locationType) {
    const auto* row = findIf(RESOURCES, [&](const Resource& each) { return each.fieldType == locationType; });
    return row ? row->productName() : std::string();
}

std::string getUnitGroupTexture(int group) {
    return textOf(UNIT_GROUPS, group, &UnitGroup::texture);
}

std::string getAttackTexture(int group) {
    return textOf(UNIT_GROUPS, group, &UnitGroup::attack);
}

std::string getHelsTexture(int group) {
    return textOf(UNIT_GROUPS, group, &UnitGroup::health);
}

std::vector<std::string> getUnitGroupPriorityTexture(int group) {
    std::vector<std::string> textures;
    // Widened before the subtraction so that the lowest int cannot overflow. Group 4 lists 1, 2
    // and 3, while group 1 lists 3 and two zeros, which are skipped.
    for (int weaker : elementAt(UNIT_GROUPS, std::int64_t{group} - 1).strongAgainst) {
        if (weaker != 0) textures.push_back(getUnitGroupTexture(weaker));
    }
    return textures;
}

// These entries carry no level, so `loadOf` would find none to use even if asked for own levels.
std::vector<UnitEntry> sortDictionaryUnits(const std::map<int, int>& units) {
    std::vector<UnitEntry> entries;
    entries.reserve(units.size());
    for (const auto& [id, count] : units) entries.push_back({id, count});
    return sorted(std::move(entries));
}

// Unlike the overload for plain counts, this one keeps each group's level, which a marching army's
// load may need.
std::vector<UnitEntry> sortDictionaryUnits(const UnitGroups& units) {
    std::vector<UnitEntry> entries;
    for (const auto& [id, group] : units) entries.push_back({id, group->count, group->level});
    return sorted(std::move(entries));
}

int maxUnitsLoad(const std::map<int, int>& units, const model::WornArmors& marshalArmours,
                 const std::vector<BoostDataObject>& boosts) {
    return loadOf(sortDictionaryUnits(units), false, marshalArmours, boosts);
}

// `inMarch` decides whether the levels stored in the groups count; otherwise they are ignored as
// for plain counts.
int maxUnitsLoad(const UnitGroups& units, const model::WornArmors& marshalArmours,
                 const std::vector<BoostDataObject>& boosts, bool inMarch) {
    return loadOf(sortDictionaryUnits(units), inMarch, marshalArmours, boosts);
}

int countUnits(const UnitGroups& units) {
    int total = 0;
    for (const auto& [id, group] : units) {
        // A null group counts as no units.
        if (group) total = saturatingSum(total, group->count);
    }
    return total;
}

// Picks the player's load boosts and copies just id and value, in the form that `maxUnitsLoad`
// takes for its `boosts`.
std::vector<BoostDataObject> getBoostsLoad() {
    std::vector<BoostDataObject> boosts;
    for (const auto& boost : UserProxy::listBoosts()) {
        if (isLoadBoost(boost->id)) boosts.push_back({.id = boost->id, .value = static_cast<double>(boost->value)});
    }
    return boosts;
}

std::string getDialogCaption(const model::BattleMail& mail) {
    namespace Texts = Language::battleReportDialog;
    if (isSpyReport(mail)) return toUp(Texts::spyReportCaption());
    // Tests a range of subtypes, so it relies on the order of the constants: any subtype numbered
    // between these two is captioned as a battle. Spy reports are answered before it and
    // reinforcements after it.
    if (mail.subtype >= Mail::SUBTYPE_BATTLE_ATTACK && mail.subtype <= Mail::SUBTYPE_COOPERATIVE_DEFENCE) {
        return toUp(Texts::battleReportCaption());
    }
    if (mail.type == Mail::TYPE_REINFORCE) return toUp(Texts::reinforceReportCaption());
    NewError::add("unknown report type");
    return {};
}

// Reinforcement mails are told by their group here, not by type as in the caption, and are
// answered before the subtype is looked at. Directions and subtypes without a text give an empty
// string.
std::string getHelpText(const model::BattleMail& mail) {
    namespace Texts = Language::battleReportDialog;
    if (mail.groupId == Mail::GROPE_HELP) {
        if (mail.direction == Mail::REINFORCE_INCOME) return Texts::hintDescriptionReinforce();
        return mail.direction == Mail::REINFORCE_LEAVE ? Texts::helpDescriptionReinforceBack() : std::string();
    }
    // Chooses between two wordings of the spy and battle hints; the cooperative attack has one for
    // both.
    const bool vkontakte = HelperUserInfo::languageNetwork();
    if (isSpyReport(mail)) return vkontakte ? Texts::hintDescriptionSpy() : Texts::helpDescriptionSpyMR();
    switch (mail.subtype) {
    case Mail::SUBTYPE_COOPERATIVE_ATTACK: return Texts::helpDescriptionCoopAttack();
    case Mail::SUBTYPE_BATTLE_ATTACK:
    case Mail::SUBTYPE_BATTLE_DEFENCE:
    case Mail::SUBTYPE_COOPERATIVE_DEFENCE: return vkontakte ? Texts::hintDescription() : Texts::helpDescriptionMR();
    default: return {};
    }
}

// Whatever is not an incoming reinforcement or a won battle takes the bad picture, so an
// unexpected direction or result does too.
std::string getLogoIPhone(const model::BattleMail& mail) {
    using namespace GuiConstants;
    if (mail.groupId == Mail::GROPE_HELP) {
        return mail.direction == Mail::REINFORCE_INCOME ? IP_REINFORCE_GOOD() : IP_REINFORCE_BAD();
    }
    const bool won = mail.result == model::BattleMail::BATTLE_WON;
    if (isSpyReport(mail)) return won ? IP_SPY_GOOD() : IP_SPY_BAD();
    return won ? IP_ATTACK_GOOD() : IP_ATTACK_BAD();
}

int getNewMailsCount(const SharedList<Mail>& mails) {
    return static_cast<int>(std::ranges::count_if(mails, [](const auto& mail) { return !mail->read; }));
}

// The first five of `shift` are free: a shift of 8 drops three characters, and "abcdefghij"
// becomes "abcdefg…". The ellipsis is added even when nothing is dropped.
std::string cutString(std::string_view text, int shift) {
    constexpr int FREE_SHIFT = 5;
    const std::size_t length = text::length(text);
    const std::size_t dropped = std::max(shift, FREE_SHIFT) - FREE_SHIFT;
    // The drop is capped at the length, since the unsigned difference would otherwise wrap round.
    return text::substr(text, 0, length - std::min(dropped, length)) + "…";
}

// Runs of spaces leave empty pieces when split; dropping those also trims both ends, so "  a   b "
// becomes "a b". Other white space stays.
std::string cutSpaces(std::string_view text) {
    auto words = text::split(text, " ");
    std::erase(words, "");
    return text::join(words, " ");
}

std::string capitalizeFirst(std::string_view text) {
    std::size_t rest = 0;
    // Moves `rest` past the whole first character, which may take several bytes, so that the split
    // never cuts it. Empty text leaves it at 0.
    if (!text.empty()) text::next(text, rest);
    // German writes every noun with a capital, which the lowered rest would take away: "Dein marsch".
    const bool keepsCapitals = Language::languageOfTexts() == "de";
    return text::toUpper(text.substr(0, rest)) +
           (keepsCapitals ? std::string(text.substr(rest)) : text::toLower(text.substr(rest)));
}

std::string fullName(std::string_view firstName, std::string_view lastName) {
    if (lastName.empty()) return std::string(firstName);
    if (firstName.empty()) return std::string(lastName);
    return std::string(firstName) + " " + std::string(lastName);
}

// Adds the space only if the word does not bring its own, so "miles" and " miles" both give "3
// miles" after "3". An empty word leaves no trailing space.
std::string followedBy(std::string_view text, std::string_view word) {
    if (word.empty()) return std::string(text);
    return std::string(text) + (word.front() == ' ' ? "" : " ") + std::string(word);
}

// Capitals are used for the `mobile-ru` setting alone; other languages get the text unchanged.
std::string toUp(std::string_view text) {
    return GameProxy::settings().language() == "mobile-ru" ? text::toUpper(text) : std::string(text);
}

// A march that is no attack notice shows its exact count whatever the tower. For an attack the
// tower decides: below `UNITS_ABOUT` a question mark, from `UNITS_COUNT` the exact number, and
// between them a word. Both word limits are inclusive.
std::string getUnitsCountText(int count, bool isAttackNotise, int levelTower) {
    namespace Texts = Language::infoMarchDialog;
    if (!isAttackNotise || levelTower >= model::QueueNotes::UNITS_COUNT) return MathEX::numberToString(count, false);
    if (levelTower < model::QueueNotes::UNITS_ABOUT) return "?";
    if (count <= GameConstants::INFO_MARCH_LOW) return Texts::low();
    return count <= GameConstants::INFO_MARCH_MEDIUM ? Texts::middle() : Texts::many();
}

std::string getTimeToStringUniversal(int seconds) {
    return MathEX::getTimeToStringUniversal(seconds, Common::dayShortCaption(), Common::hourShortCaption(),
                                            Common::minuteShortCaption(), Common::secondsShortCaption());
}

std::string getFullTime(int seconds) {
    return getTimeToStringUniversal(seconds);
}

std::string getDate1(double unixSeconds) {
    return Language::timeOfDay(unixSeconds) + " \n" + Language::dateOf(unixSeconds);
}

std::string to2symbols(int value) {
    return (value >= 10 ? "" : "0") + std::to_string(value);
}

// Puts `length` symbols in front and keeps the last `length` characters: 7 at length 3 with '0'
// goes through "0007" to "007". A longer number loses its leading digits, so 12345 gives "345". A
// negative length counts as 0 and gives an empty string.
std::string numberMask(int value, int length, char symbol) {
    const std::size_t size = std::max(length, 0);
    const auto padded = std::string(size, symbol) + std::to_string(value);
    return padded.substr(padded.size() - size);
}

std::string getKeyXY(int x, int y) {
    return fmt::format("{}#{}", x, y);
}

// Keys of the six neighbours: two in row y - 1, the right one, two in row y + 1 from right to
// left, and the left one. For (4, 2) they are 4#1, 5#1, 5#2, 5#3, 4#3, 3#2; for (4, 3) they are
// 3#2, 4#2, 5#3, 4#4, 3#4, 3#3.
std::array<std::string, 6> getRound(int x, int y) {
    // The offsets are doubles so that the sum cannot overflow an int at the edge of its range.
    const auto key = [&](double dx, double dy) { return getKeyXY(toInt(x + dx), toInt(y + dy)); };
    const int left = y % 2 == 0 ? 0 : -1; // even rows sit half a hex to the right
    return {key(left, -1), key(left + 1, -1), key(1, 0), key(left + 1, 1), key(left, 1), key(-1, 0)};
}

// Builds a full cell from a flat sketch. The owner and the location share one alliance object, so
// a change made through either shows in both.
std::shared_ptr<model::WorldLocation> createWorldLocation(const LocationSketch& sketch) {
    auto alliance = std::make_shared<AllianceDataObject>();
    alliance->id = sketch.allianceId;
    alliance->name = sketch.aName;
    alliance->tag = sketch.aTag;
    alliance->arms = sketch.aArms;

    auto owner = std::make_shared<UserDataObject>();
    owner->id = sketch.userId;
    owner->firstName = sketch.firstName;
    owner->lastName = sketch.lastName;
    owner->setPhoto(sketch.photo);
    owner->userLevel = sketch.level;
    owner->alliance = alliance;

    // The record below is assigned into the `location` that a new cell already holds, and fields
    // it does not name take their defaults.
    auto cell = std::make_shared<model::WorldLocation>();
    cell->keyXY = getKeyXY(sketch.x, sketch.y);
    *cell->location = {.type = sketch.type,
                       .level = sketch.level,
                       .name = sketch.name,
                       .x = sketch.x,
                       .y = sketch.y,
                       .statusTime = sketch.statusTime,
                       .locationState = sketch.locationState,
                       .subtype = sketch.subtype,
                       .allianceOwner = alliance,
                       .user = owner};
    return cell;
}

// A player without an alliance has no relation to any other.
int allianceStatus(int allianceId) {
    const auto own = UserProxy::alliance();
    return own ? own->relationTo(allianceId) : model::AllianceInfo::RELATION_NONE;
}

// Scans the rules for the first building of this type in this city, and gives null if there is
// none. The marker for the current city has to be swapped for the real id first, as the rules are
// matched by id.
std::shared_ptr<const BuildingData> getBuildingByType(int cityId, int type) {
    if (cityId == GameConstants::TYPE_CITY_CURRENT) cityId = CityProxy::cityId();
    for (const auto& [id, building] : DictionaryInfo::buildings()) {
        if (building->type == type && building->cityId == cityId) return building;
    }
    return nullptr;
}

std::string getExtension(int quality) {
    // The device build uses one format, so the quality is not even looked at there.
    if (AppSettings::typeApp == GameConstants::TYPE_DEVICE_GAME) return ".atf";
    switch (quality) {
    case GameConstants::TYPE_QUALITY_HIGH: return ".png";
    case GameConstants::TYPE_QUALITY_MEDIUM: return ".jxr";
    case GameConstants::TYPE_QUALITY_LOW: return ".atf";
    default: NewError::add("quality not implemented"); return {};
    }
}

// Only forms have a file per colour, in a folder named by the id: form 4 in colour 2 ends in
// "4/2.jxr", frame 4 in "4.jxr". The id follows the base path directly, so that path has to end
// with its own separator.
std::string getArmsPath(int type, int id, int color) {
    switch (type) {
    case GameConstants::EDIT_FORMS: return fmt::format("{}{}/{}.jxr", GuiConstants::ARMS_FORMS_PATH(), id, color);
    case GameConstants::EDIT_FRAMES: return fmt::format("{}{}.jxr", GuiConstants::ARMS_FRAMES_PATH(), id);
    case GameConstants::EDIT_LOGOS: return fmt::format("{}{}.jxr", GuiConstants::ARMS_LOGOS_PATH(), id);
    default: return {};
    }
}

std::string getRoleSource(int role) {
    return fmt::format("{}{}.jxr", GuiConstants::ROLE_PATH(), role);
}

} // namespace qm::GameUtils
