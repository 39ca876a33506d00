/*
 * Prepares a battle mail for display as a left and a right side, seen by one viewer. The
 * constructor settles the viewer's role and the direction, then what to hide and which units to
 * count, then sums the units, builds the single marches and, for a successful spy, the spied
 * lists. Last it chooses whose details head each side. Later steps read the results of earlier
 * ones, so their order matters. The methods after that answer questions about the finished object.
 */
#include "game/model/report/battle_object.hpp"

#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/boost_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/numbers.hpp"

namespace qm::model {
namespace {

using Sides = std::vector<const MailAttackerDataObject*>;

// Can be null, so callers test the result before reading the rule.
const UnitData* unitRule(int id) {
    return DictionaryInfo::units()[id].get();
}

// A unit without a rule counts as no spy: it passes FILTER_NOT_SPY and fails FILTER_SPY.
bool passes(int unitId, int filter) {
    if (filter == BattleObject::FILTER_ALL) return true;
    const UnitData* rule = unitRule(unitId);
    const bool spy = rule && rule->group == BattleObject::GROUP_SPY;
    return filter == BattleObject::FILTER_SPY ? spy : !spy;
}

int sortIdOf(int unitId) {
    const UnitData* rule = unitRule(unitId);
    return rule ? rule->sortId : UnitBattleObject::UNKNOWN_SORT;
}

// Lower sort ids come first, and within one sort id the higher level: levels 3 and 5 are listed as
// 5, 3. The stable sort keeps full ties in the order they were added.
void sortUnits(BattleUnits& units) {
    std::ranges::stable_sort(units, [](const UnitBattleObject& a, const UnitBattleObject& b) {
        if (a.sortId() != b.sortId()) return a.sortId() < b.sortId();
        return a.level() > b.level();
    });
}

const MailAttackerDataObject* sideOf(const std::shared_ptr<MailAttackerDataObject>& side) {
    return side.get();
}

// Dropping null entries here lets the constructor dereference what is in the list without a test.
Sides listOf(const Maybe<SharedList<MailAttackerDataObject>>& sides) {
    Sides list;
    for (const auto& side : sides)
        if (side) list.push_back(side.get());
    return list;
}

std::string userNameOf(const MailAttackerDataObject& side) {
    if (!side.user) return {};
    const auto& user = *side.user;
    return GameUtils::fullName(user.firstName, user.lastName);
}

// An absent record gives no value, which stays distinct from a present but empty set of armour.
std::optional<std::map<int, int>> armorsOf(const MailAttackerDataObject& side) {
    if (side.armors.absent()) return std::nullopt;
    return std::map<int, int>(side.armors);
}

// The user is tested first because the boosts hang on his location, which is expected to exist
// whenever he does.
std::optional<BoostValues> boostsOf(const MailAttackerDataObject& side) {
    if (!side.user || side.user->location->listBoost.absent()) return std::nullopt;
    return BoostValues(side.user->location->listBoost);
}

int wallOf(const MailAttackerDataObject& side) {
    return toInt(side.wallDefence);
}

// 0 stands for a side, or a side's user, that is missing.
int locationType(const Side& side) {
    return side && side->user ? side->user->location->type : 0;
}

bool isWonderOrObelisk(int type) {
    return type == LocationData::TYPE_WONDER || type == LocationData::TYPE_OBELUS;
}

int countShown(const BattleUnits& units) {
    return static_cast<int>(std::ranges::count_if(units, [](const auto& unit) { return unit.show(); }));
}

/// A march of a side, with its own marshal and without a wall or boosts unless given.
struct MarchOf {
    // Passed to the summing, where it affects the counts of single units; hideMarch sets the flag
    // of the march as a whole.
    bool hideUnits = false;
    bool hideMarch = false;
    // Handed to the march, which removes spies for FILTER_NOT_SPY alone; unitFilter chooses units
    // earlier, while they are summed.
    int filter = BattleObject::FILTER_ALL;
    int unitFilter = BattleObject::FILTER_ALL;
    bool withMarshal = true;
    bool withWall = false;
    bool withBoosts = false;
    bool withName = true;

    // Levels are not merged, so one march lists the same unit at levels 2 and 3 as two entries.
    // Details that are switched off are passed as -1, no value or an empty name.
    MarchRef operator()(const MailAttackerDataObject& side) const {
        return std::make_shared<const MarchBattleObject>(
            BattleObject::summingUnits({&side}, hideUnits, unitFilter, false), hideMarch, withWall ? wallOf(side) : -1,
            withMarshal ? side.generalId : -1, withMarshal ? side.generalLevel : -1,
            withMarshal ? armorsOf(side) : std::nullopt, withMarshal ? side.generalXp : -1, filter,
            withBoosts ? boostsOf(side) : std::nullopt, withName ? userNameOf(side) : std::string());
    }
};

} // namespace

// Adds one entry to the running sums, which saturate instead of overflowing. With survivors
// hidden, the shown total grows only while all added units are dead. If 5 of 5 died and then 3 of
// 10, it grows by 5 and then turns to -1, where it stays whatever follows, since any number would
// betray that some survived.
void UnitBattleObject::add(int level, int died, int total) {
    _minLevel = std::min(_minLevel, level);
    _maxLevel = std::max(_maxLevel, level);
    _died = saturatingSum(_died, died);
    _total = saturatingSum(_total, total);
    if (!_hideSurvive) {
        _totalShow = saturatingSum(_totalShow, total);
    } else if (!_survivorsSeen && died >= total) {
        _totalShow = saturatingSum(_totalShow, total);
    } else {
        _survivorsSeen = true;
        _totalShow = -1;
    }
}

// Levels 3 to 5 read "3+", a single level 4 reads "4".
std::string UnitBattleObject::extLevel() const {
    return std::to_string(_minLevel) + (_minLevel == _maxLevel ? "" : "+");
}

MarchBattleObject::MarchBattleObject(BattleUnits units, bool hideSurvive, int fortpostDefence, int marshalId,
                                     int marshalLevel, std::optional<std::map<int, int>> armors, int marshalXP,
                                     int filter, std::optional<BoostValues> listBoost, std::string userName)
    : _units(std::move(units)),
      _hideSurvive(hideSurvive),
      _fortpostDefence(fortpostDefence),
      _marshalId(marshalId),
      _marshalLevel(marshalLevel),
      _armors(std::move(armors)),
      _marshalXP(marshalXP),
      _listBoost(std::move(listBoost)),
      _userName(std::move(userName)) {
    if (filter == BattleObject::FILTER_NOT_SPY) {
        std::erase_if(_units,
                      [](const UnitBattleObject& unit) { return !passes(unit.id(), BattleObject::FILTER_NOT_SPY); });
    }
}

// Decides whether a march has anything to show. Visible units are enough, and so is a wall defence
// of 0 or more, as -1 means that none was given, or a nonzero fortpost boost. Otherwise only
// losses count: a hidden march of 50 units without wall or boost is left out with 0 dead and shown
// with 1.
bool MarchBattleObject::showMarch() const {
    long total = 0;
    long died = 0;
    for (const auto& unit : _units) {
        total += unit.total();
        died += unit.died();
    }
    if (!_hideSurvive && !_units.empty() && total > 0) return true;
    if (_fortpostDefence >= 0) return true;
    if (_listBoost) {
        const auto found = _listBoost->find(BoostCodes::DIGNITY_NEGATIV_FORPOST_DEFENCE);
        if (found != _listBoost->end() && found->second != 0) return true;
    }
    return died > 0;
}

int MarchBattleObject::showedUnitsLength() const {
    return countShown(_units);
}

// Accepts a null side and a side without a user, so the callers need no test of their own.
bool isUser(const MailAttackerDataObject* side, int userId) {
    return side && side->user && side->user->id == userId;
}

// Sums the units of several sides, skipping null ones. Unit 7 with 10 at level 2 and 5 at level 3
// becomes one entry of 15 when levels are merged, else two entries of 10 and 5. The hide flag is
// fixed when an entry is created.
BattleUnits BattleObject::summingUnits(const Sides& sides, bool hide, int filter, bool mergeLevels) {
    BattleUnits units;
    for (const MailAttackerDataObject* side : sides) {
        if (!side) continue;
        for (const auto& [id, entry] : side->unit) {
            if (!passes(entry.id, filter)) continue;
            auto found = std::ranges::find_if(units, [&](const UnitBattleObject& unit) {
                return unit.id() == entry.id && (mergeLevels || unit.level() == entry.level);
            });
            if (found == units.end()) {
                units.emplace_back(entry.id, hide, sortIdOf(entry.id));
                // Adding an element may move the vector's storage, so the iterator is taken anew.
                found = std::prev(units.end());
            }
            found->add(entry.level, entry.died, entry.total);
        }
    }
    sortUnits(units);
    return units;
}

// Adds the partners of a joint attack to an already summed list, merging by id across levels. It
// applies no unit filter, and new entries do not hide survivors.
void BattleObject::addAttackers(BattleUnits& units, const SharedList<MailAttackerDataObject>& attackers) {
    for (const auto& side : attackers) {
        if (!side) continue;
        for (const auto& [id, entry] : side->unit) {
            auto found =
                std::ranges::find_if(units, [&](const UnitBattleObject& unit) { return unit.id() == entry.id; });
            if (found == units.end()) {
                units.emplace_back(entry.id, false, sortIdOf(entry.id));
                found = std::prev(units.end());
            }
            found->add(entry.level, entry.died, entry.total);
        }
    }
    // New entries were appended at the end, so the order has to be restored.
    sortUnits(units);
}

BattleObject::BattleObject(std::shared_ptr<const BattleMail> battleMail, std::string reportCaption, bool allianceBattle,
                           bool allianceAttacker, std::optional<int> viewer)
    : mail(std::move(battleMail)),
      caption(std::move(reportCaption)),
      isAllianceBattle(allianceBattle),
      isAllianceAttacker(allianceAttacker),
      viewerId(viewer.value_or(UserProxy::userId())) {
    // Without a mail the sides stay empty, and chooseInfo, which dereferences the mail, is not
    // reached.
    if (!mail) return;
    const BattleMail& m = *mail;
    const MailAttackerDataObject* attacker = sideOf(m.attaker);
    const MailAttackerDataObject* defender = sideOf(m.defender);
    const Sides reinforcements = listOf(m.reinforce);
    const Sides coAttackers = listOf(m.attackers);

    // 1. Roles.
    reinforceOnly = !isAllianceBattle && !myAttack() && !myDefence();
    // The cooperative subtypes come first because they settle the direction whoever the viewer is.
    if (m.subtype == Mail::SUBTYPE_COOPERATIVE_ATTACK) {
        direction = DIRECTION_ATTACKER_LEFT;
    } else if (m.subtype == Mail::SUBTYPE_COOPERATIVE_DEFENCE) {
        direction = DIRECTION_DEFENDER_LEFT;
    } else if (isAllianceBattle) {
        direction = isAllianceAttacker ? DIRECTION_ATTACKER_LEFT : DIRECTION_DEFENDER_LEFT;
    } else {
        direction = !reinforceOnly && myAttack() ? DIRECTION_ATTACKER_LEFT : DIRECTION_DEFENDER_LEFT;
    }

    // 2. Hiding the defenders' survivors from the side that lost the attack.
    const bool onAttackingSide = (isAllianceBattle && isAllianceAttacker) || (!isAllianceBattle && myAttack()) ||
                                 m.subtype == Mail::SUBTYPE_COOPERATIVE_ATTACK;
    // Hiding needs both conditions: a lost attack seen from the defending side shows all counts.
    const bool hide = m.result == BattleMail::BATTLE_LOST && onAttackingSide;
    const bool spyReport = m.subtype == Mail::SUBTYPE_SPY_ATTACK || m.subtype == Mail::SUBTYPE_SPY_DEFENCE;
    // In a spy report the main lists and marches hold spies alone; the other units seen go to the
    // spied lists below.
    const int filter = spyReport ? FILTER_SPY : FILTER_ALL;

    // 4. Summed lists.
    Sides defending{defender};
    defending.insert(defending.end(), reinforcements.begin(), reinforcements.end());
    // The defender may be null in this list, which the summing skips. His units and those of his
    // helpers are merged, while the hiding applies to this list and not to the attackers.
    BattleUnits defenders = summingUnits(defending, hide, filter, true);
    BattleUnits attackers = summingUnits({attacker}, false, filter, true);
    if (m.attackers.present()) addAttackers(attackers, m.attackers);
    if (direction == DIRECTION_ATTACKER_LEFT) {
        summingLeft = std::move(attackers);
        summingRight = std::move(defenders);
    } else {
        summingLeft = std::move(defenders);
        summingRight = std::move(attackers);
    }

    // 5. Marches.
    const MarchOf plain{.unitFilter = filter};
    const MarchOf hidden{.hideUnits = hide, .hideMarch = hide, .unitFilter = filter};
    // A partner's units keep their counts, but the march is flagged, so after a hidden defeat it
    // shows only if it had losses.
    const MarchOf partner{.hideMarch = hide, .unitFilter = filter};
    const bool ownDefence = isAllianceBattle || myDefence();
    if (direction == DIRECTION_ATTACKER_LEFT) {
        if (attacker) mainLeft = plain(*attacker);
        if (defender) {
            // Wall and boosts belong to the main defender; his helpers are built without them.
            MarchOf walled = hidden;
            walled.withWall = walled.withBoosts = true;
            mainRight = walled(*defender);
        }
        for (const auto* side : reinforcements) otherRight.push_back(hidden(*side));
        for (const auto* side : coAttackers) otherLeft.push_back(partner(*side));
    } else {
        // For a viewer who merely sent help, the main march on the left stays empty.
        if (defender && ownDefence) {
            MarchOf walled = plain;
            walled.withWall = walled.withBoosts = true;
            // The defender's march on the left carries no marshal, level, experience or armour.
            walled.withMarshal = false;
            mainLeft = walled(*defender);
        }
        if (attacker) mainRight = plain(*attacker);
        for (const auto* side : reinforcements) {
            // The defender and his alliance see all helpers, a helper just his own march.
            if (ownDefence || isUser(side, viewerId)) otherLeft.push_back(plain(*side));
        }
        for (const auto* side : coAttackers) otherRight.push_back(partner(*side));
    }

    // 6. What a spy saw.
    if (m.result == BattleMail::BATTLE_WON && spyReport && viewerAttacker()) {
        // Summed again from the same sides with the opposite filter and nothing hidden.
        summingSpied = summingUnits(defending, false, FILTER_NOT_SPY, true);
        if (defender) {
            const MarchOf seen{.filter = FILTER_NOT_SPY,
                               .unitFilter = FILTER_NOT_SPY,
                               .withWall = true,
                               .withBoosts = true,
                               .withName = false};
            mainSpied = seen(*defender);
        }
        // Each helper's march keeps its owner's name, so that two helpers led by one marshal type stay apart.
        const MarchOf helper{.filter = FILTER_NOT_SPY, .unitFilter = FILTER_NOT_SPY};
        for (const auto* side : reinforcements) {
            auto march = helper(*side);
            // A helper's march has no wall or boosts here, so one whose units sum to nothing is
            // dropped.
            if (march->showMarch()) otherSpied.push_back(std::move(march));
        }
    }

    // Has to come last, as it reads the direction and the role set above.
    chooseInfo();
}

// Picks the side records whose details stand left and right. A viewer who is both attacker and
// defender gets the defender on the left, although the direction puts the attacker's units there.
void BattleObject::chooseInfo() {
    const BattleMail& m = *mail;
    if (myAttack() && myDefence()) {
        _infoLeft = m.defender;
        _infoRight = m.attaker;
    } else if (direction == DIRECTION_ATTACKER_LEFT) {
        _infoLeft = m.attaker;
        _infoRight = m.defender;
    } else {
        _infoRight = m.attaker;
        if (isAllianceBattle || !reinforceOnly) {
            _infoLeft = m.defender;
            return;
        }
        // The reinforcer's own side, as a copy that names the place defended; the mail stays as it came.
        for (const auto& side : m.reinforce) {
            // This also ensures that the user dereferenced below exists. If no helper is the
            // viewer, the left side stays empty.
            if (!isUser(side.get(), viewerId)) continue;
            auto copy = std::make_shared<MailAttackerDataObject>(*side);
            // User and location are copied as well: copying the side alone would share them, and
            // the changes below would reach the mail.
            copy->user = std::make_shared<UserDataObject>(*side->user);
            auto place = std::make_shared<LocationDataObject>(*side->user->location);
            if (m.defender && m.defender->user) {
                const LocationDataObject& defended = *m.defender->user->location;
                place->name = defended.name;
                place->type = defended.type;
                place->x = defended.x;
                place->y = defended.y;
                place->subtype = defended.subtype;
                // The helper's own level is kept unless it is 0, unlike the other fields, which
                // are always replaced.
                if (place->level == 0) place->level = defended.level;
            }
            copy->user->location = place;
            _infoLeft = std::move(copy);
            return;
        }
    }
}

bool BattleObject::myAttack() const {
    return mail && isUser(mail->attaker.get(), viewerId);
}

bool BattleObject::myDefence() const {
    return mail && isUser(mail->defender.get(), viewerId);
}

// Reads the chosen record, which for a helper carries the type of the place defended, and gives 0
// if there is none.
int BattleObject::typeLocationLeft() const {
    return locationType(_infoLeft);
}

int BattleObject::typeLocationRight() const {
    return locationType(_infoRight);
}

// Counts the entries worth a row: one with hidden survivors needs losses. Three hidden entries
// with 0, 4 and 1 dead give 2.
int BattleObject::summingLeftLength() const {
    return static_cast<int>(std::ranges::count_if(
        summingLeft, [](const UnitBattleObject& unit) { return !unit.hideSurvive() || unit.died() > 0; }));
}

int BattleObject::summingRightLength() const {
    return static_cast<int>(std::ranges::count_if(
        summingRight, [](const UnitBattleObject& unit) { return !unit.hideSurvive() || unit.died() > 0; }));
}

// Goes by totals instead of losses, and gives 0 when nothing was spied.
int BattleObject::summingSpiedLength() const {
    if (!summingSpied) return 0;
    return static_cast<int>(
        std::ranges::count_if(*summingSpied, [](const UnitBattleObject& unit) { return unit.total() > 0; }));
}

// True for a wonder or obelisk on the right unless a city is on the left; an unknown left side,
// type 0, counts as no city.
bool BattleObject::isBotAttacker() const {
    return isWonderOrObelisk(typeLocationRight()) && typeLocationLeft() != LocationData::TYPE_CITY;
}

} // namespace qm::model
