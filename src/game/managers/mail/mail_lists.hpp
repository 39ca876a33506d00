#pragma once

#include "game/core/events/mail.hpp"
#include "game/model/mail.hpp"
#include "game/model/shared_lists.hpp"

#include <fmt/format.h>

#include <string>
#include <unordered_map>
#include <vector>

/// What the mailbox and the list of conversations have in common.
namespace qm {

inline auto sameMailAs(const MailDataObject& entry) {
    return [&entry](const model::Mail& mail) { return mail.key == entry.key && mail.groupId == entry.groupId; };
}

inline void markMail(const std::shared_ptr<model::Mail>& mail, bool read) {
    mail->update(read);
    dispatch(ManagerStream::USER_MAIL_UPDATE, mail);
}

/// Takes out, for each entry, the first record of the same key and group, in one pass over the list however many
/// entries the push names, and tells of them all in one notice.
template <class Record>
void removeMails(SharedList<Record>& list, const std::vector<MailDataObject>& entries) {
    if (entries.empty()) return;
    const auto idOf = [](const std::string& key, int groupId) { return fmt::format("{}/{}", groupId, key); };
    std::unordered_map<std::string, int> wanted;
    for (const auto& entry : entries) ++wanted[idOf(entry.key, entry.groupId)];
    std::vector<std::shared_ptr<model::Mail>> removed;
    std::erase_if(list, [&](const std::shared_ptr<Record>& mail) {
        if (!mail) return false;
        const auto found = wanted.find(idOf(mail->key, mail->groupId));
        if (found == wanted.end() || found->second == 0) return false;
        --found->second;
        removed.push_back(mail);
        return true;
    });
    if (!removed.empty()) dispatch(ManagerStream::USER_MAIL_REMOVE, removed);
}

} // namespace qm
