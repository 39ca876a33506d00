/*
 * Decides whether a march may set out, and tells the player why when it may not. checkAttack runs
 * a chain of checks, each of which either lets the march on or returns false, mostly after an
 * alert; the chain stops at the first false, so one run raises at most one alert. Where the player
 * may overrule an objection, the alert's button holds a changed copy of the AttackCheck and runs
 * the whole chain again. Other buttons lead to the building that would help. The caller's callback
 * gets the army only when every check has passed.
 */
#include "game/core/events/city.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/attack_info.hpp"
#include "game/language/common.hpp"
#include "game/language/errors.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_info.hpp"
#include "game/model/world_proxy.hpp"
#include "game/rules/boost_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;
namespace Labels = Language::common;
namespace Situations = Language::attackInfo;
namespace Texts = Language::alertDialogDescription;

namespace {

// Pages of the building dialog.
constexpr int MARSHALS_TAB = 1;
constexpr int TRAINING_TAB = 1;
constexpr int MARCHES_TAB = 2;
constexpr int REINFORCEMENTS_TAB = 3;

// These numbers are keys into `Language::errors::warningList`.
constexpr int NEEDS_ALLIANCE_WARNING = 58;
// The server's own words for the marches that it would refuse at the target.
constexpr int NOTHING_THERE_WARNING = 26;
constexpr int OWN_OR_ALLY_WARNING = 28;
constexpr int NOT_ALLIED_WARNING = 91;

/// Shows why the march stays at home. Always false.
bool stop(std::string description, AlertButton yes, AlertButton no = {}, AlertButton cancel = {}) {
    // The fixed false lets a check end in `condition || stop(...)`. Callers pass `{}` for a button
    // that they do not use, as the buttons are told apart by position alone.
    Alerts::open({.caption = Language::alertDialogCaptions::notification(),
                  .description = std::move(description),
                  .yes = std::move(yes),
                  .no = std::move(no),
                  .cancel = std::move(cancel)});
    SoundData::playSound("main_click");
    return false;
}

AlertButton closeButton() {
    return {Labels::btnClose()};
}

AlertButton cancelButton() {
    return {Labels::btnCancel()};
}

// Follows both pointers untested: checkAttack turns back on a null one before it calls the first
// check.
const LocationDataObject& targetOf(const AttackCheck& check) {
    return *check.location->location;
}

bool isAttackOrSpy(const AttackCheck& check) {
    return check.typeMarch == QueueMarch::TYPE_MARCH_ATTACK || check.typeMarch == QueueMarch::TYPE_MARCH_SPY;
}

bool isReinforcement(const AttackCheck& check) {
    return check.typeMarch == QueueMarch::TYPE_MARCH_REINFORCE;
}

bool isJoint(const AttackCheck& check) {
    return check.typeMarch == QueueMarch::TYPE_MARCH_COOPERATIVE;
}

bool isWonderOrObelisk(const LocationDataObject& target) {
    return target.type == LocationData::TYPE_WONDER || target.type == LocationData::TYPE_OBELUS;
}

template <class Predicate>
bool hasUnitsAtHome(Predicate matches) {
    // An entry with a count of zero does not count as a unit at home. An id that the dictionary
    // lacks is matched against an empty record.
    return std::ranges::any_of(CityProxy::listUnits(), [&](const auto& stock) {
        return stock.second > 0 && matches(DictionaryInfo::units().orEmpty(stock.first));
    });
}

// Looks in the main city whichever city is shown. Callers must test the result, which is null when
// no such building stands there.
std::shared_ptr<BuildingInfo> firstInMainCity(int buildingType) {
    return elementAt(HelperUserInfo::getCityBuildingsForType(MAIN_CITY, buildingType), 0);
}

/// Lowers the army to the city's stock, which may have shrunk while the dialog was open.
bool ensureArmyCanLeave(AttackCheck& check) {
    // `composed` adds up the counts as the player set them, before they are lowered. With 120
    // composed and 90 in stock, the group leaves with 90 while the limit on the army is held
    // against 120.
    const auto stock = CityProxy::listUnits();
    std::int64_t composed = 0;
    for (auto& [id, count] : check.listUnits) {
        composed += count;
        count = std::min(count, valueAt(stock, id));
    }
    // Groups that fell to zero go in a separate step, as erasing inside the loop would break its
    // iterator. An army that is empty afterwards, or was from the start, is refused.
    std::erase_if(check.listUnits, [](const auto& group) { return group.second <= 0; });
    if (check.listUnits.empty()) return stop(Situations::situation8(), {}, closeButton());

    const auto marshal = HelperUserInfo::getMashalInfoById(check.marshalId);
    // A marshal who is no longer free ends the check without an alert. One who is not found passes
    // here, and the limit is then asked for with a null marshal.
    if (marshal && marshal->state != MarshalInfo::TYPE_STATE_FREE) return false;
    return composed <= HelperUserInfo::getMaxSendUnits(CityProxy::cityId(), marshal.get(), check.typeMarch) ||
           stop(Situations::situation17(), closeButton());
}

/// An attack or a spy march finds an enemy there, and a reinforcement a friend.
bool ensureTargetTakesIt(const AttackCheck& check) {
    int warning = 0;
    // The rule itself sits in marchBar; this only picks the words for its answer.
    switch (HelperUserInfo::marchBar(targetOf(check), check.typeMarch)) {
    case HelperUserInfo::MarchBar::NONE: return true;
    case HelperUserInfo::MarchBar::NOTHING_THERE: warning = NOTHING_THERE_WARNING; break;
    case HelperUserInfo::MarchBar::OWN_OR_ALLY: warning = OWN_OR_ALLY_WARNING; break;
    case HelperUserInfo::MarchBar::NOT_ALLIED: warning = NOT_ALLIED_WARNING; break;
    }
    return stop(Language::errors::warningList(warning), closeButton());
}

using MapCells = decltype(UserInfo::listLocation);

/// A target known from elsewhere than the map, such as a bookmark, carries no boosts of its own: the map's cell of
/// that place tells them, while it holds the same owner's place.
bool isUnderPact(const LocationDataObject& target, const MapCells& map) {
    const auto pact = [](const LocationDataObject& place) {
        return place.listBoost.contains(BoostData::TYPE_NON_AGGRESSION);
    };
    if (pact(target)) return true;
    const auto cell = valueAt(map, GameUtils::getKeyXY(target.x, target.y));
    // When the cell holds the very object that was tested above, its boosts have been asked
    // already.
    if (!cell || !cell->location || cell->location.get() == &target) return false;
    const auto& known = *cell->location;
    // Both places need an owner and the ids must agree, so a pact that the map remembers for a
    // former owner, or for a place without one, does not protect the target.
    const bool samePlace = known.type == target.type && known.user && target.user && known.user->id == target.user->id;
    return samePlace && pact(known);
}

bool ensureNoTargetPact(const AttackCheck& check, const MapCells& map) {
    if (isReinforcement(check) || !isUnderPact(targetOf(check), map)) return true;
    return stop(Situations::situation9(), closeButton());
}

bool ensureNoTruce(const AttackCheck& check) {
    const auto& target = targetOf(check);
    // This truce is a state of the place, not a boost of its owner, so isUnderPact does not see
    // it. It bars attacks and spies only; a joint march is let through here.
    const bool truce = isWonderOrObelisk(target) && target.locationState == LocationData::STATE_NON_AGGRESSION;
    return !truce || !isAttackOrSpy(check) || stop(Texts::attackAndSpyNotDone(), closeButton());
}

/// Why the city on screen could not hold a field of that level; nothing when it could.
std::optional<std::string> captureObstacle(int fieldLevel) {
    // The prefecture is the main city's, while the number of fields held comes from CityProxy. For
    // a field of level 6 and a prefecture of level 4, the text of situation22 is filled with 6 and
    // 4.
    const auto prefecture = firstInMainCity(BuildingData::TYPE_PREFECTURE);
    if (!prefecture) return Situations::situation13();
    if (prefecture->level < fieldLevel) {
        return StringUtils::format(Situations::situation22(), fieldLevel, prefecture->level);
    }
    const auto& record = DictionaryInfo::buildings().orEmpty(prefecture->id);
    const auto& limits = record.levels.orEmpty(prefecture->level);
    const auto held = std::ssize(CityProxy::listLocation());
    const bool full = prefecture->level < record.maxLevelUpgrade ? held >= limits.maxWilds : held == limits.maxWilds;
    if (prefecture->level == 0 || fieldLevel > limits.maxLevelWilds || full) return Situations::situation13();
    return std::nullopt;
}

} // namespace

// `check` is a copy because ensureArmyCanLeave lowers its army, and the callback must get the
// lowered one. With `preAttack` set, the target is examined and the army is not yet counted;
// without it, the composed army is held against stock and limit, and what may have changed
// meanwhile is asked again: the alliance, a free marshal and the player's other marches.
void MarchManager::checkAttack(AttackCheck check) {
    if (!check.location || !check.location->location) return;
    const bool passed =
        check.preAttack
            // The target's pact before any question: no answer would let the march through it.
            ? ensureTargetTakesIt(check) && ensureNoTargetPact(check, user().listLocation) && ensureDiplomacy(check) &&
                  ensureOwnPact(check) && ensureFreeMarshal() && ensureArmyAtHome(check) && ensureCampIsFair(check) &&
                  ensureCapture(check) && ensureOwnTroopsAgree(check) && ensureNoTruce(check)
            : ensureDiplomacy(check) && ensureFreeMarshal() && ensureArmyCanLeave(check) && ensureOwnTroopsAgree(check);
    if (passed && ensurePartners(check)) check.callbackComplete(check.listUnits);
}

// Units of GROUP_SPEED are the ones that count as spies.
bool MarchManager::noSpyUnits() {
    return !hasUnitsAtHome([](const UnitData& unit) { return unit.group == UnitData::GROUP_SPEED; });
}

bool MarchManager::ensureDiplomacy(const AttackCheck& check) {
    const auto& own = user().alliance;
    // Without an alliance there are no friends to spare, so only a joint march is refused. This
    // also assures ensurePartners, which runs later, that a joint march has an alliance to look
    // into.
    if (!own) {
        if (isJoint(check)) Alerts::refuse(Language::errors::warningList(NEEDS_ALLIANCE_WARNING), Labels::btnClose());
        return !isJoint(check);
    }
    if (!check.preAttack || check.checkAlliance || !(isAttackOrSpy(check) || isJoint(check))) return true;

    const auto& target = targetOf(check);
    // The alliance that holds the place comes first; the alliance of the player there counts only
    // when the place has no such holder.
    const auto holder = !target.allianceOwner && target.user ? target.user->alliance : target.allianceOwner;
    if (!holder || !own->friends.contains(holder->id)) return true;
    // One yes also sets `boostIgnore`, so the rerun does not go on to ask about the player's own
    // pact.
    const auto consent = [](AttackCheck& again) { again.boostIgnore = again.checkAlliance = true; };
    return stop(Situations::situation19(), {Labels::btnYes(), retry(check, consent)}, cancelButton());
}

bool MarchManager::ensureOwnPact(const AttackCheck& check) {
    const auto& target = targetOf(check);
    const auto eventCamp = WorldProxy::getEventLocation();
    // These targets raise no question about the player's own pact: reinforcements, camps of
    // TYPE_ENEMY, the temple, and the event's camp, which is known by its position since its type
    // may be another.
    const bool keepsPact = isReinforcement(check) || target.type == LocationData::TYPE_ENEMY ||
                           target.type == LocationData::TYPE_TEMPLE_POWER ||
                           (eventCamp && eventCamp->position() == target.position());
    const auto pact = firstWith(user().listBoosts, &QueueBoost::id, BoostData::TYPE_NON_AGGRESSION);
    if (!pact || keepsPact || check.boostIgnore) return true;
    const auto consent = [](AttackCheck& again) { again.boostIgnore = true; };
    return stop(Situations::situation1(), {Labels::btnYes(), retry(check, consent)}, cancelButton());
}

bool MarchManager::ensureFreeMarshal() {
    if (!HelperUserInfo::getFreeMarshals().empty()) return true;

    const AlertButton hire{Labels::btnYes(), leadTo(BuildingData::TYPE_MARSHAL_STAFF, MARSHALS_TAB)};
    const auto staff = firstInMainCity(BuildingData::TYPE_MARSHAL_STAFF);
    const auto record = staff ? DictionaryInfo::buildings()[staff->id] : nullptr;
    // The number of marshals is compared with what the staff building allows at its highest level,
    // not at its present one. Until they match, or while the building or its record is missing,
    // the way out offered is to hire.
    if (!record || std::ssize(user().listMarshals) != record->levels.orEmpty(record->maxLevelUpgrade).maxMarshal) {
        return stop(Situations::situation5(), hire, cancelButton());
    }

    const AlertButton speedUp{Labels::btnSpeedup(), leadTo(BuildingData::TYPE_COMMAND_CENTER, MARCHES_TAB)};
    const AlertButton recall{Labels::btnRecall(), leadTo(BuildingData::TYPE_COMMAND_CENTER, REINFORCEMENTS_TAB)};
    // Help that stands somewhere is a reinforcement to recall, not a march to hurry.
    const bool marching = std::ranges::any_of(user().queueMarch, [](const auto& march) { return !march->stands(); });
    const bool reinforcing = !user().listReinforce.empty();
    // From here on all marshals are hired and none is free, so the alert offers what can bring one
    // back: hurrying a march, recalling help, or both. If neither exists, it leads to the staff
    // building after all.
    if (marching && reinforcing) return stop(Situations::situation3(), speedUp, recall, cancelButton());
    if (marching) return stop(Situations::situation4(), speedUp, cancelButton());
    if (reinforcing) return stop(Situations::situation2(), {}, recall, cancelButton());
    return stop(Situations::situation18(), hire, cancelButton());
}

bool MarchManager::ensureArmyAtHome(const AttackCheck& check) {
    if (check.typeMarch == QueueMarch::TYPE_MARCH_SPY && noSpyUnits()) {
        return stop(Situations::situation7(), {Labels::btnYes(), leadToTraining(true)}, {Labels::btnNo()});
    }
    const bool toTemple = check.typeMarch == QueueMarch::TYPE_MARCH_TEMPLE;
    const auto mayGo = [&](const UnitData& unit) {
        // Both sides must agree: a march to the temple needs a temple unit at home, and any other
        // march needs a unit that is not one. Temple units alone therefore do not allow an
        // ordinary attack.
        return (unit.accessory == UnitData::UNIT_ACCESSORY_TEMPLE) == toTemple;
    };
    if (!hasUnitsAtHome(mayGo)) {
        return stop(Situations::situation6(), {Labels::btnYes(), leadToTraining(false)}, {Labels::btnNo()});
    }
    if (isJoint(check) && HelperUserInfo::getCooperativeDefenders().empty()) {
        // Sends a new pre-attack request of type attack instead of changing this check. It holds
        // its own copy of the location because the button is pressed after `check` is gone.
        const auto attackAlone = [location = check.location] {
            dispatch(UserActionStream::MARCH_PRE_ATTACK, {location, QueueMarch::TYPE_MARCH_ATTACK});
        };
        return stop(Situations::situation21(), {}, {Language::locationViewDialog::attackBtn(), attackAlone},
                    closeButton());
    }
    return true;
}

bool MarchManager::ensureCampIsFair(const AttackCheck& check) const {
    const auto& camp = targetOf(check);
    if (camp.type != LocationData::TYPE_ENEMY || isReinforcement(check)) return true;
    if (HelperUserInfo::campBelowReach(CityProxy::castleLevel(), camp.level)) {
        return stop(Situations::situation20(), closeButton());
    }
    const auto* help = game().questHelp.get();
    const bool isTutorialTarget = help && help->type() == QuestData::TYPE_TUTORIAL_SERVER_BATTLE_ATTACK_DETRIT_1_LVL;
    // The camp is barred while `restore` lies ahead of the server's time: with restore 5000 it is
    // closed at 4999 and open at 5000. The tutorial's own battle is exempt, as the player could
    // not go on with it otherwise.
    if (isAttackOrSpy(check) && camp.restore > game().serverTime && !isTutorialTarget) {
        return stop(Texts::playerCantAttackDetrit(), {}, {}, closeButton());
    }
    return true;
}

bool MarchManager::ensureCapture(const AttackCheck& check) {
    const auto& target = targetOf(check);
    // Relies on the order of the type constants: everything from TYPE_FOOD to TYPE_STONE is a
    // field.
    const bool isField = target.type >= LocationData::TYPE_FOOD && target.type <= LocationData::TYPE_STONE;
    if (!isField || !isAttackOrSpy(check) || !check.isCapture) return true;
    const auto obstacle = captureObstacle(target.level);
    // The march goes on without the capture. With `isCapture` cleared, this check passes in the
    // rerun and does not ask again.
    const auto consent = [](AttackCheck& again) { again.isCapture = false; };
    return !obstacle || stop(*obstacle, {Labels::btnContinue(), retry(check, consent)}, cancelButton());
}

/// The player's troops never fight each other.
bool MarchManager::ensureOwnTroopsAgree(const AttackCheck& check) {
    const auto& target = targetOf(check);
    bool attacking = false;
    bool reinforcing = false;
    for (const auto& march : user().queueMarch) {
        if (march->attacked->position() != target.position()) continue;
        // A reinforcement counts only on its way out; one that already stands there is found
        // through getReinforceInLocation below. Any other march counts until it turns back, so one
        // that has arrived but not left still bars a reinforcement.
        if (march->marchType == QueueMarch::TYPE_MARCH_REINFORCE) {
            reinforcing |= march->direction == QueueMarch::DIRECTION_FORWARD;
        } else {
            attacking |= march->direction != QueueMarch::DIRECTION_BACKWARD;
        }
    }
    if (isReinforcement(check)) return !attacking || stop(Situations::situation14(), closeButton());
    // Troops that stand there can be recalled, so they are tested before those still on their way,
    // for which the alert offers nothing but to close.
    if (!HelperUserInfo::getReinforceInLocation(target.x, target.y).empty()) {
        return stop(Situations::situation15(),
                    {Labels::btnRecall(), leadTo(BuildingData::TYPE_COMMAND_CENTER, REINFORCEMENTS_TAB)},
                    cancelButton());
    }
    return !reinforcing || stop(Situations::situation16(), closeButton());
}

bool MarchManager::ensurePartners(const AttackCheck& check) const {
    if (!isJoint(check)) return true;
    // A joint march on any other kind of place ends here without an alert.
    if (!isWonderOrObelisk(targetOf(check))) return false;
    for (const auto& [key, ownerId] : check.defenders) {
        // The partners were chosen earlier and one may have left the alliance since, so each is
        // looked up again.
        if (firstWith(user().alliance->listMember, &UserDataObject::id, ownerId)) continue;
        Alerts::tell(Texts::reinforceNotInAlliance(), Labels::btnClose());
        return false;
    }
    // An empty list of partners is refused at the last step only; before that they may still be
    // unchosen.
    const bool alone = check.corporativeLastStep && check.defenders.empty();
    if (alone) Alerts::tell(Texts::defensNoSelect(), Labels::btnClose());
    return !alone;
}

std::function<void()> MarchManager::retry(AttackCheck check, void (*answer)(AttackCheck&)) {
    // Consent to march on a friend holds only for the run that it starts.
    check.checkAlliance = false;
    // The answer must come after the reset, or it would lose the consent that it has just given.
    // `boostIgnore` and `isCapture` are carried over instead: after a yes about a friend and then
    // one about the capture, the rerun asks about the friend again but not about the pact.
    answer(check);
    return owned([this, check] { checkAttack(check); });
}

std::function<void()> MarchManager::leadTo(int buildingType, int tab) {
    return owned([this, buildingType, tab] { showBuilding(buildingType, tab); });
}

std::function<void()> MarchManager::leadToTraining(bool spies) {
    return owned([this, spies] {
        // Set before the building is shown, so that the setting is in place when the dialog opens.
        if (spies) game().settings->setParams(fmt::format("{}spy", BuildingData::TYPE_TRAINING_CAMP), "true");
        // The source is noted only when the camp's dialog opened, not when the player was sent to
        // build a camp first.
        if (showBuilding(BuildingData::TYPE_TRAINING_CAMP, TRAINING_TAB)) {
            AnaliticsManager::trainingOpenSource = "no_units";
        }
    });
}

bool MarchManager::showBuilding(int buildingType, int tab) const {
    // Some buildings, the general staff for one, can stand only in the main city.
    const int shown = CityProxy::cityId();
    // The city on screen is preferred, and the main city is used when the building does not stand
    // there.
    const int cityId = GameUtils::getBuildingByType(shown, buildingType) ? shown : MAIN_CITY;
    // The city must be opened before the dialog when a world map covers it or when the building is
    // in another city than the one shown.
    if (game().openWorld || game().openAllianceWorld || cityId != shown) dispatch(ManagerStream::CITY_OPEN, cityId);
    const auto building = HelperUserInfo::getCityBuildingInfoMaxLevel(cityId, buildingType);
    // Where no such building stands, the player is led to its construction, and the false returned
    // tells the caller so.
    building ? openBuildingDialog(building, tab) : openUpgradeForType(buildingType);
    return building != nullptr;
}

} // namespace qm
