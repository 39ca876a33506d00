/*
 * Changes and shows two lists on the player's own record: contacts, each with its own key and
 * name, and blocked players, held by user id alone. A request handler checks its input, alters the
 * record and sends no rows itself; show builds the client's rows from what the record then holds.
 * Blocking leaves a contact in place, and the conversations consult the same blocked set when they
 * withhold a line or decide on an answer.
 */
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/features/world.hpp"

#include <algorithm>

// The player's contacts and black list.
namespace qm::sandbox {
namespace {

constexpr std::size_t MAX_CONTACT_NAME = 40;
constexpr std::size_t MAX_RENAME = 20;

/// Another player of the realm; a request naming nobody, or the player himself, is refused.
const Player& other(Turn& turn, const Json& id) {
    const int userId = id.toInt();
    require(userId != 0 && userId != turn.player.id);
    const auto found = turn.realm.players.find(userId);
    require(found != turn.realm.players.end());
    return found->second;
}

std::vector<std::string> textsOf(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& item : list.items()) texts.push_back(item.text());
    return texts;
}

/// The photo is the record's: what the client sends with the name is not believed.
void addContact(Turn& turn, const Json& request) {
    const Player& contact = other(turn, request["uid"]);
    // One contact for each player: adding him a second time is refused, whatever the name.
    require(
        std::ranges::none_of(turn.player.contacts, [&](const Contact& known) { return known.userId == contact.id; }));
    // Trimmed before the cut, so that outer blanks use up none of the 40. A longer name is
    // shortened here, whereas a rename above 20 is refused.
    std::string name = text::substr(text::sanitized(text::trim(request["n"].text())), 0, MAX_CONTACT_NAME);
    if (name.empty()) name = fullName(contact);
    turn.player.contacts.push_back({turn.newKey(), contact.id, name});
}

void renameContact(Turn& turn, const Json& request) {
    Contact& contact =
        found(findIf(turn.player.contacts, [&](const Contact& known) { return known.key == request["ckk"].text(); }));
    const std::string name = text::sanitized(text::trim(request["n"].text()));
    // Measured after trimming and sanitizing: 20 passes, 21 is refused and the old name stays.
    require(!name.empty() && text::length(name) <= MAX_RENAME, Refusal::BAD_NAME);
    contact.name = name;
}

/// Keys that name no contact are passed over.
void removeContacts(Turn& turn, const Json& request) {
    const auto keys = textsOf(request["ckk"]);
    std::erase_if(turn.player.contacts,
                  [&](const Contact& contact) { return std::ranges::find(keys, contact.key) != keys.end(); });
}

void block(Turn& turn, const Json& request) {
    turn.player.blocked.insert(other(turn, request["uid"]).id);
}

void unblock(Turn& turn, const Json& request) {
    // Nothing checks that the player exists, so an id no longer in the realm can still be taken
    // off.
    for (const Json& id : request["ids"].items()) turn.player.blocked.erase(id.toInt());
}

void show(View& view) {
    const Realm& realm = view.realm;
    for (const Contact& contact : view.player.contacts) {
        const auto found = realm.players.find(contact.userId);
        // A contact whose player is gone keeps his row, with an empty photo; a blocked one is
        // skipped below, since userRecord needs the player.
        const std::string photo = found == realm.players.end() ? std::string() : photoAddress(realm, found->second);
        view.row({"cnt.add", "cnt.upd", "cnt.del", "cnt"}, contact.key,
                 {{"ckk", contact.key}, {"uid", contact.userId}, {"n", contact.name}, {"ph", photo}});
    }
    for (const int id : view.player.blocked) {
        const auto found = realm.players.find(id);
        if (found == realm.players.end()) continue;
        view.row({"blk.add", "", "blk.rmv", "blk"}, std::to_string(id), userRecord(realm, found->second));
    }
}

} // namespace

Feature contactsFeature() {
    return {.requests = {{"act.cna", addContact},
                         {"act.cnr", renameContact},
                         {"act.cnd", removeContacts},
                         {"act.bla", block},
                         {"act.blr", unblock}},
            .show = show};
}

} // namespace qm::sandbox
