#pragma once

#include "game/model/profile_records.hpp"
#include "game/model/system_mail.hpp"
#include "view/components/mail/base_mail_data.hpp"

namespace qm {

/// A row of the system mails: sender, the applicant's city, the caption, and a picture that may name an alliance.
class SystemMailData : public BaseMailData {
public:
    explicit SystemMailData(const std::shared_ptr<model::SystemMail>& mail);

    std::string title;
    std::string cityName;
    std::string caption;
    std::string iconSource; ///< empty: none
    int allianceId = -1;    ///< 0 or less: none
};

/// A row of the conversations: the other player, his city and his alliance.
class PrivateMailData : public BaseMailData {
public:
    explicit PrivateMailData(const std::shared_ptr<model::MailHeader>& header);

    const model::MailHeader& header() const { return static_cast<const model::MailHeader&>(*_mail); }

    std::string title;
    std::string cityName;
    Point position;
    std::string iconSource;
    int allianceId = -1;
    bool isBlacklisted = false;

    void updateBlacklistState();
};

class ContactData : public BaseMailData {
public:
    explicit ContactData(std::shared_ptr<model::ContactInfo> contact) : contactInfo(std::move(contact)) {}

    std::shared_ptr<model::ContactInfo> contactInfo;
};

class BlacklistData : public BaseMailData {
public:
    explicit BlacklistData(std::shared_ptr<UserDataObject> blocked);

    std::shared_ptr<UserDataObject> user;
    std::string title;
    std::string cityName;
    Point position;
    std::string iconSource;
    int allianceId = -1;
};

/// "[TAG] First Last" for a member of an alliance, "First Last" otherwise.
std::string nameWithTag(const AllianceDataObject* alliance, std::string_view firstName, std::string_view lastName);

} // namespace qm
