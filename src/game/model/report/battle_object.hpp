#pragma once

#include "game/model/mail.hpp"

#include <optional>

/// A battle mail read for its report: which side stands where, the troops summed per unit type, one entry per march
/// and, after a spy mission that got through, what was seen. It is built once and never changed, so every section of
/// the report reads the same.
namespace qm::model {

/// One unit type of a list, summed over the entries that joined it.
class UnitBattleObject {
public:
    /// A unit type that the rules lack sorts last.
    static constexpr int UNKNOWN_SORT = std::numeric_limits<int>::max();

    UnitBattleObject(int id, bool hideSurvive, int sortId) : _id(id), _hideSurvive(hideSurvive), _sortId(sortId) {}

    void add(int level, int died, int total);

    int id() const { return _id; }
    int total() const { return _total; }
    int died() const { return _died; }
    /// What the viewer may see of the total; -1 once survivors are hidden.
    int totalShow() const { return _totalShow; }
    bool hideSurvive() const { return _hideSurvive; }
    int sortId() const { return _sortId; }
    /// The lowest level summed.
    int level() const { return _minLevel; }
    /// "3", or "3+" when higher levels were summed into it.
    std::string extLevel() const;
    bool show() const { return (!_hideSurvive || _died > 0) && _totalShow != 0; }

private:
    int _id;
    bool _hideSurvive;
    int _sortId;
    int _total = 0;
    int _died = 0;
    int _totalShow = 0;
    bool _survivorsSeen = false;
    int _minLevel = 15;
    int _maxLevel = 1;
};

using BattleUnits = std::vector<UnitBattleObject>;
using BoostValues = std::map<int, double>;

/// One march that took part: its units, its leader or the wall behind it, and its owner's boosts.
class MarchBattleObject {
public:
    MarchBattleObject(BattleUnits units, bool hideSurvive, int fortpostDefence = -1, int marshalId = -1,
                      int marshalLevel = -1, std::optional<std::map<int, int>> armors = std::nullopt,
                      int marshalXP = -1, int filter = 0, std::optional<BoostValues> listBoost = std::nullopt,
                      std::string userName = {});

    const BattleUnits& units() const { return _units; }
    bool hideSurvive() const { return _hideSurvive; }
    /// The wall's defence in whole percent; -1 for none.
    int fortpostDefence() const { return _fortpostDefence; }
    /// 0 or less: no marshal led it.
    int marshalId() const { return _marshalId; }
    int marshalLevel() const { return _marshalLevel; }
    int marshalXP() const { return _marshalXP; }
    /// Slot (1 weapon, 2 body armour, 3 helmet) to armour id.
    const std::optional<std::map<int, int>>& armors() const { return _armors; }
    const std::optional<BoostValues>& listBoost() const { return _listBoost; }
    const std::string& userName() const { return _userName; }

    /// Whether a detail list gives it a block.
    bool showMarch() const;
    int showedUnitsLength() const;

private:
    BattleUnits _units;
    bool _hideSurvive;
    int _fortpostDefence;
    int _marshalId;
    int _marshalLevel;
    std::optional<std::map<int, int>> _armors;
    int _marshalXP;
    std::optional<BoostValues> _listBoost;
    std::string _userName;
};

using MarchRef = std::shared_ptr<const MarchBattleObject>;
using Side = std::shared_ptr<const MailAttackerDataObject>;

struct BattleObject {
    static constexpr int DIRECTION_UNDEFINED = 0;
    static constexpr int DIRECTION_ATTACKER_LEFT = 1;
    static constexpr int DIRECTION_DEFENDER_LEFT = 2;

    static constexpr int FILTER_ALL = 0;
    static constexpr int FILTER_SPY = 1;
    static constexpr int FILTER_NOT_SPY = 2;

    /// The unit group that spies.
    static constexpr int GROUP_SPY = 3;

    /// `viewerId` is the player who reads it; by default the one logged in.
    BattleObject(std::shared_ptr<const BattleMail> mail, std::string caption, bool isAllianceBattle,
                 bool isAllianceAttacker, std::optional<int> viewerId = std::nullopt);

    std::shared_ptr<const BattleMail> mail;
    std::string caption;
    bool isAllianceBattle = false;
    bool isAllianceAttacker = false;
    int viewerId = 0;

    bool reinforceOnly = false;
    int direction = DIRECTION_UNDEFINED;

    BattleUnits summingLeft;
    BattleUnits summingRight;
    MarchRef mainLeft; ///< may be null
    MarchRef mainRight;
    std::vector<MarchRef> otherLeft;
    std::vector<MarchRef> otherRight;
    std::optional<BattleUnits> summingSpied; ///< only after a spy mission that got through, seen by the spying side
    MarchRef mainSpied;
    std::vector<MarchRef> otherSpied;

    bool myAttack() const;
    bool myDefence() const;
    bool viewerAttacker() const { return myAttack() || (isAllianceBattle && isAllianceAttacker); }
    /// The side shown on each side. A reinforcer's own record comes as a copy that names the defended place; without
    /// one of his, the left is null.
    const Side& infoLeft() const { return _infoLeft; }
    const Side& infoRight() const { return _infoRight; }
    /// 0 without a side.
    int typeLocationLeft() const;
    int typeLocationRight() const;
    int summingLeftLength() const;
    int summingRightLength() const;
    int summingSpiedLength() const;
    /// The place's own army struck: a wonder or an obelisk on the right, and no city on the left.
    bool isBotAttacker() const;

    /// Units of a list, of the maps in order, as the report sums them.
    static BattleUnits summingUnits(const std::vector<const MailAttackerDataObject*>& sides, bool hide, int filter,
                                    bool mergeLevels);
    /// Joins the co-attackers' units to a summed list, whatever their level, and sorts it again.
    static void addAttackers(BattleUnits& units, const SharedList<MailAttackerDataObject>& attackers);

private:
    void chooseInfo();

    Side _infoLeft;
    Side _infoRight;
};

/// Whether a side's user is that player.
bool isUser(const MailAttackerDataObject* side, int userId);

} // namespace qm::model
