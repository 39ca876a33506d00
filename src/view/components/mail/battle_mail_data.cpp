/*
 * Turns a battle report into what a list row shows: icon, title, level, date, a long caption and a
 * short one. setAsBattle and setAsReinforce word the record for one viewer's own list,
 * setAsAllianceBattle for the alliance's. They read the record's type, subtype, result and the two
 * sides, and compare the sides with the viewer's id to decide whose story is told. In setAsBattle
 * the title has to come after the captions, because a failed march without a known target moves
 * the long caption into the short one's place.
 */
#include "view/components/mail/battle_mail_data.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/tab_battle_alliance.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/location_data.hpp"

namespace qm {
namespace {

using model::BattleMail;
using model::Mail;
namespace Short = Language::mailShort;
namespace Texts = Language::battleReportDialog;

constexpr int CITY = LocationData::TYPE_CITY;

using MailCaptions::placeOf;

int typeOf(const MailAttackerDataObject* side) {
    return MailCaptions::locationTypeOf(side);
}

bool isHeld(int type) {
    return MailCaptions::isHeldPlace(type);
}

// Ends in a blank so that a name can follow directly; empty without an alliance, so callers can
// prepend it unconditionally.
std::string tagOf(const UserDataObject& user) {
    return user.alliance && user.alliance->id > 0 ? "[" + user.alliance->tag + "] " : std::string();
}

std::string icon(bool good, std::string_view goodPath, std::string_view badPath) {
    return std::string(good ? goodPath : badPath);
}

std::string attackIcon(bool good) {
    return icon(good, GuiConstants::IP_ATTACK_GOOD(), GuiConstants::IP_ATTACK_BAD());
}

std::string spyIcon(bool good) {
    return icon(good, GuiConstants::IP_SPY_GOOD(), GuiConstants::IP_SPY_BAD());
}

std::string reinforceIcon(bool good) {
    return icon(good, GuiConstants::IP_REINFORCE_GOOD(), GuiConstants::IP_REINFORCE_BAD());
}

/// The defender's city by its name, any other place by its kind.
std::string targetName(const BattleMail& mail) {
    const auto* place = placeOf(mail.defender.get());
    if (place && place->type == CITY) return place->name;
    // A report without a place is named by type 0.
    return MailCaptions::locationTypeName(place ? place->type : 0);
}

/// The target of a joint attack with its level.
std::string jointTarget(const BattleMail& mail) {
    const auto* place = placeOf(mail.defender.get());
    if (!place) return MailCaptions::locationTypeName(0);
    return model::placeWithLevel(place->type, place->level);
}

} // namespace

// The viewer's id decides whose side the captions and the title take; when none is given it is the
// current player's.
BattleMailData::BattleMailData(std::shared_ptr<model::BattleMail> mail, std::optional<int> viewerId)
    : BaseMailData(std::move(mail)), _viewerId(viewerId.value_or(UserProxy::userId())) {}

std::string BattleMailData::reportCaption() const {
    if (_mail->type == Mail::TYPE_REINFORCE) return _shortCaption;
    // An unset long caption and an empty one are treated alike: both give way to the short one.
    return _caption && !_caption->empty() ? *_caption : _shortCaption;
}

void BattleMailData::setAsBattle() {
    _date = getDate();
    const BattleMail& mail = battleMail();
    const bool won = mail.result == BattleMail::BATTLE_WON;
    // A failed march has no outcome to tell. Its icon is the bad one whatever `result` holds, and
    // it returns before the subtype is looked at.
    if (mail.type == Mail::TYPE_FAIL_SPY) {
        _iconSource = spyIcon(false);
        _caption = MailCaptions::getSpyFailMailDescription(mail);
        _shortCaption = Short::failSpy();
        return applyTileTitle();
    }
    if (mail.type == Mail::TYPE_FAIL_ATTACK) {
        _iconSource = attackIcon(false);
        _caption = MailCaptions::getAttackFailMailDescription(mail);
        _shortCaption = Short::failAttack();
        return applyTileTitle();
    }
    const std::string city = targetName(mail);
    const bool reinforcer = MailCaptions::isReinforcer(mail, _viewerId);
    // Only the attacker himself, and only for the two attack subtypes, gets the attacker's
    // wording. Everyone else is passed false, together with whether he was a reinforcer.
    if (model::isUser(mail.attaker.get(), _viewerId)) {
        switch (mail.subtype) {
        case Mail::SUBTYPE_BATTLE_ATTACK:
        case Mail::SUBTYPE_SPY_ATTACK: _caption = MailCaptions::getBattleMailCaption(mail, city, true, false); break;
        case Mail::SUBTYPE_BATTLE_DEFENCE:
        case Mail::SUBTYPE_SPY_DEFENCE:
            _caption = MailCaptions::getBattleMailCaption(mail, city, false, reinforcer);
            break;
        // A joint battle leaves its attacker's long caption as it was; while that is empty,
        // reportCaption gives the short one.
        default: break;
        }
    } else {
        _caption = MailCaptions::getBattleMailCaption(mail, city, false, reinforcer);
    }
    // The icon goes by the kind of march and the result, not by the viewer's side: a won spy
    // defence shows the good spy icon. A joint defence gets the reinforcement icon here, but the
    // attack icon in setAsAllianceBattle.
    switch (mail.subtype) {
    case Mail::SUBTYPE_BATTLE_ATTACK:
    case Mail::SUBTYPE_BATTLE_DEFENCE:
    case Mail::SUBTYPE_COOPERATIVE_ATTACK: _iconSource = attackIcon(won); break;
    case Mail::SUBTYPE_COOPERATIVE_DEFENCE: _iconSource = reinforceIcon(won); break;
    case Mail::SUBTYPE_SPY_ATTACK:
    case Mail::SUBTYPE_SPY_DEFENCE: _iconSource = spyIcon(won); break;
    default: break;
    }
    applyShortCaption();
    applyTileTitle();
}

void BattleMailData::setAsReinforce() {
    _date = getDate();
    const BattleMail& mail = battleMail();
    const auto* defender = mail.defender.get();
    const int type = typeOf(defender);
    if (mail.type == Mail::TYPE_FAIL_REINFORCE) {
        _iconSource = reinforceIcon(false);
        _caption = MailCaptions::getReinforceFailMailDescription(mail);
        _shortCaption = Short::failReinforce();
        _isLevelVisible = false;
        // With type 0 there is no place to name, and the title stays as it was.
        if (type > 0) _title = Language::location::name(type);
        return;
    }
    // Only a departure counts as bad; any other direction shows the good icon.
    _iconSource = reinforceIcon(mail.direction != Mail::REINFORCE_LEAVE);
    if (const auto* place = placeOf(defender)) {
        if (type == CITY) {
            _title = place->name;
            // A city takes its owner's level and any other place its own, so a side with a city
            // must carry a user.
            _level = defender->user->userLevel;
        } else {
            _title = Language::location::name(type);
            _level = place->level;
        }
    }
    if (mail.direction == Mail::REINFORCE_INCOME || mail.direction == Mail::REINFORCE_LEAVE) {
        const auto* attacker = mail.attaker.get();
        // True when the viewer stands at both ends, having sent troops to a place of his own.
        const bool mine = model::isUser(defender, _viewerId) && model::isUser(attacker, _viewerId);
        _caption = MailCaptions::getReinforceMailCaption(
            mail.direction, type, "", attacker && attacker->user ? attacker->user->firstName : "",
            attacker && attacker->user ? attacker->user->lastName : "", mine);
    } else {
        // Set but empty, which makes reportCaption fall back on the short caption.
        _caption = std::string();
    }
    // Every direction but REINFORCE_INCOME reads as troops gone back, including those that got no
    // long caption above.
    _shortCaption =
        mail.direction == Mail::REINFORCE_INCOME ? Short::reinforceComeToYourCity() : Short::reinforceGoneBack();
}

// The joint subtypes are worded alike in both categories. For the rest, MAIL_ATTACK tells the
// story from the attacker's side, and any other category from the defender's. Only captions, icon
// and date are set here; title and level are left alone.
void BattleMailData::setAsAllianceBattle(int category) {
    _date = _mail ? getDateOnTwoLines(_mail->date) : std::string();
    const BattleMail& mail = battleMail();
    const int defenderType = typeOf(mail.defender.get());
    const int attackerType = typeOf(mail.attaker.get());
    const bool won = mail.result == BattleMail::BATTLE_WON;
    const bool battle = mail.subtype == Mail::SUBTYPE_BATTLE_ATTACK || mail.subtype == Mail::SUBTYPE_BATTLE_DEFENCE;
    const std::string attacker = MailCaptions::nameText(mail.attaker.get());
    const std::string defender = MailCaptions::nameText(mail.defender.get());
    const std::string target = targetName(mail);
    const std::string defenderKind = MailCaptions::locationTypeName(defenderType);
    const auto& list = Texts::playerSuccessAndFailedAction;
    // The level stands in the place's own phrase; an older language file's second blank and empty level fold away.
    if (mail.subtype == Mail::SUBTYPE_COOPERATIVE_ATTACK) {
        _caption =
            MailCaptions::collapseBlanks(StringUtils::format(list(won ? 34 : 35), jointTarget(mail), std::string()));
        _iconSource = attackIcon(won);
    } else if (mail.subtype == Mail::SUBTYPE_COOPERATIVE_DEFENCE) {
        // The attackers by their alliance; a report whose alliance is gone names its leader instead, so that no
        // sentence says "by" of nobody or shows empty brackets.
        const auto* user = mail.attaker && mail.attaker->user ? mail.attaker->user.get() : nullptr;
        const std::string alliance = user && user->alliance ? user->alliance->name : std::string();
        // The empty second argument keeps the alliance in the third slot, where the phrase expects
        // it.
        _caption = MailCaptions::collapseBlanks(StringUtils::format(
            list(won ? 36 : 37), jointTarget(mail), std::string(), alliance.empty() ? attacker : alliance));
        _iconSource = attackIcon(won);
    } else {
        if (category == AllianceBattleCategory::MAIL_ATTACK) {
            const int column = defenderType == CITY ? 0 : isHeld(defenderType) ? 1 : 2;
            // Phrases 0 to 11 go by result, then battle or spying, then target: city, held place,
            // other. A won battle at a city is 0, and a lost spying on a held place is 6 + 3 + 1 =
            // 10. Reordering the phrases means changing these steps too.
            const int index = (won ? 0 : 6) + (battle ? 0 : 3) + column;
            std::string place;
            if (defenderType == CITY) {
                place = mail.result == BattleMail::BATTLE_LOST ? Language::trainingTab::city()
                                                               : Language::location::name(CITY);
            } else {
                place = (mail.result == BattleMail::BATTLE_LOST ? Texts::locationCase() : Texts::locationCaseVin()) +
                        " " + Language::location::name(defenderType);
            }
            // A held place passes an empty word here, and collapseBlanks closes the gap it leaves
            // in the sentence.
            const std::string player = isHeld(defenderType) ? std::string() : Texts::gamerCaption();
            _caption = MailCaptions::collapseBlanks(
                StringUtils::format(Texts::playerAttackAndSpy(index), attacker, defender, target, place, player));
        } else {
            namespace Alliance = Language::tabBattleAlliance;
            std::string text;
            // The order of the tests matters. An attack that comes from a held place is worded
            // first and names no attacker, even if the target is a held place as well; only then
            // does a held target count, and the numbered phrases serve what remains.
            if (isHeld(attackerType)) {
                text = StringUtils::format(won ? Alliance::allianceDefenceLocationDetritAttack()
                                               : Alliance::allianceNotDefenceLocationDetritAttack(),
                                           defenderKind);
            } else if (isHeld(defenderType)) {
                const auto& pattern = won ? (battle ? Alliance::allianceDefenceLocationPlayerAttack()
                                                    : Alliance::allianceDefenceLocationPlayerSpy())
                                          : (battle ? Alliance::allianceNotDefenceLocationPlayerAttack()
                                                    : Alliance::allianceNotDefenceLocationPlayerSpy());
                text = StringUtils::format(pattern, defenderKind, attacker);
            } else {
                // Carries on in the same table after the attack's twelve phrases: a won battle at
                // a city is 12, and a lost spying on any other place is 12 + 4 + 2 + 1 = 19.
                const int index = 12 + (won ? 0 : 4) + (battle ? 0 : 2) + (defenderType == CITY ? 0 : 1);
                // The defender comes first here and the attacker second, the reverse of the attack
                // phrases.
                text = StringUtils::format(Texts::playerAttackAndSpy(index), defender, attacker, target);
            }
            _caption = MailCaptions::collapseBlanks(std::move(text));
        }
        if (battle) {
            _iconSource = attackIcon(won);
        } else if (mail.subtype == Mail::SUBTYPE_SPY_ATTACK || mail.subtype == Mail::SUBTYPE_SPY_DEFENCE) {
            _iconSource = spyIcon(won);
        }
    }
    applyShortCaption();
}

// Words the outcome as the viewer lived it. Attack subtypes speak of his own march, while in a
// defence anyone but the defender is told how his reinforcement fared: a won spy defence gives
// youDetectSpy to the defender and yourReinforceDetectSpy to a helper. A subtype without a case
// leaves the caption unchanged.
void BattleMailData::applyShortCaption() {
    const BattleMail& mail = battleMail();
    const bool won = mail.result == BattleMail::BATTLE_WON;
    const bool defender = model::isUser(mail.defender.get(), _viewerId);
    switch (mail.subtype) {
    case Mail::SUBTYPE_BATTLE_ATTACK:
        _shortCaption = won ? Short::youSuccessfullyAttack() : Short::loseYourAttack();
        break;
    case Mail::SUBTYPE_BATTLE_DEFENCE:
        _shortCaption = defender ? (won ? Short::youSuccessfullyDefence() : Short::youFailsDefence())
                                 : (won ? Short::yourReinforceHelpDefence() : Short::yourReinforceNotHelpDefence());
        break;
    case Mail::SUBTYPE_SPY_ATTACK: _shortCaption = won ? Short::youSuccessfullySpy() : Short::loseYourSpy(); break;
    case Mail::SUBTYPE_SPY_DEFENCE:
        _shortCaption = defender ? (won ? Short::youDetectSpy() : Short::youNotDetectSpy())
                                 : (won ? Short::yourReinforceDetectSpy() : Short::yourReinforceNotDetectSpy());
        break;
    case Mail::SUBTYPE_COOPERATIVE_ATTACK:
        _shortCaption = won ? Short::coopAttackSuccess() : Short::coopAttackFailed();
        break;
    case Mail::SUBTYPE_COOPERATIVE_DEFENCE:
        _shortCaption = won ? Short::yourReinforceHelpDefence() : Short::yourReinforceNotHelpDefence();
        break;
    default: break;
    }
}

void BattleMailData::applyTileTitle() {
    const BattleMail& mail = battleMail();
    const bool failed = mail.type == Mail::TYPE_FAIL_SPY || mail.type == Mail::TYPE_FAIL_ATTACK;
    // Tested before the case of the missing target, which would otherwise take such a report and
    // lose the temple's name.
    if (mail.type == Mail::TYPE_FAIL_ATTACK && mail.reasonFail == Mail::REASON_FAIL_ATTACK_TEMPLE_END) {
        _isLevelVisible = false;
        _title = Language::location::name(LocationData::TYPE_TEMPLE_POWER);
        return;
    }
    // With no target to name, the texts move up one place: the failure's short phrase becomes the
    // title, and the long caption, which must be set by now, becomes the short one.
    if (failed && typeOf(mail.defender.get()) == 0) {
        _shortCaption = _caption.value_or(std::string());
        _title = mail.type == Mail::TYPE_FAIL_SPY ? Short::failSpy() : Short::failAttack();
        _isLevelVisible = false;
        return;
    }
    // The row is titled with the other party. For the viewer's own attack or a failed march that
    // is the defender, for a reinforcement the one who sent it. In the remaining battle subtypes
    // the defender sees his attacker, and anyone else, such as a reinforcer, sees the defender.
    const MailAttackerDataObject* side = mail.defender.get();
    if (mail.type == Mail::TYPE_REINFORCE) {
        side = mail.attaker.get();
    } else if (mail.type == Mail::TYPE_BATTLE && mail.subtype != Mail::SUBTYPE_BATTLE_ATTACK &&
               mail.subtype != Mail::SUBTYPE_SPY_ATTACK) {
        side = model::isUser(mail.defender.get(), _viewerId) ? mail.attaker.get() : mail.defender.get();
    }
    const auto* place = placeOf(side);
    // Without a place the title and the level keep their earlier values.
    if (!place) return;
    if (place->type == CITY) {
        _level = side->user->userLevel;
    } else {
        _level = place->level;
        // The level is still stored for this type, but the row does not show it.
        if (place->type == LocationData::TYPE_OBELUS) _isLevelVisible = false;
    }
    const auto& user = *side->user;
    // An id above 0 means that a player holds the place: he becomes the title, as "[TAG] First
    // Last", and the place moves to the city name. Otherwise the place itself is the title and the
    // city name is not touched.
    if (user.id > 0) {
        _title = tagOf(user) + GameUtils::fullName(user.firstName, user.lastName);
        _cityName = place->type == CITY ? place->name : MailCaptions::locationFullName(place->type, mail.eventType);
    } else {
        _title = MailCaptions::locationFullName(place->type, mail.eventType);
    }
}

} // namespace qm
