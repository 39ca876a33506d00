#pragma once

#include "view/components/mail/base_mail_data.hpp"

#include <optional>

namespace qm {

/// The two lists of the alliance's battles: the attacks that its members made, and the attacks on them.
namespace AllianceBattleCategory {
inline constexpr int MAIL_ATTACK = 0;
inline constexpr int MAIL_DEFENCE = 1;
} // namespace AllianceBattleCategory

/// What a row of battle, spy, help or failed-march mail shows. One fill operation, chosen by the list, sets it.
class BattleMailData : public BaseMailData {
public:
    /// `viewerId` is the reader; by default the player logged in.
    explicit BattleMailData(std::shared_ptr<model::BattleMail> mail, std::optional<int> viewerId = std::nullopt);

    /// A mail of the battle group.
    void setAsBattle();
    /// A mail of the help group.
    void setAsReinforce();
    /// A report of the alliance's lists, of `AllianceBattleCategory::MAIL_ATTACK` or `MAIL_DEFENCE`.
    void setAsAllianceBattle(int category);

    const model::BattleMail& battleMail() const { return static_cast<const model::BattleMail&>(*_mail); }
    std::shared_ptr<model::BattleMail> battleMailRecord() const {
        return std::static_pointer_cast<model::BattleMail>(_mail);
    }

    const std::string& iconSource() const { return _iconSource; }
    const std::string& title() const { return _title; }
    const std::string& cityName() const { return _cityName; }
    int level() const { return _level; }
    bool isLevelVisible() const { return _isLevelVisible; }
    bool isLevelOfCity() const { return _isLevelOfCity; }
    const std::string& shortCaption() const { return _shortCaption; }
    /// None until a rule names the battle in full.
    const std::optional<std::string>& caption() const { return _caption; }
    /// What a report opened from the row is headed with.
    std::string reportCaption() const;

private:
    void applyShortCaption();
    void applyTileTitle();

    int _viewerId;
    std::string _iconSource;
    std::string _title;
    std::string _cityName;
    int _level = -1;
    bool _isLevelVisible = true;
    bool _isLevelOfCity = false;
    std::string _shortCaption;
    std::optional<std::string> _caption;
};

} // namespace qm
