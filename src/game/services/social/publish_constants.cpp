#include "game/services/social/publish_constants.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/language/onvkwall.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/runtime/random.hpp"

#include <fmt/format.h>

namespace qm::PublishConstants {
namespace {

/// The achievements from `firstId` to `lastId` share the pictures "group.1" to "group.variants".
struct AchievementPictures {
    int firstId;
    int lastId;
    int group;
    int variants;
};

constexpr AchievementPictures ACHIEVEMENT_PICTURES[] = {
    {4, 4, 1, 1},   {1, 3, 2, 2}, {6, 9, 3, 4},   {10, 13, 4, 2}, {14, 17, 5, 1},
    {19, 19, 5, 1}, {5, 5, 6, 2}, {18, 18, 7, 1}, {20, 20, 8, 1},
};
constexpr int LEVEL_GROUP = 9;

std::string wallPicture(const std::string& name) {
    // A network shows the picture from an address of its reach: the content server's, never a file's on this device.
    const auto& file = ResourceManager::global().getFileInfo(FileList::wallPath() + name);
    const std::string url = file.hash().empty() ? file.url() : AppSettings::MOBILE_CDN_URL + file.hash();
    return UserProxy::network() == "odnoklassniki" ? url.substr(url.rfind('/') + 1) : url;
}

std::string achievementPicture(int group, int variant) {
    return wallPicture(fmt::format("achievemnt_{}.{}.png", group, variant));
}

} // namespace

std::string StoryPage::operator()(std::string_view rest) const {
    return fmt::format("{}/v1/zondrel/fb/live/og/{}{}", AppSettings::file().storyUrl, path, rest);
}

void publishStory(std::string_view action, std::string_view object, std::string story) {
    if (!HelperUserInfo::isFb()) return;
    PublishMessage post;
    post.fb = {std::string(action), std::string(object), std::move(story), false};
    dispatch(ManagerStream::PUBLISH, std::move(post));
}

FacebookPostObject throneStory() {
    const bool testing = AppSettings::typeServer == AppSettings::SERVER_TYPE_DEVELOPMENT;
    return {std::string(FB_ACTION_SEIZE), std::string(FB_OBJECT_THRONE),
            testing ? FB_STORY_THRONE_TEST() : FB_STORY_THRONE(), true};
}

FacebookPostObject magicStory() {
    return {std::string(FB_ACTION_BROADCAST), std::string(FB_OBJECT_MAGIC), FB_STORY_BROADCAST_MAGIC(), true};
}

std::string getNewSkinImage() {
    return wallPicture("new_skin.png");
}

std::string socialQuestTalckPath() {
    return wallPicture(GameProxy::settings().language() == "mobile-ru" ? "post_wall.png" : "post_wall_en.png");
}

std::string getLevelImage(int id) {
    return achievementPicture(LEVEL_GROUP, id);
}

std::string getAchievement(int id) {
    for (const auto& [firstId, lastId, group, variants] : ACHIEVEMENT_PICTURES) {
        if (id >= firstId && id <= lastId) return achievementPicture(group, 1 + Random::below(variants));
    }
    NewError::add(fmt::format("getAchievement url not found {}", id));
    return {};
}

const std::string& onvkwallDescription(int id) {
    return Language::onvkwall::description(id);
}

} // namespace qm::PublishConstants
