/*
 * Gives the game free functions over whichever `SocialAccess` is bound, and parses a network's
 * user record into a `SocialProfile`. Calls reach a manager only between `initialize` and
 * `finalize` or the end of the owner's scope; outside that they land on an object with the
 * no-network defaults. The two calls that make the network show a box run the `leaveFullScreen`
 * callback first.
 */
#include "game/model/social_proxy.hpp"

#include "game/model/binding.hpp"
#include "game/model/shared_lists.hpp"

namespace qm {

SocialProfile::SocialProfile(const Json& data) {
    static constexpr std::pair<std::string_view, std::string SocialProfile::*> TEXTS[] = {
        {"id", &SocialProfile::id},
        {"firstName", &SocialProfile::firstName},
        {"lastName", &SocialProfile::lastName},
        {"nickname", &SocialProfile::nickname},
        {"birthday", &SocialProfile::birthday},
        {"link", &SocialProfile::link},
        {"country", &SocialProfile::country},
        {"city", &SocialProfile::city},
        {"language", &SocialProfile::language},
        {"socialLang", &SocialProfile::socialLang},
    };
    for (const auto& [key, field] : TEXTS) {
        // A key that is present overwrites the default, even with an empty text; without
        // `language` the field stays "ru".
        if (const auto* value = data.find(key)) this->*field = value->toString();
    }
    if (const auto* value = data.find("gender")) gender = value->toInt();
    for (const auto& photo : data["photos"].items()) photos.push_back(photo.toString());
}

} // namespace qm

namespace qm::SocialProxy {

namespace {

model::FaceBinding<model::SocialAccess> bound;
Callback<> beforeBox;

// Falls back to one shared default object, so callers need no null test: unbound, `networkId`
// gives 0 and the friend lists are empty.
model::SocialAccess& network() {
    static model::SocialAccess none;
    return bound.get() ? *bound.get() : none;
}

} // namespace

void initialize(model::SocialAccess& manager, Scope& owner, Callback<> leaveFullScreen) {
    bound.unbind();
    bound.bind(manager, owner);
    beforeBox = std::move(leaveFullScreen);
}

void finalize() {
    bound.unbind();
    beforeBox = {};
}

// Matches by id, not by pointer, so the two lists may hold separate records of one user. Each
// friend is searched for linearly: 200 friends against 50 players take up to 10,000 comparisons.
// The order of `getAllFriends` is kept.
SocialProfiles getNotAppFriends() {
    const auto playing = getAppFriends();
    return allWhere(getAllFriends(),
                    [&](const SocialProfile& one) { return !firstWith(playing, &SocialProfile::id, one.id); });
}

void showInviteBox() {
    beforeBox();
    network().showInviteBox();
}

void sendNotification(const std::string& userId, const std::string& message) {
    beforeBox();
    network().sendNotification(userId, message);
}

int networkId() {
    return network().networkId();
}

std::string applicationId() {
    return network().applicationId();
}

bool multilanguage() {
    return network().multilanguage();
}

std::shared_ptr<const SocialProfile> getUserProfile() {
    return network().userProfile();
}

SocialProfiles getAppFriends() {
    return network().getApplicationFriends();
}

SocialProfiles getAllFriends() {
    return network().getAllFriends();
}

std::string getGroupUrl() {
    return network().getGroupUrl();
}

void getProfileUrl(const std::string& loginId) {
    network().getProfileUrl(loginId);
}

void addSettingsChangeCallback(Callback<int> callback) {
    network().addSettingsChangeCallback(std::move(callback));
}

void clearSettingsChangeCallback() {
    network().clearSettingsChangeCallback();
}

} // namespace qm::SocialProxy
