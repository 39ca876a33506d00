/*
 * Reads the kinds of map cells and works out their names and pictures. The type decides how the
 * levels are stored, and which of level, event or skin goes into the picture's name. `iconName`
 * holds the shared naming rules; `getIconSource` adds the cases of cities, wonders and burning
 * camps, and `iconPath` turns a name into a file path.
 */
#include "game/rules/location_data.hpp"

#include "game/content/file_list.hpp"
#include "game/language/location.hpp"
#include "game/rules/reading.hpp"

namespace qm {
namespace {

/// A camp above the last limit looks like one at it.
int campBand(int level) {
    // Each limit belongs to the lower band: a camp exactly at LEVEL_LIMIT_1 is in band 1, and one
    // level more puts it in band 2.
    if (level <= LocationData::LEVEL_LIMIT_1) return 1;
    if (level <= LocationData::LEVEL_LIMIT_2) return 2;
    return level <= LocationData::LEVEL_LIMIT_3 ? 3 : 4;
}

std::string variantName(int type, int variant) {
    return fmt::format("icon_{}_{}", type, variant);
}

// The number after the type means something different for each kind: a band for a camp, the level
// itself for a wonder, the event for an event camp. An event id of 0 or less falls through to the
// plain "icon_<type>".
std::string iconName(int type, int level, int eventId) {
    if (type == LocationData::TYPE_ENEMY) return variantName(type, campBand(level));
    if (type == LocationData::TYPE_WONDER) return variantName(type, level);
    if (type == LocationData::TYPE_CRAZY && eventId > 0) return variantName(type, eventId);
    return fmt::format("icon_{}", type);
}

std::string iconPath(std::string_view name) {
    return fmt::format("{}{}.jxr", FileList::locationsPath(), name);
}

} // namespace

// `count` repeats the count of the first entry in "obtains", beside the full `obtains` record.
AllianceLocationLevelData::AllianceLocationLevelData(const Json& entry)
    : id(entry["id"].toInt()),
      obtains(Obtains::creatFromJSON(entry["obtains"])),
      count(entry["obtains"][0]["count"].toInt()),
      rating(entry["rating"].toInt()),
      dignityNegatives(rules::readInts(entry["dignitynegatives"], "did")),
      dignityPositives(rules::readInts(entry["dignitypositives"], "did")),
      applyTime(entry["applytime"].toInt()),
      attackByNpcTime(entry["attackbynpctime"].toInt()),
      attackTimeByNpcRandomFactor(entry["attackbynpcrandomfactor"].toInt()),
      competitionModeTime(entry["competitionmodetime"].toInt()),
      resaaignmentTime(entry["reassignmenttime"].toInt()),
      restoreUnitsTime(entry["restoreunitstime"].toInt()),
      ruby(entry["ruby"].toInt()),
      rubyCapacity(entry["Rubycapacity"].toInt()) {}

LocationLevel::LocationLevel(const Json& entry) : r(entry["r"].toNumber()) {}

LocationData::LocationData(const Json& entry) : type(entry["type"].toInt()) {
    // `type` is set in the initializer list, so it can choose the form here. These types keep
    // their levels by id; the others rely on the order of the list, as `LocationLevel` stores no
    // number.
    if (type >= TYPE_TEMPLE_POWER && type <= TYPE_OBELUS) {
        allianceLevels = rules::readMap<AllianceLocationLevelData>(entry["levels"], "id");
    } else {
        levels = rules::readList<LocationLevel>(entry["levels"]);
    }
}

const std::string& LocationData::nameStatic(int type, int eventId, int runningEvent) {
    // The camp's own event goes first: with eventId 2 and runningEvent 3 the result is 2, with
    // eventId -1 it is 3.
    const int event = eventId > 0 ? eventId : runningEvent;
    return type == TYPE_CRAZY && event > 0 ? Language::location::eventName(event) : Language::location::name(type);
}

std::string LocationData::getIconSource(int level, LocationModifiers modifiers, int eventId, int subType) const {
    if (type == TYPE_CITY || type == TYPE_WONDER) {
        // `subType` replaces the level only when the level is above 0. Level 5 with subType 2 ends
        // in "_2", level 5 with subType -1 in "_5", and level 0 gives the plain picture whatever
        // the subType.
        return iconPath(level > 0 ? variantName(type, subType > 0 ? subType : level) : fmt::format("icon_{}", type));
    }
    // The suffix joins the name before `iconPath` adds the extension, so a burning camp of band 2
    // ends in "_2_f.jxr".
    return iconPath(iconName(type, level, eventId) + (type == TYPE_ENEMY && modifiers.fire ? "_f" : ""));
}

std::string LocationData::iconSourceByType(int type, int level, int eventId) {
    return iconPath(iconName(type, level, eventId));
}

std::string LocationData::iconNameWorldMap(int type, int level, int runningEvent) {
    return iconName(type, level, runningEvent);
}

} // namespace qm
