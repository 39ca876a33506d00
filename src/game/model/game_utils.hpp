#pragma once

#include "game/model/holdings.hpp"
#include "game/model/mail.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/boost.hpp"
#include "game/rules/fwd.hpp"

#include <array>

/// The small rules that many screens share. An id that a table lacks gives the empty text. The helpers that draw are
/// with the widgets.
namespace qm::GameUtils {

// By resource id, food to stone.
std::string getResourceName(int id);
std::string getResourceIcon(int id);     ///< a content path
std::string getResourceMiniIcon(int id); ///< a content path
std::string getResourseTexture(int id);
std::string getUnitGroupFoodTexture(int id);
/// By the location type of a resource field, in the form that follows "production of".
std::string getResourseName(int locationType);

// GUI textures by unit group.
std::string getUnitGroupTexture(int group);
std::string getAttackTexture(int group);
std::string getHelsTexture(int group);
/// Of the groups that this one is strong against.
std::vector<std::string> getUnitGroupPriorityTexture(int group);

/// One unit type of an army.
struct UnitEntry {
    int id = 0;
    int value = 0;            ///< the count
    std::optional<int> level; ///< known only for units away from home
    int sortId = 0;
};

// In the order in which armies are listed.
std::vector<UnitEntry> sortDictionaryUnits(const std::map<int, int>& units);
std::vector<UnitEntry> sortDictionaryUnits(const UnitGroups& units);

/// What an army can carry off. Units `inMarch` count at the level that they left with.
int maxUnitsLoad(const std::map<int, int>& units, const model::WornArmors& marshalArmours,
                 const std::vector<BoostDataObject>& boosts = {});
int maxUnitsLoad(const UnitGroups& units, const model::WornArmors& marshalArmours,
                 const std::vector<BoostDataObject>& boosts = {}, bool inMarch = false);
/// The men of all an army's groups, held at the ends of the range of `int` whatever counts a server sends.
int countUnits(const UnitGroups& units);
/// The player's active boosts to an army's load.
std::vector<BoostDataObject> getBoostsLoad();

std::string getDialogCaption(const model::BattleMail& mail);
/// The help of a report's dialog; empty for a report that has none.
std::string getHelpText(const model::BattleMail& mail);
/// The content path of a report's icon.
std::string getLogoIPhone(const model::BattleMail& mail);
int getNewMailsCount(const SharedList<model::Mail>& mails);

/// Drops the last `shift - 5` characters, however short the text, and adds an ellipsis.
std::string cutString(std::string_view text, int shift = 24);
/// No blank at either end, and never two in a row.
std::string cutSpaces(std::string_view text);
/// The first character in upper case and the others in lower case, but German keeps the capitals of its nouns.
std::string capitalizeFirst(std::string_view text);
/// A player's first and last names with a blank between them: a part that is empty takes no blank.
std::string fullName(std::string_view firstName, std::string_view lastName);
/// A text and a word after it with one blank between them: an empty word takes no blank, and one that begins with a
/// blank of its own, as a count's suffix may, takes no second.
std::string followedBy(std::string_view text, std::string_view word);
/// Upper case in Russian only.
std::string toUp(std::string_view text);
/// On an attack notice, only as exact as the watchtower allows.
std::string getUnitsCountText(int count, bool isAttackNotise = false, int levelTower = 1);

std::string getTimeToStringUniversal(int seconds);
std::string getFullTime(int seconds);
/// "09:05 \n01.06.2025", in local time.
std::string getDate1(double unixSeconds);
std::string to2symbols(int value);
/// The last `length` digits, padded in front: "0007".
std::string numberMask(int value, int length, char symbol = '0');

/// "12#-7"
std::string getKeyXY(int x, int y);
/// The keys of a hex's neighbours, clockwise from the upper left.
std::array<std::string, 6> getRound(int x, int y);

/// What a list entry knows of a cell.
struct LocationSketch {
    int x = 0;
    int y = 0;
    int level = 0;
    std::string name;
    int type = 0;
    std::string firstName;
    std::string lastName;
    std::string photo;
    int allianceId = 0;
    std::string aName;
    std::string aTag;
    std::string aArms;
    int locationState = 0;
    int statusTime = 0;
    int subtype = 0;
    int userId = 0;
};

/// A cell outside the cache, on which the location dialogs can open.
std::shared_ptr<model::WorldLocation> createWorldLocation(const LocationSketch& sketch);
/// One of `AllianceInfo::RELATION_...`, as the player's alliance sees the other.
int allianceStatus(int allianceId);

/// City 0 is the one on screen.
std::shared_ptr<const BuildingData> getBuildingByType(int cityId, int type);

/// Of atlases and skins.
std::string getExtension(int quality);
/// One part of an emblem; `type` is one of `GameConstants::EDIT_...`.
std::string getArmsPath(int type, int id, int color);
std::string getRoleSource(int role);

} // namespace qm::GameUtils
