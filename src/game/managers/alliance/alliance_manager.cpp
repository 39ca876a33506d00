/*
 * Handles the player's own alliance record, the founding, leaving and dissolving of an alliance,
 * its settings, and the directory of other alliances. An intent from the interface is checked here
 * and sent to the server; the server's push then changes `user().alliance` where needed and is
 * passed on as a notice. Requests made through `request()` put up a wait dialog, which a later
 * push has to close. The alliance chat follows the record: it is emptied when an alliance arrives,
 * and gets its placeholder line back when the alliance goes.
 */
#include "game/managers/alliance/alliance_manager.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/string_utils.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/chat_panel.hpp"
#include "game/language/common.hpp"
#include "game/managers/action/carries.hpp"
#include "game/managers/alliance/alliance_lists.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/bitmap.hpp"

namespace qm {

using namespace model;
using namespace ServerStream;
using Language::common::btnClose;
namespace Intents = UserActionStream;
namespace Notices = ManagerStream;
namespace Texts = Language::alertDialogDescription;

namespace {

// The limits are inclusive: a name may measure 3 to 20, a tag 3 to 5. The same minimum holds for a
// search by name.
constexpr std::size_t MIN_LENGTH = 3;
constexpr std::size_t MAX_NAME_LENGTH = 20;
constexpr std::size_t MAX_TAG_LENGTH = 5;

// Both the length of a directory page and the number of alliances in a random pick.
constexpr int PAGE_SIZE = 9;
constexpr int SEARCH_RESULTS = 100;
/// A page long enough for every alliance.
constexpr int WHOLE_LIST = 1000018;

/// Drops the one blank that a phone's keyboard puts after a word.
std::string validName(std::string name) {
    // "Ann " becomes "Ann", while a name with two blanks at its end keeps one of them. A lone
    // blank becomes the empty name, which `faultOfWords` then reports as missing.
    if (name.ends_with(' ')) name.pop_back();
    return name;
}

bool fits(std::string_view word, std::size_t maxLength) {
    const auto length = text::length(word);
    return length >= MIN_LENGTH && length <= maxLength;
}

std::string encodeArms(const std::shared_ptr<const Bitmap>& picture) {
    // Without a picture the arms travel as an empty string, so callers need no check of their own.
    return picture ? toBase64(picture->encodePng()) : std::string();
}

/// What is wrong with a new alliance's words; nothing when they will do.
std::optional<std::string> faultOfWords(const std::string& name, const AllianceCreate& intent) {
    using WordsAnalyzer::checkString;
    // Empty words are looked for first because they have messages of their own. Rude words and
    // wrong lengths share one message, so a tag of two letters is answered just like a rude one.
    if (name.empty()) return Texts::allianceNameEmpty();
    if (intent.tag.empty()) return Texts::allianceTagEmpty();
    // The description is checked for rude words but has no limit of length here.
    const bool rude = checkString(name) || checkString(intent.tag) || checkString(intent.description);
    if (rude || !fits(name, MAX_NAME_LENGTH) || !fits(intent.tag, MAX_TAG_LENGTH)) return Texts::nameOrTagNotCorrect();
    return std::nullopt;
}

} // namespace

std::shared_ptr<ChatMessageInfo> AllianceManager::chatPlaceholder() {
    return std::make_shared<ChatMessageInfo>(ChatMessageInfo{
        .type = ChatMessageInfo::TYPE_ALLIANCE, .userId = -1, .text = Language::chatPanel::allianceDefaultText()});
}

// The groups are spread over several source files, but each takes effect only through its call
// here, so a new group needs a line in this list.
void AllianceManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToOwnRecord();
    listenToFounding();
    listenToSettings();
    listenToDirectory();
    listenToOwnApplications();
    listenToRequests();
    listenToMembers();
    listenToWall();
    listenToReports();
    listenToTitles();
    listenToLocations();
    listenToHistories();
    listenToPrefecture();
    listenToWants();
    listenToMap();
}

void AllianceManager::finalize() {
    // Stops the pause timer and forgets the wanted range as well as the hexes, so no request for
    // locations is still waiting when the base class finishes.
    clearAllianceMapCharche();
    UserActionManager::finalize();
}

bool AllianceManager::isLeader() const {
    // False without an alliance, so callers may ask this without looking at `own()` first.
    return own() && own()->role == AllianceInfo::ROLE_MAIN;
}

// The dialog opens as soon as this is called, before the arguments of the chained request are
// evaluated. Every check that may refuse must therefore come earlier, or the dialog would wait for
// a reply to a request that was never sent.
AlliancePlugin& AllianceManager::request() {
    openReponseDialog();
    return server().alliance();
}

void AllianceManager::listenToOwnRecord() {
    listen(ALLIANCE_PLUGIN_ADD, [this](const AllianceDataPlugin& data) {
        if (!carries(data.alliance, "aln")) return;
        // The record is in place before the notice goes out, so whoever hears ALLIANCE_CREATED can
        // already read it. The chat is cleared afterwards, which takes the placeholder away.
        user().alliance = AllianceInfo::createOwn(*data.alliance);
        dispatch(Notices::ALLIANCE_CREATED);
        clearChat();
    });
    listenAsMember(ALLIANCE_PLUGIN_UPDATE, [](AllianceInfo& alliance, const AllianceDataPlugin& data) {
        if (!carries(data.alliance, "aln")) return;
        alliance.update(*data.alliance);
        dispatch(Notices::ALLIANCE_UPDATE);
    });
    listen(ALLIANCE_PLUGIN_REMOVE, [this] {
        // The record goes first, so that `own()` is already null for those who hear the notice.
        // The placeholder must come after `clearChat`, which would otherwise remove it with the
        // other lines.
        user().alliance.reset();
        dispatch(Notices::ALLIANCE_REMOVED);
        closeResponseDialog();
        clearChat();
        dispatch(Notices::ADD_CHAT_MESSAGE, game().listChatMsgAlliance.emplace_back(chatPlaceholder()));
    });

    listen(Intents::ALLIANCE_REMOVE, &AllianceManager::onDissolve);
    // The wait dialog stays until the record is gone.
    listen(ALLIANCE_PLUGIN_SUCCESS_REMOVE, [] { SoundData::playSound("alliance_dissolved"); });

    listen(Intents::ALLIANCE_LEAVE, &AllianceManager::onLeave);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_LEAVE, Notices::ALLIANCE_SUCCESS_LEAVE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_REMOVE_FROM_ALLIANCE, Notices::ALLIANCE_SUCCESS_REMOVE_FROM_ALLIANCE);
}

void AllianceManager::clearChat() {
    auto& lines = game().listChatMsgAlliance;
    // Walks over a copy of the list, because the loop erases from the original and would
    // invalidate its own iterators.
    for (const auto& line : SharedList<ChatMessageInfo>(lines)) {
        dispatch(Notices::REMOVE_CHAT_MESSAGE, line);
        std::erase(lines, line);
    }
}

void AllianceManager::onDissolve() {
    // `isLeader` would refuse a player without an alliance too; the separate check only gives that
    // case its own error.
    if (!own()) return NewError::add("alliance ont founded alliance == null");
    if (!isLeader()) return NewError::add("you not remove alliance role != AllianceInfo.ROLE_MAIN");
    const auto dissolve = [this] {
        request().remove();
        AnaliticsManager::alliance("remove");
    };
    Alerts::ask(Texts::allianceDestroy(), owned(dissolve));
}

// A chief can neither leave nor be expelled by this path. A player with full permission who picks
// someone else gets the dialog that hands a message to `removeMember`; otherwise a plain question
// is asked and the message stays empty.
void AllianceManager::onLeave(const std::shared_ptr<UserDataObject>& member) {
    if (!member) return;
    if (member->role == AllianceInfo::ROLE_MAIN) return NewError::add("operation leave aliance not imposible");
    if (HelperUserInfo::isFullPermission() && member->id != user().profile.id) {
        const Callback<int, const std::string&> expel(scope(), bound(&AllianceManager::removeMember));
        PanelManager::open(Panels::LEAVE_ALLIANCE_DIALOG, {.userData = member, .callback = expel});
    } else {
        // Keeps the id rather than the record, since the answer comes later than the intent.
        Alerts::ask(Texts::exitFromAlliance(), owned([this, id = member->id] { removeMember(id, ""); }),
                    {.hasCloseButton = true});
    }
}

void AllianceManager::removeMember(int memberId, const std::string& message) {
    // The player's own id means leaving, and the message is then not used. For another id the
    // permission is checked again, since it may have been lost while the dialog was open; without
    // it nothing is sent and no wait dialog appears.
    if (memberId == user().profile.id) {
        request().leave();
        AnaliticsManager::alliance("leave_member");
    } else if (HelperUserInfo::isFullPermission()) {
        request().removeFromAlliance(memberId, message);
        AnaliticsManager::alliance("remove_member");
    }
}

void AllianceManager::listenToFounding() {
    // `checkMoney` is true when the money falls short, hence the negation. It is asked anew at
    // each check, not once at registration.
    const auto canPay = [this] { return !checkMoney(DictionaryInfo::priceCreateAlliance()); };
    listen(Intents::ALLIANCE_CHECK_UNIQUE_NAME, [this, canPay](const AllianceName& intent) {
        // Cleaned in the same way as in `onCreateAlliance`, so the name that is checked is the
        // name that would be founded. The check goes out without a wait dialog, and a name of the
        // wrong length is dropped silently.
        const auto name = validName(intent.name);
        if (canPay() && fits(name, MAX_NAME_LENGTH)) server().alliance().checkUniqueName(name);
    });
    listen(Intents::ALLIANCE_CHECK_UNIQUE_TAG, [this, canPay](const AllianceTag& intent) {
        if (canPay() && fits(intent.tag, MAX_TAG_LENGTH)) server().alliance().checkUniqueTag(intent.tag);
    });
    listen(ALLIANCE_PLUGIN_SUCCESS_UNIQUE_NAME, [](bool free) { dispatch(Notices::ALLIANCE_CHECK_UNIQUE_NAME, free); });
    listen(ALLIANCE_PLUGIN_SUCCESS_UNIQUE_TAG, [](bool free) { dispatch(Notices::ALLIANCE_CHECK_UNIQUE_TAG, free); });

    listen(Intents::ALLIANCE_CREATE, &AllianceManager::onCreateAlliance);
    listen(ALLIANCE_PLUGIN_SUCCESS_CREATE, [] {
        PanelManager::open(Panels::CONGRATULATE_ALLIANCE_DIALOG);
        dispatch(Notices::ALLIANCE_SUCCESS_CREATED);
        SoundData::playSound("alliance_created");
    });
    // A second listener on the same push. It needs no notice, as the one above has already
    // dispatched it.
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_CREATE);
}

void AllianceManager::onCreateAlliance(const AllianceCreate& intent) {
    const auto name = validName(intent.name);
    // `ensureFounding` has already told the player or logged the reason, so a refusal adds nothing
    // but the click.
    if (!ensureFounding(name, intent)) {
        SoundData::playSound("main_click");
        return;
    }
    // The picture is encoded before the dialog opens. The dialog is opened directly because
    // `request()` has no way to pass an argument on to it.
    const auto arms = encodeArms(intent.arms);
    openReponseDialog(0);
    server().alliance().create(name, intent.tag, arms, intent.description);
    AnaliticsManager::alliance("create");
}

bool AllianceManager::ensureFounding(const std::string& name, const AllianceCreate& intent) const {
    if (own()) {
        NewError::add("aliance created");
        return false;
    }
    // The level first: crystals bought for a founding that the level still bars would be spent on nothing.
    const int minLevel = DictionaryInfo::minLevelCreateAlliance();
    // The minimum itself is enough: if the rules said 5, level 5 would pass and level 4 would be
    // told the number it needs.
    if (user().level < minLevel) {
        Alerts::tell(StringUtils::format(Texts::notEnoughLevelForCreateAlliance(), minLevel), btnClose());
        return false;
    }
    if (!ensureMoney(DictionaryInfo::priceCreateAlliance())) return false;
    const auto fault = faultOfWords(name, intent);
    // The words come last, so their fault is shown only to a player who has the level and the
    // money. An empty `fault` means that the founding may go on.
    if (fault) Alerts::tell(*fault, btnClose());
    return !fault;
}

void AllianceManager::listenToSettings() {
    listen(Intents::ALLIANCE_UPDATE_DESCRIPTION, [this](const AllianceDescription& intent) {
        // The message is shared with the founding, although only the description is checked here.
        if (WordsAnalyzer::checkString(intent.text)) return Alerts::tell(Texts::nameOrTagNotCorrect(), btnClose());
        request().updateDescription(intent.text);
        AnaliticsManager::alliance("update_description");
    });
    listen(Intents::ALLIANCE_UPDATE_ARMS, [this](const AllianceArms& intent) {
        if (!ensureMoney(DictionaryInfo::priceChangeArms())) return;
        // Encoded into a variable first, so the wait dialog opens only when the picture is ready
        // to send.
        const auto arms = encodeArms(intent.data);
        request().updateArms(arms);
        AnaliticsManager::alliance("update_arms");
    });
    listen(Intents::ALLIANCE_STATUS_CHANGE, [this](const AllianceStatusChange& intent) {
        // Choosing the present status sends nothing and opens no dialog; neither does a player
        // without an alliance.
        if (own() && own()->status != intent.status) request().changeStatus(intent.status);
    });
    listen(Intents::ALLIANCE_RELATION, [this](const AllianceRelationChange& intent) {
        if (!isLeader()) return NewError::add("role != AllianceInfo.ROLE_MAIN");
        request().changeRelation(intent.id, intent.relation);
    });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_UPDATE_DESCRIPTION, Notices::ALLIANCE_SUCCESS_UPDATE_DESCRIPTION);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_UPDATE_ARMS, Notices::ALLIANCE_SUCCESS_UPDATE_ARMS);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_STATUS_CHANGE, Notices::ALLIANCE_SUCCESS_STATUS_CHANGE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_CHANGE_RELATION, Notices::ALLIANCE_SUCCESS_CHANGE_RELATION);
}

void AllianceManager::listenToDirectory() {
    listen(Intents::ALLIANCE_GET_LIST_ALL, &AllianceManager::onListAll);
    listen(Intents::ALLIANCE_FIND_ALLIANCE, [this](const AllianceFind& intent) {
        // A shorter search is ignored without a message. A valid one asks for a single batch of up
        // to 100 results from the start, with no further pages.
        if (text::length(intent.name) < MIN_LENGTH) return;
        request().findAlliance(intent.name, 0, SEARCH_RESULTS);
        AnaliticsManager::alliance("find_alliance_for_name");
    });
    listen(ALLIANCE_PLUGIN_INSERT_LIST_ALLIANCE, [](const AllianceDataPlugin& data) {
        SharedList<AllianceInfo> alliances;
        // Each record becomes a new object, so even the player's own alliance appears in the
        // directory apart from `user().alliance`, and changes to one do not reach the other.
        for (const auto& entry : data.list) alliances.push_back(std::make_shared<AllianceInfo>(*entry));
        dispatch(Notices::ALLIANCE_UPDATE_LIST_ALL, std::move(alliances));
    });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ALLIANCE, Notices::ALLIANCE_SUCCESS_GET_LIST_ALLIANCE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_FIND_ALLIANCE, Notices::ALLIANCE_SUCCESS_FIND_ALLIANCE);

    listen(Intents::ALLIANCE_GET_INFO_ALLIANCE, [this](const ById& intent) {
        request().getInfoAlliance(intent.id);
        AnaliticsManager::alliance("get_info_alliance_member");
    });
    listen(ALLIANCE_PLUGIN_ALLIANCE_INFO, [](const AllianceDataPlugin& data) {
        if (!carries(data.alliance, "aln")) return;
        const auto card = std::make_shared<AllianceInfo>(*data.alliance);
        // The push carries the members beside the alliance record, so they are joined to the card
        // before the dialog receives it.
        card->listMember = data.listMembers;
        PanelManager::open(Panels::INFO_ALLIANCE_DIALOG, {.info = card});
        dispatch(Notices::ALLIANCE_SUCCESS_ALLIANCE_INFO);
    });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_INFO_ALLIANCE, Notices::ALLIANCE_SUCCESS_GET_INFO_ALLIANCE);

    // Asked without a wait dialog, which is why the success below is merely relayed and closes
    // nothing.
    listen(Intents::ALLIANCE_GET_RATING, [this] { server().alliance().getAllianceRating(); });
    listen(ALLIANCE_PLUGIN_ALLIANCE_RATING, [this](int rating) {
        // Writes into the shared record itself. The notice follows even when there is no alliance
        // to hold the rating.
        if (own()) own()->rating = rating;
        dispatch(Notices::ALLIANCE_SUCCESS_ALLIANCE_INFO);
    });
    relay(ALLIANCE_PLUGIN_SUCCESS_GET_ALLIANCE_RATING, Notices::ALLIANCE_SUCCESS_GET_ALLIANCE_RATING);
}

void AllianceManager::onListAll(const AllianceListPage& intent) {
    // The whole list wins over a random pick if both are asked for.
    if (intent.iphone) {
        request().getListAllAlliance(0, WHOLE_LIST);
    } else if (intent.random) {
        // Returns at once, so a random pick is not counted in the analytics as a search.
        return request().getListRandomAlliance(PAGE_SIZE);
    } else {
        // Pages count from 0 and the server is given an offset: page 2 asks for 9 alliances
        // starting at 18.
        request().getListAllAlliance(intent.page * PAGE_SIZE, PAGE_SIZE);
    }
    AnaliticsManager::alliance("find_alliance");
}

} // namespace qm
