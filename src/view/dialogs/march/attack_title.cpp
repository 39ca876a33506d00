#include "view/dialogs/march/attack_title.hpp"

#include "game/core/string_utils.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/location_data.hpp"

#include <fmt/format.h>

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

std::string ownerText(const LocationDataObject& location, int runningEvent) {
    const int type = location.type;
    const std::string fullName =
        LocationData::nameStatic(type, -1, type == LocationData::TYPE_CRAZY ? runningEvent : 0);
    if (type == LocationData::TYPE_ENEMY) return {};
    const auto& user = location.user;
    if (user && (user->id > 0 || !user->firstName.empty() || !user->lastName.empty())) {
        const std::string person = tagPart(*user) + GameUtils::fullName(user->firstName, user->lastName);
        if (type == LocationData::TYPE_CITY) return person;
        if (user->firstName.empty()) return tagPart(*user);
        return person == " " ? std::string() : person;
    }
    if (type == LocationData::TYPE_CITY) return {};
    if (type == LocationData::TYPE_WONDER || type == LocationData::TYPE_OBELUS) {
        const auto& owner = location.allianceOwner;
        return owner && owner->id > 0 ? "[" + owner->tag + "] " + owner->name : fullName;
    }
    return fullName + " ";
}

} // namespace

std::string attackTitle(const LocationDataObject& location, int mType, int runningEvent) {
    namespace Report = Language::battleReportDialog;
    const int type = location.type;
    const bool city = type == LocationData::TYPE_CITY;
    const std::string owner = ownerText(location, runningEvent);
    const std::string level =
        GameUtils::capitalizeFirst(Language::common::levelShort()) + " " + std::to_string(location.level);

    std::string target;
    if (city) {
        if (!owner.empty()) target = Report::gamerCaption() + " " + owner + "(" + level + ")";
    } else {
        const bool withLevel = type != LocationData::TYPE_OBELUS && mType != JOINT_ATTACK;
        // A camp has nobody to be held by.
        const bool holder = !owner.empty() && type != LocationData::TYPE_CRAZY;
        target = " " + (holder ? Report::gamerCaption() + " " : std::string()) + owner +
                 (withLevel ? "(" + level + ")" : std::string());
    }
    const std::string kind = city ? Language::trainingTab::city() : Report::locationCase();
    const std::string name = city ? location.name : Language::location::name(type);
    const std::string coordinates = fmt::format("\n x:{};y:{}", location.x, location.y);
    return MailCaptions::collapseBlanks(StringUtils::format(formatOf(mType), kind, name, target, coordinates));
}

std::string joinedTitle(std::string title) {
    if (const auto at = title.find('\n'); at != std::string::npos) title.erase(at, 1);
    return title;
}

} // namespace qm
