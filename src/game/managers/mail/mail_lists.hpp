#pragma once

#include "game/core/events/mail.hpp"
#include "game/model/mail.hpp"
#include "game/model/shared_lists.hpp"
#include "game/services/base_manager.hpp"

#include <fmt/format.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// What the mailbox and the list of conversations have in common. Each push changes its records in one pass however
/// many they are, and tells the views of them in one notice.
namespace qm {

using MailRecords = std::vector<std::shared_ptr<model::Mail>>;

/// A key is unique only within its group.
inline std::string mailIdOf(const std::string& key, int groupId) {
    return fmt::format("{}/{}", groupId, key);
}

inline auto sameMailAs(const MailDataObject& entry) {
    return [&entry](const model::Mail& mail) { return mail.key == entry.key && mail.groupId == entry.groupId; };
}

/// The first record of each key and group.
template <class Record>
std::unordered_map<std::string, std::shared_ptr<Record>> firstMailsById(const SharedList<Record>& list) {
    std::unordered_map<std::string, std::shared_ptr<Record>> found;
    found.reserve(list.size());
    for (const auto& mail : list) {
        if (mail) found.try_emplace(mailIdOf(mail->key, mail->groupId), mail);
    }
    return found;
}

/// Sets the records' read flag, and tells of them all in one "userMailUpdate", each once however often a push names it.
inline void markMails(const MailRecords& mails, bool read) {
    std::unordered_set<const model::Mail*> seen;
    MailRecords marked;
    for (const auto& mail : mails) {
        if (!seen.insert(mail.get()).second) continue;
        mail->update(read);
        marked.push_back(mail);
    }
    if (!marked.empty()) dispatch(ManagerStream::USER_MAIL_UPDATE, marked);
}

/// Takes out, for each entry, the first record of the same key and group, in one pass over the list however many
/// entries the push names, and tells of them all in one notice.
template <class Record>
void removeMails(SharedList<Record>& list, const std::vector<MailDataObject>& entries) {
    if (entries.empty()) return;
    std::unordered_map<std::string, int> wanted;
    for (const auto& entry : entries) ++wanted[mailIdOf(entry.key, entry.groupId)];
    MailRecords removed;
    std::erase_if(list, [&](const std::shared_ptr<Record>& mail) {
        if (!mail) return false;
        const auto found = wanted.find(mailIdOf(mail->key, mail->groupId));
        if (found == wanted.end() || found->second == 0) return false;
        --found->second;
        removed.push_back(mail);
        return true;
    });
    if (!removed.empty()) dispatch(ManagerStream::USER_MAIL_REMOVE, removed);
}

/// Appends the records that `make` gives of the entries, in their order, to a list that keeps only its newest `most`:
/// a record that would go at once is not made, and those of the list that make room go with a line in the log and
/// one removal notice. Gives what was added and stays.
template <class Record, class Entry, class Make>
MailRecords appendKeepingNewest(SharedList<Record>& list, const std::vector<const Entry*>& entries, std::size_t most,
                                std::string_view what, Make make) {
    SharedList<Record> made;
    std::size_t tried = 0;
    for (auto entry = entries.rbegin(); entry != entries.rend() && made.size() < most; ++entry, ++tried) {
        if (auto record = make(**entry)) made.push_back(std::move(record));
    }
    std::ranges::reverse(made);
    const std::size_t beyond = list.size() + made.size() > most ? list.size() + made.size() - most : 0;
    MailRecords dropped(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(beyond));
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(beyond));
    list.insert(list.end(), made.begin(), made.end());
    BaseManager::logBeyond(beyond + entries.size() - tried, what, most);
    if (!dropped.empty()) dispatch(ManagerStream::USER_MAIL_REMOVE, dropped);
    return {made.begin(), made.end()};
}

} // namespace qm
