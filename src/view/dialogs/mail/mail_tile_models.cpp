/*
 * Flattens system mails, conversation headers and blocked users into the texts, picture addresses
 * and alliance ids that the rows of the mail dialog show. The constructors work these out once, so
 * a row only reads plain fields when it updates. The blacklist flag of a conversation is the
 * exception: updateBlacklistState looks it up again whenever the row asks.
 */
#include "view/dialogs/mail/mail_tile_models.hpp"

#include "game/content/file_list.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"

namespace qm {

namespace {

constexpr int SYSTEM_AUTHOR_MARSHAL = 1;

bool hasAlliance(const AllianceDataObject* alliance) {
    return alliance && alliance->id > 0;
}

} // namespace

std::string nameWithTag(const AllianceDataObject* alliance, std::string_view firstName, std::string_view lastName) {
    std::string name = GameUtils::fullName(firstName, lastName);
    return hasAlliance(alliance) ? "[" + alliance->tag + "] " + name : name;
}

SystemMailData::SystemMailData(const std::shared_ptr<model::SystemMail>& mail) : BaseMailData(mail) {
    _date = getDate();
    caption = mail->caption;
    // Sets the picture and the alliance together, so a mail without a picture keeps its alliance
    // id at -1 and its emblem answers no tap.
    const auto takePicture = [&] {
        if (mail->imageUrl.empty()) return;
        iconSource = mail->imageUrl;
        allianceId = mail->allianceId;
    };
    if (mail->subtype == model::SystemMail::SUBTYPE_REQUEST_RECEIVED) {
        if (!mail->imageUrl.empty()) title = mail->name;
        takePicture();
        cityName = mail->cityName;
    } else if (HelperUserInfo::isAdminMail(mail->subtype)) {
        title = Language::mailDialog::systemAuthorCaption();
        // The lookup may find nothing, and then the title stands without a picture. The alliance
        // id stays at -1 either way.
        if (const auto author = DictionaryInfo::marshal()[SYSTEM_AUTHOR_MARSHAL]) iconSource = author->iconSource();
    } else {
        title = mail->name;
        takePicture();
    }
}

// header->user must be set, as it is dereferenced at once. Its alliance may be null, which
// nameWithTag and hasAlliance both take as none.
PrivateMailData::PrivateMailData(const std::shared_ptr<model::MailHeader>& header) : BaseMailData(header) {
    _date = getDate();
    const AllianceDataObject* alliance = header->user->alliance.get();
    title = nameWithTag(alliance, header->firstName, header->lastName);
    cityName = header->cityName;
    position = header->cityPosition;
    if (hasAlliance(alliance)) {
        iconSource = FileList::contentArmsPath() + alliance->arms;
        allianceId = alliance->id;
    }
    updateBlacklistState();
}

void PrivateMailData::updateBlacklistState() {
    isBlacklisted = HelperUserInfo::isUserBlackList(header().userId());
}

// The argument is moved into user in the initializer list, so the body must read user and not
// blocked.
BlacklistData::BlacklistData(std::shared_ptr<UserDataObject> blocked) : user(std::move(blocked)) {
    const AllianceDataObject* alliance = user->alliance.get();
    title = nameWithTag(alliance, user->firstName, user->lastName);
    const auto& location = *user->location.shared();
    cityName = location.name;
    position = Point(location.x, location.y);
    if (hasAlliance(alliance)) {
        iconSource = FileList::contentArmsPath() + alliance->arms;
        allianceId = alliance->id;
    }
}

} // namespace qm
