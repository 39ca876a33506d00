#pragma once

#include "game/core/events/mail.hpp"
#include "game/model/mail.hpp"
#include "game/model/shared_lists.hpp"

/// What the mailbox and the list of conversations have in common.
namespace qm {

inline auto sameMailAs(const MailDataObject& entry) {
    return [&entry](const model::Mail& mail) { return mail.key == entry.key && mail.groupId == entry.groupId; };
}

inline void markMail(const std::shared_ptr<model::Mail>& mail, bool read) {
    mail->update(read);
    dispatch(ManagerStream::USER_MAIL_UPDATE, mail);
}

template <class Record>
void removeMails(SharedList<Record>& list, const std::vector<MailDataObject>& entries) {
    for (const auto& entry : entries) {
        const auto mail = firstWhere(list, sameMailAs(entry));
        if (!mail) continue;
        std::erase(list, mail);
        dispatch(ManagerStream::USER_MAIL_REMOVE, mail);
    }
}

} // namespace qm
