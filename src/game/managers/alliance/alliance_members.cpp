/*
 * Keeps the player's applications to alliances, and the own alliance's requests and members, in
 * step with the server, and sends what the player decides about them. Pushes write into `user()`
 * and the alliance record and then dispatch notices; intents are checked for level, role or
 * permission before a request leaves. Changes of role and leadership are not written into the
 * records when they are asked for: members change when a push arrives. Permission is checked
 * before `request()`, because that call already opens the wait dialog.
 */
#include "game/core/events/alliance_members.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/tab_alliance_join.hpp"
#include "game/managers/alliance/alliance_lists.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"

#include <unordered_map>
#include <unordered_set>

namespace qm {

using namespace model;
using namespace ManagerStream;
using namespace ServerStream;
using namespace UserActionStream;
using Language::common::btnClose;
namespace Texts = Language::alertDialogDescription;

namespace {

// Colours the sender's name in a chat line. The chief and the deputy have colours of their own;
// any other role gives 0.
std::uint32_t getRoleNameColor(int role) {
    switch (role) {
    case AllianceInfo::ROLE_MAIN: return 0xFAAF23;
    case AllianceInfo::ROLE_DEPUTY: return 0xFAEC2C;
    default: return 0;
    }
}

/// The player may have been demoted while the dialog was open.
bool ensureFullPermission() {
    // On false the player has already been told, so the caller has only to return.
    if (HelperUserInfo::isFullPermission()) return true;
    Alerts::tell(Texts::alliancePlayerStatusChanged(), btnClose());
    return false;
}

/// An alliance has no more members than the rules allow, and waits on no more of its applications and invitations.
std::size_t membersAtMost() {
    // The floor of 1 also protects the cast: a rule of -1 would otherwise turn into an enormous
    // unsigned limit. `mirror` receives this function rather than a number, so the rules need not
    // be read when the listeners are registered.
    return static_cast<std::size_t>(std::max(1, DictionaryInfo::maxMembersAliance()));
}

std::shared_ptr<AllianceRequest> requestOf(const AllianceRequestDataObject& entry) {
    // The fields are filled by position, so their order must match the declaration of
    // `AllianceRequest`.
    return std::make_shared<AllianceRequest>(AllianceRequest{entry.key, entry.user, entry.text});
}

} // namespace

void AllianceManager::listenToOwnApplications() {
    // Builds one listener for each of three pushes. `replaces` starts the list anew, and `pending`
    // is the value stored for every alliance that the push names.
    const auto mark = [this](const auto& push, bool replaces, bool pending, auto notice) {
        listen(push, [this, replaces, pending, notice](const AllianceDataPlugin& data) {
            auto& applications = user().myListSendRequestAliances;
            // An absent list is started as an empty one even by a push that only adds. The order
            // is cleared with it, because it must hold exactly the keys of the map, each once.
            if (replaces || applications.absent()) {
                applications = std::map<int, bool>();
                _applicationOrder.clear();
            }
            for (const int allianceId : data.myListSendRequest) {
                // Only a key that is new joins the order. After 5 and 7 are named, a removal of 5
                // sets its value to false but leaves the order at 5, 7; naming 9 then makes it 5,
                // 7, 9.
                if (applications.insert_or_assign(allianceId, pending).second) _applicationOrder.push_back(allianceId);
            }
            // Drops the alliances named first until the limit holds: with 1003 entries three go,
            // and `beyond` ends at 3. The front key is erased from the map before it is popped,
            // and the matching order guarantees that there is a front to take. This comes before
            // the notice, so listeners never see more than the limit.
            std::size_t beyond = 0;
            for (; applications.size() > MAX_APPLICATIONS; _applicationOrder.pop_front())
                beyond += applications.erase(_applicationOrder.front());
            logBeyond(beyond, "applications to alliances", MAX_APPLICATIONS);
            dispatch(notice);
        });
    };
    // ADD brings a whole new list, while INSERT adds to the present one. REMOVE erases nothing: it
    // marks the alliance as no longer pending, and the entry still counts towards the limit.
    mark(ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_ADD, true, true, ALLIANCE_MY_LIST_SEND_REQUEST_ADD);
    mark(ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_INSERT, false, true, ALLIANCE_MY_LIST_SEND_REQUEST_INSERT);
    mark(ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_REMOVE, false, false, ALLIANCE_MY_LIST_SEND_REQUEST_REMOVE);

    listen(ALLIANCE_SEND_REQUEST, [this](const AllianceApply& intent) { onApply(intent.info); });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_SEND_REQUEST, ALLIANCE_SUCCESS_SEND_REQUEST);

    listen(ALLIANCE_START_ALLIANCE_TO_REQUEST, &AllianceManager::onAcceptInvitation);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_START_ALLIANCE_TO_REQUEST, ALLIANCE_SUCCESS_START_REQUEST_TO_ALLIANCE);
}

void AllianceManager::onApply(const std::shared_ptr<AllianceInfo>& alliance) {
    if (!alliance) return;
    // The level is checked before the dialog, so nobody writes a message that could not be sent. A
    // level equal to the minimum is enough.
    if (const int minLevel = DictionaryInfo::minLevelStartAlliance(); user().level < minLevel) {
        return Alerts::tell(StringUtils::format(Texts::allianceJoinNotEnoughLevel(), minLevel), btnClose());
    }
    // Used both by the dialog and by the direct call below, so the request and its analytics are
    // the same on either path.
    const Callback<int, const std::string&> apply(scope(), [this](int allianceId, const std::string& message) {
        request().sendRequestAlliance(allianceId, message);
        AnaliticsManager::alliance("member_send_request");
    });
    // With this status the player first gets a dialog, which calls `apply` with the message. With
    // any other, the application goes out at once with the default text.
    if (alliance->status == AllianceInfo::STATUS_OPEN) {
        PanelManager::open(Panels::REQUIREST_ALLIANCE_DIALOG, {.info = alliance, .callback = apply});
    } else {
        apply(alliance->id, Language::tabAllianceJoin::defaultText());
    }
}

void AllianceManager::onAcceptInvitation(const AllianceAcceptInvitation& intent) {
    // Keeps a copy of the key, because the answer to the question may come after the intent is
    // gone.
    const auto accept = [this, key = intent.key] { request().startAllianceTorequest(key); };
    // Without an alliance there is nothing to give up, so no question is asked. The chief is
    // refused before the ids are compared, and so gets the chief's message even for an invitation
    // to the same alliance.
    if (!own()) return accept();
    if (isLeader()) return Alerts::tell(Texts::chiefCannotJoinNewAlliance(), btnClose());
    if (own()->id == intent.id) return Alerts::tell(Texts::playerInThatAlliance(), btnClose());

    auto question = Alerts::question(Texts::playerCannotJoinNewAlliance(), owned(accept));
    // The refusing button gets a label and no action: the player stays where they are.
    question.no = {Language::common::btnCancel()};
    Alerts::open(std::move(question));
}

void AllianceManager::listenToRequests() {
    // Both mirrors read the same field of the push, `listRequest`. Which list it belongs to is
    // told by the event alone, so the received and the sent events must not be mixed up.
    mirror(&AllianceInfo::listRequestRecieved, &AllianceDataPlugin::listRequest, requestOf,
           AllianceListEvents<AllianceRequest>{
               {ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_ADD, ALLIANCE_LIST_RECIEVED_REQUEST_ADD},
               {ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_INSERT, ALLIANCE_LIST_RECIEVED_REQUEST_INSERT},
               {ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_REMOVE, ALLIANCE_LIST_RECIEVED_REQUEST_REMOVE}},
           membersAtMost, "applications");
    mirror(&AllianceInfo::listRequestSend, &AllianceDataPlugin::listRequest, requestOf,
           AllianceListEvents<AllianceRequest>{
               {ALLIANCE_PLUGIN_LIST_SEND_REQUEST_ADD, ALLIANCE_LIST_SEND_REQUEST_ADD},
               {ALLIANCE_PLUGIN_LIST_SEND_REQUEST_INSERT, ALLIANCE_LIST_SEND_REQUEST_INSERT},
               {ALLIANCE_PLUGIN_LIST_SEND_REQUEST_REMOVE, ALLIANCE_LIST_SEND_REQUEST_REMOVE}},
           membersAtMost, "invitations");
    fetchOnce(ALLIANCE_GET_LIST_RECIEVED_REQUEST, &AllianceInfo::listRequestRecieved,
              &AlliancePlugin::getListRecievedRequest);
    fetchOnce(ALLIANCE_GET_LIST_SEND_REQUEST, &AllianceInfo::listRequestSend, &AlliancePlugin::getListSendRequest);

    listen(ALLIANCE_REQUEST_RECIEVED_APPLY, [this](const ByKey& intent) {
        request().requestRecievedApply(intent.key);
        AnaliticsManager::alliance("request_apply");
    });
    listen(ALLIANCE_REQUEST_RECIEVED_CANCEL, [this](const AllianceDecline& intent) {
        // Must stand before `request()`: a refusal after it would leave the wait dialog open with
        // no reply on its way.
        if (!ensureFullPermission()) return;
        request().requestRecievedCancel(intent.key, intent.text);
        AnaliticsManager::alliance("request_cancel");
    });
    listen(ALLIANCE_LEADER_SEND_REQUEST, [this](const AllianceInvite& intent) {
        if (!ensureFullPermission()) return;
        request().leaderSendRequest(intent.userId, intent.text);
        AnaliticsManager::alliance("leader_send_request");
    });
    listen(ALLIANCE_REQUEST_SEND_CANCEL, [this](const ByKey& intent) {
        if (!ensureFullPermission()) return;
        request().requestSendCancel(intent.key);
        AnaliticsManager::alliance("request_send_cancel");
    });

    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_RECIEVED_REQUEST_UPDATE, ALLIANCE_SUCCESS_GET_LIST_RECIEVED_REQUEST);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_SEND_REQUEST_UPDATE, ALLIANCE_SUCCESS_GET_LIST_SEND_REQUEST);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_REQUEST_RECIEVED_APPLY, ALLIANCE_SUCCESS_REQUEST_RECIEVED_APPLY);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_REQUEST_RECIEVED_CANCEL, ALLIANCE_SUCCESS_REQUEST_RECIEVED_CANCEL);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_LEADER_SEND_REQUEST, ALLIANCE_SUCCESS_LEADER_SEND_REQUEST);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_REQUEST_SEND_CANCEL, ALLIANCE_SUCCESS_REQUEST_SEND_CANCEL);
}

void AllianceManager::listenToMembers() {
    // The alliance's list holds the same type as the push, so `std::identity` stands where the
    // requests need a conversion.
    mirror(&AllianceInfo::listMember, &AllianceDataPlugin::listMembers, std::identity(),
           AllianceListEvents<UserDataObject>{{ALLIANCE_PLUGIN_MEMBER_ADD, ALLIANCE_MEMBER_ADD},
                                              {ALLIANCE_PLUGIN_MEMBER_INSERT, ALLIANCE_MEMBER_INSERT},
                                              {ALLIANCE_PLUGIN_MEMBER_REMOVE, ALLIANCE_MEMBER_REMOVE}},
           membersAtMost, "members");
    listenAsMember(ALLIANCE_PLUGIN_MEMBER_UPDATE, [](AllianceInfo& alliance, const AllianceDataPlugin& data) {
        // An index by id, so that a long push does not search the member list for each entry. Of
        // two members with the same id, the first is kept.
        std::unordered_map<int, std::shared_ptr<UserDataObject>> byId;
        byId.reserve(alliance.listMember.size());
        for (const auto& member : alliance.listMember) byId.try_emplace(member->id, member);
        SharedList<UserDataObject> updated;
        std::unordered_set<int> told;
        for (const auto& entry : data.listMembers) {
            // Empty entries and ids that are not in the alliance are both turned into `end()` and
            // skipped; an update never adds a member.
            const auto found = entry ? byId.find(entry->id) : byId.end();
            if (found == byId.end()) continue;
            const auto& member = found->second;
            // The shared record is changed in place and only in these four fields, so `online` and
            // `lastVisit` stay as the presence pushes left them.
            member->role = entry->role;
            member->specialization = entry->specialization;
            member->location = entry->location;
            member->userLevel = entry->userLevel;
            // A member named twice is listed once but carries the last values. With members 4 and
            // 8, a push of 8, 9, 8 gives a list of 8 alone.
            if (told.insert(member->id).second) updated.push_back(member);
        }
        // Nothing is announced when the push matched nobody.
        if (!updated.empty()) dispatch(ALLIANCE_MEMBER_UPDATE, updated);
    });
    // Makes the two presence listeners, which differ in the flag and the notice. An unknown id is
    // ignored, and going offline leaves `lastVisit` untouched.
    const auto presence = [this](const auto& push, bool online, auto notice) {
        listenAsMember(push, [online, notice](AllianceInfo& alliance, const AllianceDataPlugin& data) {
            const auto member = firstWith(alliance.listMember, &UserDataObject::id, data.userId);
            if (!member) return;
            member->online = online;
            if (online) member->lastVisit = 0;
            dispatch(notice, member->id);
        });
    };
    presence(ALLIANCE_PLUGIN_MEMBER_ONLINE, true, ALLIANCE_MEMBER_ONLINE);
    presence(ALLIANCE_PLUGIN_MEMBER_OFFLINE, false, ALLIANCE_MEMBER_OFFLINE);

    listen(ALLIANCE_UPDATE_ROLE, &AllianceManager::onUpdateRole);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_UPDATE_MEMBER_ROLE, ALLIANCE_SUCCESS_UPDATE_MEMBER_ROLE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_UPDATE_MEMBER_SPECIALIZATION, ALLIANCE_SUCCESS_UPDATE_MEMBER_SPECIALIZATION);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_CHANGE_LEADER, ALLIANCE_SUCCESS_CHANGE_LEADER);

    listen(ALLIANCE_SEND_CHAT_MESSAGE, [this](const ChatSend& intent) {
        // The role that colours the name is read from the alliance, so there must be one. The line
        // is sent without a wait dialog and is not put into the chat here.
        if (!own()) return;
        const auto line = ChatMessageInfo::createMsg(intent.msg, intent.type, getRoleNameColor(own()->role));
        server().alliance().sendChatMsg(line->toString());
        AnaliticsManager::allianceChatMailSend();
    });
}

// One intent may change the role, the specialization or both, and each change is a request of its
// own.
void AllianceManager::onUpdateRole(const AllianceUpdateRole& intent) {
    if (!intent.user) return;
    const auto& member = *intent.user;
    if (!HelperUserInfo::isFullPermission()) return NewError::add("no permission to update role");
    if (member.role != intent.role) {
        // A chief cannot step down by choosing another role; the post passes on only through
        // `offerLeadership`.
        if (isLeader() && member.id == user().profile.id) return NewError::add("not imposible profile.id == user.id");
        // Returning here means that a specialization chosen together with the leadership is not
        // sent.
        if (isLeader() && intent.role == AllianceInfo::ROLE_MAIN) return offerLeadership(member);
        request().updateMemberRole(member.id, intent.role);
        AnaliticsManager::alliance("update_member_role");
    }
    // A member who has no specialization yet is always given one, if only an empty one.
    if (member.specialization.empty() || member.specialization != intent.specialization) {
        request().updateMemberSpecialization(member.id, intent.specialization);
        AnaliticsManager::alliance("update_member_specialization");
    }
}

void AllianceManager::offerLeadership(const UserDataObject& member) {
    // A new chief needs the same level as a founder.
    if (member.userLevel < DictionaryInfo::minLevelCreateAlliance()) {
        return Alerts::tell(Texts::playerCannotBeChiefAlliance(), btnClose());
    }
    // `member` is a reference that may not outlive the question, so only the id is kept.
    const auto handOver = [this, id = member.id] {
        // The open dialogs are closed before `request()`; in the other order the wait dialog would
        // be closed with them.
        PanelManager::closeAllDialog();
        request().changeLeader(id);
        AnaliticsManager::alliance("change_leader");
    };
    Alerts::ask(Texts::changeLiderAlliance(), owned(handOver));
}

} // namespace qm
