/*
 * Connects the game to the social network's page through the shared backend. onCreate copies the
 * session's identity and listens for payments; identify then loads the friends who play, and after
 * them the whole friend list, before it reports the connection. Both lists, and lookups by id, go
 * through walk, which asks for user records one batch at a time and hands them to the caller's
 * function. A start that fails is reported as CONNECTION_FAILED. Stream posts and album uploads
 * are separate objects handed to _posts, which report back through a completion function.
 */
#include "game/services/social/web/odnoklassniki.hpp"

#include "game/core/logger.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr std::string_view FIELDS = "uid,first_name,last_name,name,birthday,age,gender,pic_1,pic_2,pic_3,locale";

// Unlike a check for an object, this lets arrays through, since friends/get and users/getInfo
// answer with arrays.
std::optional<Json> parsed(const OdAnswer& answer) {
    if (!answer) return std::nullopt;
    return Json::tryParse(*answer);
}

/// A list of ids, as texts; none for anything else.
std::optional<std::vector<std::string>> idsOf(const Json& list) {
    if (!list.isArray()) return std::nullopt;
    std::vector<std::string> ids;
    for (const Json& id : list.items()) {
        // One element of another kind rejects the whole list, so a malformed answer is not
        // mistaken for a shorter friend list.
        if (!id.isString() && !id.isNumber()) return std::nullopt;
        ids.push_back(id.toString());
    }
    return ids;
}

} // namespace

bool Odnoklassniki::check() {
    return web::LoaderParameters::ofPage().text("network") == "odnoklassniki";
}

void Odnoklassniki::onCreate() {
    OdnoklassnikiNetwork::onCreate();
    _backend = &OdBackend::global();
    if (!_backend->init()) {
        // The failure is only stored here; identify() reports it. The return leaves the identity
        // fields and the payment listeners unset.
        _failure = web::missingElementMessage("domid");
        Logger::addMsg(_failure);
        return;
    }
    _auth = _backend->authSig();
    _userId = _backend->loggedUserId();
    // A referrer equal to the player's own id is not recorded, so nobody counts as invited by
    // themselves.
    if (_backend->referer() != _userId) _referrerId = _backend->referer();
    _applicationId = _backend->applicationKey();
    _urlParams = _backend->urlParams();
    _multilanguage = _backend->multilanguage();

    // Payment results come as backend events and not as an answer to showPaymentBox, so the
    // listeners are set once, at the start.
    _backend->events().listen(scope(), OdEvent::INCOMING_PAYMENT,
                              [this] { events().dispatch(SocialEvent::INCOMING_PAYMENT, {.message = "ok"}); });
    _backend->events().listen(scope(), OdEvent::PAYMENT_FAIL, [](const OdDialogResult& result) {
        BankAnalyticEvent::sendTransactionEvent(result.result);
    });
}

void Odnoklassniki::failStart(std::string_view step) {
    events().dispatch(SocialEvent::CONNECTION_FAILED,
                      {.message = fmt::format("The network's answer to {} cannot be read", step)});
}

void Odnoklassniki::identify() {
    // A failed onCreate ends here, before any request is made with a backend that was not
    // initialised.
    if (!_failure.empty()) return events().dispatch(SocialEvent::CONNECTION_FAILED, {.message = _failure});
    _backend->exec("friends/getAppUsers", Json::object(), [self = weak(this)](const OdAnswer& answer) {
        if (auto* network = self.get()) network->onAppUsers(answer);
    });
}

// Gives null for a record that is not an object; callers skip it and keep the rest of the batch.
std::shared_ptr<const SocialProfile> Odnoklassniki::profileOf(const Json& record) const {
    if (!record.isObject()) return nullptr;
    std::string lines = "profile:";
    for (const auto& [name, value] : record.members()) lines += "\n" + name + " => " + value.toString();
    Logger::addMsg(lines);
    return std::make_shared<SocialProfile>(web::readProfile(record, web::profileRows("od")));
}

void Odnoklassniki::onAppUsers(const OdAnswer& answer) {
    const auto body = parsed(answer);
    const auto uids = body ? idsOf((*body)["uids"]) : std::nullopt;
    if (!uids) return failStart("friends/getAppUsers");
    auto players = std::make_shared<Walk>();
    // The player's own id goes first, so the same requests bring their profile too. With 250
    // friends in the game the walk has 251 ids, asked for as 100, 100 and 51.
    players->ids.push_back(_userId);
    players->ids.insert(players->ids.end(), uids->begin(), uids->end());
    // Emptied before the walk, because the batches append and a second run would otherwise double
    // the list.
    _applicationFriends.clear();
    walk(
        players,
        [this](const Json& records) {
            for (const Json& record : records.items()) {
                const auto profile = profileOf(record);
                if (!profile) continue;
                // The id tells the player's own record from a friend's, whatever order the records
                // come in. The cast to void gives both branches of the conditional the same type.
                profile->id == _userId ? void(_user = profile) : _applicationFriends.push_back(profile);
            }
        },
        [this] {
            // The full friend list is requested only after the last batch of players, so onFriends
            // runs with _user and _applicationFriends already gathered.
            _backend->exec("friends/get", Json::object(), [self = weak(this)](const OdAnswer& friends) {
                if (auto* network = self.get()) network->onFriends(friends);
            });
        },
        [this] { failStart("users/getInfo"); });
}

// Last step of the start: here the answer itself is the array of ids, not a member of an object.
// The connection is reported once the walk over them ends.
void Odnoklassniki::onFriends(const OdAnswer& answer) {
    const auto body = parsed(answer);
    const auto ids = body ? idsOf(*body) : std::nullopt;
    if (!ids) return failStart("friends/get");
    _friends.clear();
    auto friends = std::make_shared<Walk>();
    friends->ids = *ids;
    walk(
        friends,
        [this](const Json& records) {
            for (const Json& record : records.items()) {
                if (auto profile = profileOf(record)) _friends.push_back(std::move(profile));
            }
        },
        [this] { connectionComplete(CONNECT); }, [this] { failStart("users/getInfo"); });
}

// Sends one request and calls itself from the answer, so batches run one after another and records
// arrive in that order. The position lives in the shared Walk, which the pending callback keeps
// alive. For 250 ids next goes 0, 100, 200, 250, and the fourth call runs then().
void Odnoklassniki::walk(std::shared_ptr<Walk> walk, Records records, std::function<void()> then,
                         std::function<void()> failed) {
    // An empty list ends here at once, without a request.
    if (walk->next >= walk->ids.size()) return then();
    const auto end = std::min(walk->ids.size(), walk->next + BATCH);
    const std::vector<std::string> batch(walk->ids.begin() + static_cast<std::ptrdiff_t>(walk->next),
                                         walk->ids.begin() + static_cast<std::ptrdiff_t>(end));
    walk->next = end;
    _backend->exec("users/getInfo", Json::object({{"uids", text::join(batch, ",")}, {"fields", FIELDS}}),
                   [self = weak(this), walk, records, then, failed](const OdAnswer& answer) {
                       auto* network = self.get();
                       // When the network object is gone the walk just stops: neither then nor
                       // failed is called, as both may use it.
                       if (!network) return;
                       const auto body = parsed(answer);
                       // Stops the walk at the first unreadable batch. Records of earlier batches
                       // have already been handed over and stay with the caller.
                       if (!body || !body->isArray()) return failed();
                       records(*body);
                       network->walk(walk, records, then, failed);
                   });
}

void Odnoklassniki::getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) {
    if (!_backend->initialized()) return;
    auto lookup = std::make_shared<Walk>();
    lookup->ids = ids;
    // Each lookup gathers its own profiles and answers its own caller.
    const auto answer = [lookup, callback] { callback.finish(lookup->profiles); };
    // Success and failure share one ending, so a failed batch still answers with what was
    // gathered: if the second of three batches fails, the caller gets the profiles of the first.
    walk(
        lookup,
        [this, lookup](const Json& records) {
            for (const Json& record : records.items()) {
                if (auto profile = profileOf(record)) lookup->profiles.push_back(std::move(profile));
            }
        },
        answer, answer);
}

void Odnoklassniki::showInviteBox() {
    if (_backend->initialized()) _backend->showInvite("", "");
}

void Odnoklassniki::showRequestBox(const std::string& uid, const std::string& message) {
    _backend->showNotification(message, "", uid);
}

void Odnoklassniki::showPaymentBox(const std::string& id, const std::string& name, const std::string& description,
                                   int price) {
    // The doubled braces are fmt's escapes for single ones. An id of abc and a position of 2 give
    // {'iti':'abc', 'opn':2}.
    const std::string attributes = fmt::format("{{'iti':'{}', 'opn':{}}}", BankAnalyticEvent::internalTransactionId(),
                                               BankAnalyticEvent::getLastSelectedPosition());
    _backend->showPayment(name, description, id, price, Json(), attributes, "ok", "true", Json());
}

void Odnoklassniki::publish(const std::string& message, const std::string& imageUrl, const std::string& confirmation,
                            Callback<> callback) {
    // The post's backend callbacks hold it only weakly and cannot keep it alive while the dialog
    // is open, so it is handed to _posts together with its first step.
    const auto post = make<OdNewsPost>(message, imageUrl, confirmation);
    _posts.start(
        scope(), post,
        [callback](bool done) {
            // The caller hears only of a completed post; a refusal or a failure does not finish
            // the callback.
            if (done) callback.finish();
        },
        [post] { post->publish(); });
}

void Odnoklassniki::publish2album(const std::string& albumName, std::shared_ptr<const Bitmap> image) {
    const auto upload = make<OdAlbumPostUpload>(albumName, std::move(image), _userId);
    _posts.start(
        scope(), upload,
        [this](bool done) {
            if (done) Logger::addMsg("completePublishToAlbumHandler");
            // Unlike publish, both outcomes are announced, as events without a message, so
            // listeners learn that the upload failed but not at which step.
            events().dispatch(done ? SocialEvent::PUBLISH_TO_ALBUM : SocialEvent::PUBLISH_FAIL, {});
        },
        [upload] { upload->publish(); });
}

} // namespace qm
