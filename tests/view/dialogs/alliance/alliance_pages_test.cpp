/*
 * Exercises the alliance list, the relation dialog, the request page and the letter forms against
 * a player record that the tests fill in. A page opens in its host and sends user actions, which
 * listeners collect; the test then plays the manager by dispatching the answer and settling before
 * it looks at the tiles. Some events carry their data, while others only announce that
 * `user().alliance` has changed, so there the record must be written before the dispatch. Rules
 * that need no stage are tested as plain static functions.
 */
#include "alliance_page_test.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/game_settings.hpp"
#include "game/language/tab_alliance_join.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/dialogs/alliance/alliance_message_form.hpp"
#include "view/dialogs/alliance/alliance_request_tab.hpp"
#include "view/dialogs/alliance/alliance_tab.hpp"
#include "view/dialogs/alliance/status_context.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::AllianceInfo;
using model::AllianceRequest;

// The player's own id. Passing it to `join` as the leader makes the player lead the alliance; the
// default leader there is somebody else.
constexpr int ME = 7;

std::shared_ptr<UserDataObject> person(int id, std::string first, std::string last, int level = 20) {
    auto user = std::make_shared<UserDataObject>();
    user->id = id;
    user->firstName = std::move(first);
    user->lastName = std::move(last);
    user->userLevel = level;
    return user;
}

// Derives the remaining fields from the id, so that tests can predict them: alliance 5 has place 5
// and a leader with id 105 named "Lord Of5".
std::shared_ptr<AllianceInfo> alliance(int id, std::string name, std::string tag, int members = 10) {
    AllianceDataObject data;
    data.id = id;
    data.name = std::move(name);
    data.tag = std::move(tag);
    data.member = members;
    data.place = id;
    data.status = AllianceInfo::STATUS_OPEN;
    data.leader = person(100 + id, "Lord", "Of" + std::to_string(id));
    return std::make_shared<AllianceInfo>(data);
}

class AlliancePages : public AlliancePageTest {
protected:
    // The player's id and level are set before a page opens. No alliance is given here; tests that
    // need one call `join`.
    AlliancePages() {
        user().profile.id = ME;
        user().level = 30;
    }

    /// Makes the player a member of rank `role` of alliance 1, led by `leader`.
    void join(int role, int leader = 300) {
        AllianceDataObject data;
        data.id = 1;
        data.name = "Moorwardens";
        data.tag = "MOOR";
        data.status = AllianceInfo::STATUS_OPEN;
        data.role = role;
        data.leader = person(leader, "Chief", "One");
        // Alliance 2 is a friend and alliance 3 an enemy. Any other id has no entry and counts as
        // neutral, so tests choose the listed ids by the relation they want to see.
        data.relation = {{.id = 2, .relation = 1}, {.id = 3, .relation = 2}};
        user().alliance = AllianceInfo::createOwn(data);
    }

    template <class Payload>
    std::vector<Payload> record(const Event<UserActionStream::Bus, Payload>& event) {
        auto seen = std::make_shared<std::vector<Payload>>();
        listen(_scope, event, [seen](const Payload& payload) { seen->push_back(payload); });
        _recorded.push_back(seen);
        return {};
    }

    Scope _scope;
    std::vector<std::shared_ptr<void>> _recorded;
};

// The alliance list

TEST(AllianceTabTileRules, ShowsARelationOnlyToAnotherAllianceOfAPlayerInOne) {
    AllianceDataObject data;
    data.id = 1;
    data.relation = {{.id = 2, .relation = 1}, {.id = 3, .relation = 2}};
    const auto own = AllianceInfo::createOwn(data);
    // A null `own` stands for a player without an alliance, and an empty `shown` for a tile that
    // displays no relation at all, which is different from showing neutral.
    struct Case {
        int listed;
        const AllianceInfo* own;
        std::optional<int> shown;
    };
    // Alliance 4 has no entry and so reads as neutral. The player's own alliance, 1, shows
    // nothing, and neither does alliance 2 once the player is in none.
    const Case cases[] = {
        {2, own.get(), AllianceTabTile::FRIEND},
        {3, own.get(), AllianceTabTile::ENEMY},
        {4, own.get(), AllianceTabTile::NEUTRAL},
        {1, own.get(), std::nullopt},
        {2, nullptr, std::nullopt},
    };
    for (const auto& [listed, mine, shown] : cases)
        EXPECT_EQ(AllianceTabTile::relationShown(*alliance(listed, "A", "AAA"), mine), shown) << listed;
}

TEST_F(AlliancePages, AListThatComesBeforeTheViewIsBuiltIsShownOnceItIs) {
    std::vector<AllianceListPage> asked;
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_ALL,
           [&](const AllianceListPage& page) { asked.push_back(page); });
    auto ui = make<AllianceTabUI>(720, 800);
    // The list is handed over before the view joins the stage, when it has no tiles to put it in
    // yet. It has to be kept until the view is built, or the page would stay empty until the next
    // answer.
    ui->updateAlliancesList({alliance(2, "Ravens", "RVN"), alliance(3, "Oaks", "OAK")});
    stage().addChild(ui);
    settle();
    ASSERT_TRUE(ui->list());
    EXPECT_EQ(ui->list()->length(), 2);
    EXPECT_FALSE(ui->plug());
}

TEST_F(AlliancePages, TheListPageAsksOnceAndShowsEachAnswerWholeWithThePlugForAnEmptyOne) {
    int asked = 0;
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_ALL, [&](const AllianceListPage& page) {
        EXPECT_TRUE(page.iphone);
        ++asked;
    });
    auto* tab = page<AllianceTab>();
    ASSERT_TRUE(tab);
    // Opening the page sends the one request; the answers dispatched below must not trigger
    // further ones, which the listener would count but this line, run earlier, would not see.
    EXPECT_EQ(asked, 1);
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL, {alliance(2, "Ravens", "RVN"), alliance(3, "Oaks", "OAK")});
    settle();
    EXPECT_EQ(tab->view()->list()->length(), 2);
    EXPECT_TRUE(shows("[RVN]"));
    // An empty answer is a valid one: it brings up the plug with the reason that nothing was
    // found, and the next filled answer takes the plug away again.
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL, {});
    settle();
    ASSERT_TRUE(tab->view()->plug());
    EXPECT_EQ(tab->view()->plugReason(), AllianceTabUI::PROBLEM_NO_FIND);
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL, {alliance(4, "Stags", "STG")});
    settle();
    EXPECT_FALSE(tab->view()->plug());
    saveScreenshot("alliance_list");
}

TEST_F(AlliancePages, ASearchOfTwoCharactersShowsThePlugAndAsksNothingWhileThreeOrNoneAsk) {
    std::vector<std::string> found;
    int whole = 0;
    listen(_scope, UserActionStream::ALLIANCE_FIND_ALLIANCE,
           [&](const AllianceFind& find) { found.push_back(find.name); });
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_ALL, [&](const AllianceListPage&) { ++whole; });
    auto* tab = page<AllianceTab>();
    ASSERT_TRUE(tab);
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL, {alliance(2, "Ravens", "RVN")});
    settle();
    auto& field = *tab->view()->searchField();
    struct Case {
        std::string typed;
        bool plug;
    };
    // The third case is written in Cyrillic: two characters but four bytes in UTF-8, so it gets
    // the plug only if the length is counted in characters. An empty field and one that holds its
    // placeholder both ask for the whole list and show no plug.
    for (const auto& [typed, plug] : {Case{"Ra", true}, Case{"Rav", false}, Case{"Ра", true}, Case{"", false},
                                      Case{Language::tabAllianceList::textEnterName(), false}}) {
        field.setText(typed);
        tap(tab->view()->searchButton());
        EXPECT_EQ(tab->view()->plugReason() == AllianceTabUI::PROBLEM_NO_SUMBOLS, plug) << typed;
        EXPECT_EQ(tab->view()->list()->visible(), !plug) << typed;
    }
    // The two-letter searches reach the manager, which asks the server for nothing shorter than three.
    EXPECT_THAT(found, ElementsAre("Ra", "Rav", "Ра"));
    // One request from opening the page and two from the searches without a name, the empty field
    // and the placeholder.
    EXPECT_EQ(whole, 1 + 2);
}

TEST_F(AlliancePages, JoinIsOffFullAlliancesAndForAMemberAndTheRelationOpensOnlyForTheLeader) {
    // Without an alliance of their own the player may apply, so the button's state depends only on
    // how full the listed alliance is. It also keeps the relation icon hidden.
    user().alliance.reset();
    auto* tab = page<AllianceTab>();
    ASSERT_TRUE(tab);
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL,
             {alliance(2, "Ravens", "RVN"), alliance(3, "Oaks", "OAK", DictionaryInfo::maxMembersAliance())});
    settle();
    // Collects the tiles anew on each call, since the list owns them and the pointers are only
    // good while it keeps its renderers. The cast relies on the list being built of
    // `ItemListRenderer<AllianceTabTile>`.
    const auto tiles = [&] {
        std::vector<AllianceTabTile*> shown;
        for (const auto& row : tab->view()->list()->renderers())
            shown.push_back(static_cast<ItemListRenderer<AllianceTabTile>&>(*row).tile());
        return shown;
    };
    ASSERT_EQ(tiles().size(), 2u);
    EXPECT_TRUE(tiles()[0]->joinButton()->isEnabled());
    EXPECT_FALSE(tiles()[1]->joinButton()->isEnabled());
    EXPECT_FALSE(tiles()[0]->relationIcon()->visible());

    std::vector<std::shared_ptr<AllianceInfo>> applied;
    listen(_scope, UserActionStream::ALLIANCE_SEND_REQUEST,
           [&](const AllianceApply& apply) { applied.push_back(apply.info); });
    tap(tiles()[0]->joinButton());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0]->id, 2);
}

TEST_F(AlliancePages, ALeaderOpensTheRelationDialogFromAnIconAndItOffersTheOtherTwo) {
    join(AllianceInfo::ROLE_MAIN, ME);
    // The dialog is opened by the page under test and not by `open`, so its class has to be
    // registered under the key before the icon is tapped.
    registerPanel<StatusContext>(Panels::STATUS_CONTEXT_DIALOG);
    auto* tab = page<AllianceTab>();
    ASSERT_TRUE(tab);
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL,
             {alliance(2, "Ravens", "RVN"), alliance(1, "Moorwardens", "MOOR")});
    settle();
    // Renderers follow the order of the dispatched list: alliance 2 comes first and the player's
    // own second.
    auto* first = static_cast<ItemListRenderer<AllianceTabTile>&>(*tab->view()->list()->renderers()[0]).tile();
    auto* own = static_cast<ItemListRenderer<AllianceTabTile>&>(*tab->view()->list()->renderers()[1]).tile();
    EXPECT_FALSE(own->relationIcon()->visible());
    ASSERT_TRUE(first->relationIcon()->visible());
    tap(first->relationIcon());
    settle();
    auto* dialog = findPanel<StatusContext>(Panels::STATUS_CONTEXT_DIALOG);
    ASSERT_TRUE(dialog);
    // Alliance 2 is a friend through `join`, so the dialog leaves that out and offers neutral and
    // enemy.
    ASSERT_EQ(dialog->choiceViews().size(), 2u);
    EXPECT_EQ(dialog->choiceViews()[0].first, StatusContext::NEUTRAL);
    EXPECT_EQ(dialog->choiceViews()[1].first, StatusContext::ENEMY);
    saveScreenshot("alliance_relation");

    std::vector<AllianceRelationChange> changed;
    listen(_scope, UserActionStream::ALLIANCE_RELATION, [&](const AllianceRelationChange& c) { changed.push_back(c); });
    // Choosing sends the new relation together with the id of the listed alliance, not the
    // player's own, and closes the dialog without waiting for an answer.
    tap(dialog->choiceViews()[1].second);
    settle();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].id, 2);
    EXPECT_EQ(changed[0].relation, StatusContext::ENEMY);
    EXPECT_FALSE(findPanel<StatusContext>(Panels::STATUS_CONTEXT_DIALOG));
}

// The argument is the relation in force, which is left out; the other two stay in ascending order,
// so 1 gives 0 and 2.
TEST(StatusContextChoices, EachRelationOffersTheOtherTwoInOrder) {
    EXPECT_THAT(StatusContext::choices(0), ElementsAre(1, 2));
    EXPECT_THAT(StatusContext::choices(1), ElementsAre(0, 2));
    EXPECT_THAT(StatusContext::choices(2), ElementsAre(0, 1));
}

TEST_F(AlliancePages, TheRelationDialogClosesWhenTheAllianceGoes) {
    join(AllianceInfo::ROLE_MAIN, ME);
    const auto dialog = open<StatusContext>(Panels::STATUS_CONTEXT_DIALOG, {.info = alliance(2, "Ravens", "RVN")});
    ASSERT_TRUE(dialog);
    // The record is cleared before the event, so the dialog has to close without reading an
    // alliance that is no longer there.
    user().alliance.reset();
    dispatch(ManagerStream::ALLIANCE_REMOVED);
    settle();
    EXPECT_FALSE(findPanel<StatusContext>(Panels::STATUS_CONTEXT_DIALOG));
}

// The requests

TEST(AllianceRequestOrder, NewestKeyFirstByNumberKeepingTheOrderOfEqualKeys) {
    const auto request = [](std::string key, std::string text) {
        return std::make_shared<AllianceRequest>(AllianceRequest{std::move(key), nullptr, std::move(text)});
    };
    // Keys are texts but are compared as numbers: 11, 10, 9, where an order by letters would put
    // "9" before "11". The two nines keep the order they came in, "a" before "c", and the key that
    // is no number goes last. The indices are given after sorting and start at 1, so "e" becomes
    // "e1".
    const auto items = AllianceRequestTab::itemsOf(
        0, {request("9", "a"), request("10", "b"), request("9", "c"), request("x", "d"), request("11", "e")});
    std::vector<std::string> order;
    for (const auto& item : items) order.push_back(item.request->text + std::to_string(item.index));
    EXPECT_THAT(order, ElementsAre("e1", "b2", "a3", "c4", "d5"));
}

// Only the exact text "1" selects the second category. A missing setting, a number out of range
// and a text that is no number fall back to 0 and raise no error.
TEST(AllianceRequestCategory, AnythingStoredButOneIsTheFirstCategory) {
    for (const auto& [stored, category] : std::vector<std::pair<std::optional<std::string>, int>>{
             {std::nullopt, 0}, {"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"junk", 0}})
        EXPECT_EQ(AllianceRequestTab::categoryOf(stored), category) << stored.value_or("none");
}

class AllianceRequests : public AlliancePages {
protected:
    // Builds an application with a sender who has a place on the map. The coordinates are written
    // through `location`, so this relies on a new user object bringing one along.
    static std::shared_ptr<AllianceRequest> request(std::string key, int userId, std::string first) {
        auto user = person(userId, first, "Moss");
        user->location->x = 40;
        user->location->y = 50;
        const std::string text = "Let me in, I am " + first + " of the moor.";
        return std::make_shared<AllianceRequest>(AllianceRequest{std::move(key), user, text});
    }

    std::vector<AllianceRequestTile*> tiles(AllianceRequestTab& tab) {
        std::vector<AllianceRequestTile*> shown;
        for (const auto& row : tab.list()->renderers())
            shown.push_back(static_cast<ItemListRenderer<AllianceRequestTile>&>(*row).tile());
        // Renderers need not be stored in the order they are shown, so they are sorted by the
        // item's index; `shown[0]` is then the topmost request.
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->item().index < b->item().index; });
        return shown;
    }
};

TEST_F(AllianceRequests, AnOddStoredCategoryOpensTheApplicationsAndAsksForThemOnce) {
    join(AllianceInfo::ROLE_DEPUTY);
    // Stored before the page opens, because the page picks its first category from this setting.
    // "7" names no category and so leads to the received applications.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_REQUEST, "7");
    int received = 0;
    int sent = 0;
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_RECIEVED_REQUEST, [&] { ++received; });
    listen(_scope, UserActionStream::ALLIANCE_GET_LIST_SEND_REQUEST, [&] { ++sent; });
    auto* tab = page<AllianceRequestTab>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->category(), AllianceRequestTab::RECEIVED);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(tab->plugShown());

    // This event carries no data: the tab reads the requests from the alliance record, which must
    // be filled first. Key 8 is newer than key 5, so Bo stands above Ann.
    user().alliance->listRequestRecieved = SharedList<AllianceRequest>{request("5", 11, "Ann"), request("8", 12, "Bo")};
    dispatch(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_ADD);
    settle();
    EXPECT_FALSE(tab->plugShown());
    auto shown = tiles(*tab);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->nameLabel()->text(), "Bo Moss");
    for (auto* tile : shown) {
        EXPECT_TRUE(tile->acceptButton()->visible());
        EXPECT_TRUE(tile->declineButton()->visible());
        EXPECT_FALSE(tile->cancelButton()->visible());
    }
    saveScreenshot("alliance_requests");

    // The first visit to a category asks for its list, and the choice is written back to the
    // settings as "1", replacing the odd value.
    tab->switchCategory(AllianceRequestTab::SENT);
    settle();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::SHARED_ALLIANCE_REQUEST), "1");
    user().alliance->listRequestSend = SharedList<AllianceRequest>{request("3", 13, "Cy")};
    dispatch(ManagerStream::ALLIANCE_LIST_SEND_REQUEST_ADD);
    settle();
    shown = tiles(*tab);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->acceptButton()->visible());
    EXPECT_TRUE(shown[0]->cancelButton()->visible());

    // An application that comes while the invitations show waits for its category.
    const auto late = request("9", 14, "Di");
    // The late application goes both into the record and into the event. The invitations on
    // display stay as they are, and the record supplies it once its category is shown.
    user().alliance->listRequestRecieved.push_back(late);
    dispatch(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_INSERT, SharedList<AllianceRequest>{late});
    settle();
    EXPECT_EQ(tiles(*tab).size(), 1u);
    tab->switchCategory(AllianceRequestTab::RECEIVED);
    settle();
    // Still one: a category already fetched is not asked for again on return, so what arrived in
    // between has to come from the record.
    EXPECT_EQ(received, 1);
    shown = tiles(*tab);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->nameLabel()->text(), "Di Moss");
}

TEST_F(AllianceRequests, InsertsGoOnTopAndRemovalsRenumberTheRest) {
    join(AllianceInfo::ROLE_MAIN, ME);
    // Filled before the page opens and with no event sent, so these two are shown straight from
    // the record.
    user().alliance->listRequestRecieved = SharedList<AllianceRequest>{request("5", 11, "Ann"), request("8", 12, "Bo")};
    auto* tab = page<AllianceRequestTab>();
    ASSERT_TRUE(tab);
    // An inserted request goes on top whatever its key: "2" is lower than "8" and "5" and would
    // come last if the list were sorted again. It is only in the event here, not in the record.
    dispatch(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_INSERT, SharedList<AllianceRequest>{request("2", 15, "Ed")});
    settle();
    auto shown = tiles(*tab);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->nameLabel()->text(), "Ed Moss");
    // The event carries a newly made request, so the one to remove is found by its content and not
    // by its address. With Bo gone, Ann moves from index 3 to 2, and Ed keeps 1.
    dispatch(ManagerStream::ALLIANCE_LIST_RECIEVED_REQUEST_REMOVE, SharedList<AllianceRequest>{request("8", 12, "Bo")});
    settle();
    shown = tiles(*tab);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->nameLabel()->text(), "Ann Moss");
    EXPECT_EQ(shown[1]->item().index, 2);
}

TEST_F(AllianceRequests, TheBandShowsTheStatusFromTheRecordAndAsksForTheOther) {
    join(AllianceInfo::ROLE_MAIN, ME);
    std::vector<int> asked;
    listen(_scope, UserActionStream::ALLIANCE_STATUS_CHANGE,
           [&](const AllianceStatusChange& c) { asked.push_back(c.status); });
    auto* tab = page<AllianceRequestTab>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->bandLabel()->text(), Language::tabAllianceRecruitWall::captionOpen());
    tap(tab->bandButton());
    // The tap asks for the status other than the one in the record: 2 while it is open, and 1
    // after it has become `STATUS_FREE`.
    EXPECT_THAT(asked, ElementsAre(2));
    // Nothing changes on the tap itself.
    EXPECT_EQ(tab->bandLabel()->text(), Language::tabAllianceRecruitWall::captionOpen());
    // The band changes only after the record holds the new status and the update event is sent;
    // the event itself does not say what has changed.
    user().alliance->status = AllianceInfo::STATUS_FREE;
    dispatch(ManagerStream::ALLIANCE_UPDATE);
    settle();
    EXPECT_EQ(tab->bandLabel()->text(), Language::tabAllianceRecruitWall::captionClose());
    tap(tab->bandButton());
    EXPECT_THAT(asked, ElementsAre(2, 1));
}

TEST_F(AllianceRequests, AcceptAsksAtOnceAndDeclineOpensTheFormThatSendsItsLetter) {
    join(AllianceInfo::ROLE_DEPUTY);
    user().alliance->listRequestRecieved = SharedList<AllianceRequest>{request("5", 11, "Ann")};
    // The decline form is opened by the tile's button, so it must be registered before the tap.
    registerPanel<DeclineAllianceDialog>(Panels::DECLINE_ALLIANCE_DIALOG);
    std::vector<std::string> accepted;
    std::vector<AllianceDecline> declined;
    listen(_scope, UserActionStream::ALLIANCE_REQUEST_RECIEVED_APPLY,
           [&](const ByKey& k) { accepted.push_back(k.key); });
    listen(_scope, UserActionStream::ALLIANCE_REQUEST_RECIEVED_CANCEL,
           [&](const AllianceDecline& d) { declined.push_back(d); });
    auto* tab = page<AllianceRequestTab>();
    ASSERT_TRUE(tab);
    auto shown = tiles(*tab);
    ASSERT_EQ(shown.size(), 1u);
    // Accepting sends the request's key within the tap, with no form in between. Nobody answers
    // here, so the tile stays and its decline button can be tapped next.
    tap(shown[0]->acceptButton());
    EXPECT_THAT(accepted, ElementsAre("5"));
    tap(shown[0]->declineButton());
    settle();
    auto* form = findPanel<DeclineAllianceDialog>(Panels::DECLINE_ALLIANCE_DIALOG);
    ASSERT_TRUE(form && form->form());
    EXPECT_EQ(form->form()->nameLabel()->text(), "Ann Moss");
    // The decline form has no text field: the player cannot edit the letter, and its text is made
    // up when it is sent.
    EXPECT_FALSE(form->form()->field());
    saveScreenshot("alliance_decline_form");
    tap(form->form()->sendButton());
    settle();
    ASSERT_EQ(declined.size(), 1u);
    EXPECT_EQ(declined[0].key, "5");
    // The letter of a decline, with the alliance's name in it.
    EXPECT_THAT(declined[0].text, HasSubstr("Moorwardens"));
    EXPECT_FALSE(findPanel<DeclineAllianceDialog>(Panels::DECLINE_ALLIANCE_DIALOG));
}

// The forms

TEST_F(AlliancePages, TheInvitationTakesOnlyItsCharactersAndSendsWhatTheFieldHoldsEvenEmpty) {
    join(AllianceInfo::ROLE_MAIN, ME);
    std::vector<AllianceInvite> sent;
    listen(_scope, UserActionStream::ALLIANCE_LEADER_SEND_REQUEST, [&](const AllianceInvite& i) { sent.push_back(i); });
    auto dialog = open<InviteAllianceDialog>(Panels::INVITE_ALLIANCE_DIALOG, {.user = person(44, "Ann", "Lee")});
    ASSERT_TRUE(dialog && dialog->form());
    settle();
    saveScreenshot("alliance_invite_form");
    auto& field = *dialog->form()->field();
    // Cleared first, so that the comparison sees only what is typed next.
    field.setText({});
    tap(&field);
    // Letters of the offered languages, the underscore, the caret and square brackets stay, while
    // full stops, commas, exclamation marks and guillemets are dropped. The set differs from that
    // of the founding's description, which accepts an exclamation mark.
    type("Hi_^ there. Ёё, Юю [ok] Grüße, Straße! Çà été «où»");
    EXPECT_EQ(field.text(), "Hi_^ there Ёё Юю [ok] Grüße Straße Çà été où");
    // An empty letter does not hold the invitation back: it goes out with an empty text to the
    // user the dialog was opened for, and the form closes.
    field.setText({});
    tap(dialog->form()->sendButton());
    settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userId, 44);
    EXPECT_EQ(sent[0].text, "");
    EXPECT_FALSE(findPanel<InviteAllianceDialog>(Panels::INVITE_ALLIANCE_DIALOG));
}

TEST_F(AlliancePages, TheJoinRequestSendsTheFixedTextThroughItsCallback) {
    std::vector<std::pair<int, std::string>> sent;
    // This form reports through the callback in its data and not through a user action. The id
    // passed on is the alliance's, 5, although the name on the form is that of its leader.
    RequestAllianceDialogData data{.info = alliance(5, "Ravens", "RVN"),
                                   .callback = [&](int id, const std::string& text) { sent.emplace_back(id, text); }};
    auto dialog = open<RequirestAllianceDialog>(Panels::REQUIREST_ALLIANCE_DIALOG, data);
    ASSERT_TRUE(dialog && dialog->form());
    settle();
    EXPECT_EQ(dialog->form()->nameLabel()->text(), "Lord Of5");
    saveScreenshot("alliance_join_form");
    tap(dialog->form()->sendButton());
    settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 5);
    EXPECT_EQ(sent[0].second, Language::tabAllianceJoin::defaultText());
}

TEST_F(AlliancePages, ATapBesideTheFormOrOnItsCloseButtonClosesItAndSendsNothing) {
    std::vector<int> sent;
    // Opens the same form afresh for both ways of closing it. The callbacks share one vector, so
    // the check at the end covers both rounds.
    const auto opened = [&] {
        RequestAllianceDialogData data{.info = alliance(5, "Ravens", "RVN"),
                                       .callback = [&](int id, const std::string&) { sent.push_back(id); }};
        auto dialog = open<RequirestAllianceDialog>(Panels::REQUIREST_ALLIANCE_DIALOG, data);
        settle();
        return dialog;
    };
    auto dialog = opened();
    ASSERT_TRUE(dialog && dialog->template_());
    // A point near the corner of the stage, which lies outside the form.
    tap(Point{8, 8});
    settle();
    EXPECT_FALSE(findPanel<RequirestAllianceDialog>(Panels::REQUIREST_ALLIANCE_DIALOG)) << "beside it";
    dialog = opened();
    ASSERT_TRUE(dialog && dialog->template_());
    tap(dialog->template_()->close());
    settle();
    EXPECT_FALSE(findPanel<RequirestAllianceDialog>(Panels::REQUIREST_ALLIANCE_DIALOG)) << "its close button";
    EXPECT_TRUE(sent.empty());
}

TEST_F(AlliancePages, AFormClosedBeforeItsLayoutWasBuiltClosesQuietly) {
    registerPanel<InviteAllianceDialog>(Panels::INVITE_ALLIANCE_DIALOG);
    // Opening and closing follow each other with no `settle` between them, so the close arrives
    // before the form has its layout. Closing must cope with parts that do not exist yet, and the
    // settling afterwards must not bring the form back.
    PanelManager::open(Panels::INVITE_ALLIANCE_DIALOG, {.user = person(44, "Ann", "Lee")});
    PanelManager::close(Panels::INVITE_ALLIANCE_DIALOG);
    settle();
    EXPECT_FALSE(findPanel<InviteAllianceDialog>(Panels::INVITE_ALLIANCE_DIALOG));
}

} // namespace
} // namespace qm::test
