/*
 * Sends the game's posts and screenshots to the player's network. `publish` picks the network's
 * own call, and on Facebook goes through `publishOnFacebook`, whose answer may return to
 * `onFacebookAnswer`. Uploads are counted by `addToAlbum` and settled by `endUpload`, which the
 * network's success and failure events call. The handlers run only while `_api` is set.
 */
#include "game/core/app_settings.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/protocol/records/popup.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/social/social_manager.hpp"
#include "platform/base/numbers.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr int SCREENSHOT_SAVED_POPUP = 102;

void logMembers(const Json& object) {
    for (const auto& [key, value] : object.members()) {
        // Nested objects are flattened and the outer key is lost: {"a": {"b": 1}} logs "b -> 1".
        value.isObject() ? logMembers(value) : Logger::addMsg(key + " -> " + value.toString());
    }
}

} // namespace

void SocialManager::publish(const PublishMessage& post) {
    // The other networks show a box on the page, which the full screen would hide.
    if (!_api->facebook() && !_api->local()) leaveFullScreen();

    if (auto* vkontakte = _api->vkontakte()) {
        // Only VKontakte gets the application's address added to the text.
        const std::string message = post.message + " " + AppSettings::file().vkontakteApplicationUrl;
        vkontakte->publishFromUrl(post.url, message, post.userId, {scope(), post.callback});
    } else if (auto* odnoklassniki = _api->odnoklassniki()) {
        odnoklassniki->publish(post.message, post.url, "Хотите поделиться с друзьями?", {scope(), post.callback});
    } else if (auto* mailru = _api->mailru()) {
        mailru->publish(Language::common::gameName(), post.message, post.url, "", {scope(), post.callback});
    } else if (_api->facebook()) {
        publishOnFacebook(post);
    }
}

void SocialManager::publishOnFacebook(const PublishMessage& post) {
    Logger::addMsg("fb publish");
    // A post without Facebook data is dropped here, and its callback does not run.
    if (!post.fb) return;
    const auto& [action, object, story, explicitly] = *post.fb;
    _facebookCallback = post.callback;
    Logger::addMsg(fmt::format("action: {}, object: {}, story: {}", action, object, story));

    FacebookNetwork& facebook = *_api->facebook();
    if (action == PublishConstants::FB_ACTION_SEIZE) {
        // The properties go in as a string that itself holds JSON, hence the `dump`. Object
        // "throne" gives {"throne": story} in text form.
        const std::string properties = Json::object({{object, story}}).dump();
        facebook.share_open_graph(Json::object({{"action_type", action}, {"action_properties", properties}}),
                                  {scope(), post.callback});
    } else {
        // This path goes through `onFacebookAnswer`, which runs the stored callback only when the
        // answer has a positive id.
        facebook.og(action, object, story, {scope(), bound(&SocialManager::onFacebookAnswer)}, explicitly);
    }
}

void SocialManager::onFacebookAnswer(const Json& answer) {
    Logger::addMsg(_facebookCallback ? "is callback" : "no callback");
    // The member is emptied before the call, so the callback runs once and may itself publish
    // again without its new callback being wiped.
    if (answer["id"].toNumber() > 0 && _facebookCallback) std::exchange(_facebookCallback, nullptr)();
    Logger::addMsg("response: ");
    logMembers(answer);
}

void SocialManager::addToAlbum(const AddToAlbum& request) {
    // Counted before the back end is called, so that a failure raised during that call already
    // finds its upload in the count.
    ++_uploads;
    if (auto* vkontakte = _api->vkontakte()) {
        vkontakte->publish2album(request.albumName, request.image);
    } else if (auto* odnoklassniki = _api->odnoklassniki()) {
        odnoklassniki->publish2album(request.albumName, request.image);
    } else if (auto* facebook = _api->facebook()) {
        facebook->publish2album(request.albumName, request.image);
    } else {
        // Takes back the count raised above, which also closes the wait dialog if no other upload
        // is running.
        endUpload(false);
        NewError::add("addToAlbumHandler netvorck not found");
    }
}

void SocialManager::endUpload(bool saved) {
    // A result with no upload counted is ignored, which keeps the counter from going below zero.
    if (_uploads == 0) return;
    // The wait that each upload's caller opened stays while any other is under way.
    if (--_uploads == 0) PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
    // A failure still lowers the count and may close the dialog, but shows no notice. With two
    // uploads the first result takes 2 to 1 and leaves the dialog open, and the second closes it.
    if (!saved) return;
    auto notice = std::make_shared<PopupDataObject>();
    notice->type = SCREENSHOT_SAVED_POPUP;
    dispatch(UserActionStream::CLIENT_POPUP, std::move(notice));
}

} // namespace qm
