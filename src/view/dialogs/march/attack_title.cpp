#include "view/dialogs/march/attack_title.hpp"

#include "game/core/string_utils.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/language/phrases.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/location_data.hpp"

namespace qm {

namespace {

constexpr int JOINT_ATTACK = 4;

std::string tagPart(const UserDataObject& user) {
    return user.alliance && user.alliance->id > 0 ? "[" + user.alliance->tag + "] " : std::string();
}

std::string formatOf(int mType) {
    namespace Texts = Language::attackPanelMobile;
    switch (mType) {
    case 2: return Texts::organizeSpy();
    case 3: return Texts::organizeReinforce();
    case JOINT_ATTACK: return Texts::organizeCoopAttack();
    default: return Texts::organizeAttack();
    }
}

/// Who holds the place: its player with his alliance's tag, or for a wonder or an obelisk that no player holds, the
/// alliance that does. Nobody holds a camp, nor a place that neither a player nor an alliance has taken: it is not
/// named as its own holder.
std::string holderOf(const LocationDataObject& location) {
    const int type = location.type;
    if (type == LocationData::TYPE_ENEMY) return {};
    const auto& user = location.user;
    if (user && (user->id > 0 || !user->firstName.empty() || !user->lastName.empty())) {
        const std::string person = tagPart(*user) + GameUtils::fullName(user->firstName, user->lastName);
        if (type == LocationData::TYPE_CITY) return person;
        if (user->firstName.empty()) return tagPart(*user);
        return person == " " ? std::string() : person;
    }
    if (type == LocationData::TYPE_WONDER || type == LocationData::TYPE_OBELUS) {
        const auto& owner = location.allianceOwner;
        if (owner && owner->id > 0) return "[" + owner->tag + "] " + owner->name;
    }
    return {};
}

/// An event camp is named by the event that runs; every other place by its kind.
std::string placeName(const LocationDataObject& location, int runningEvent) {
    return LocationData::nameStatic(location.type, -1, location.type == LocationData::TYPE_CRAZY ? runningEvent : 0);
}

/// The title of a language file that words no holder of its own: the holder word, the holder and his level glued in
/// brackets behind the place, as such a file's titles are written.
std::string plainTitle(const LocationDataObject& location, int mType, int runningEvent) {
    namespace Report = Language::battleReportDialog;
    const int type = location.type;
    const bool city = type == LocationData::TYPE_CITY;
    const std::string holder = holderOf(location);
    const std::string level =
        GameUtils::capitalizeFirst(Language::common::levelShort()) + " " + std::to_string(location.level);
    std::string target;
    if (city) {
        if (!holder.empty()) target = Report::gamerCaption() + " " + holder + "(" + level + ")";
    } else {
        const bool withLevel = type != LocationData::TYPE_OBELUS && mType != JOINT_ATTACK;
        // An event camp without a holder is named by its event instead.
        const bool camp = type == LocationData::TYPE_CRAZY;
        const std::string owner = holder.empty() && camp ? placeName(location, runningEvent) : holder;
        target = " " + (!owner.empty() && !camp ? Report::gamerCaption() + " " : std::string()) + owner +
                 (withLevel ? "(" + level + ")" : std::string());
    }
    const std::string kind = city ? Language::trainingTab::city() : Report::locationCase();
    const std::string name = city ? location.name : Language::location::name(type);
    const std::string coordinates =
        "\n " + Language::mapPosition(location.x, location.y, Language::PositionSpacing::COMPACT);
    return MailCaptions::collapseBlanks(StringUtils::format(formatOf(mType), kind, name, target, coordinates));
}

/// The holder's part without the comma that parts it from the place: "held by [ABC] Ivan Petrov".
std::string withoutLeadingSeparator(std::string_view held) {
    const auto skipBlanks = [&] {
        while (true) {
            if (held.starts_with(' ')) {
                held.remove_prefix(1);
            } else if (held.starts_with("\u00a0")) {
                held.remove_prefix(2);
            } else {
                return;
            }
        }
    };
    skipBlanks();
    if (held.starts_with(',') || held.starts_with(';')) held.remove_prefix(1);
    skipBlanks();
    return std::string(held);
}

} // namespace

std::string attackTitle(const LocationDataObject& location, int mType, int runningEvent) {
    const auto& heldBy = Language::attackPanelMobile::heldBy();
    if (heldBy.empty()) return plainTitle(location, mType, runningEvent);
    const int type = location.type;
    const bool city = type == LocationData::TYPE_CITY;
    const std::string holder = holderOf(location);
    std::string name;
    std::string held;
    if (city) {
        name = location.name;
        // A city's level is its holder's, and a city that nobody holds shows none.
        if (!holder.empty()) held = StringUtils::format(heldBy, Language::nameWithLevel(holder, location.level));
    } else {
        name = placeName(location, runningEvent);
        if (type != LocationData::TYPE_OBELUS && mType != JOINT_ATTACK)
            name = Language::placeLevel(name, location.level);
        if (!holder.empty()) held = StringUtils::format(heldBy, holder);
        // A place is named by its kind, which a language may lead by an article; a city's own name takes none.
        if (!name.empty()) {
            const auto& target = Language::attackPanelMobile::placeTarget();
            if (!target.empty()) name = StringUtils::format(target, name);
        }
    }
    // A city whose name nobody told leaves no comma behind the title's own word.
    if (name.empty()) held = withoutLeadingSeparator(held);
    const std::string kind = city ? Language::trainingTab::city() : Language::battleReportDialog::locationCase();
    const std::string coordinates =
        "\n " + Language::mapPosition(location.x, location.y, Language::PositionSpacing::COMPACT);
    return MailCaptions::collapseBlanks(StringUtils::format(formatOf(mType), kind, name, held, coordinates));
}

std::string joinedTitle(std::string title) {
    if (const auto at = title.find('\n'); at != std::string::npos) title.erase(at, 1);
    return title;
}

} // namespace qm
