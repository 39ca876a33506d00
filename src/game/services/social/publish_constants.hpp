#pragma once

#include "game/core/events/social.hpp"

#include <string>
#include <string_view>

/// The vocabulary of the game's posts on social networks:
///
///     publishStory(FB_ACTION_TRAIN, FB_OBJECT_TROOP, FB_STORY_TRAIN(fmt::format("{}/troop.html", unitId)));
namespace qm::PublishConstants {

inline constexpr std::string_view FB_ACTION_REACH = "reach";
inline constexpr std::string_view FB_ACTION_GET = "get";
inline constexpr std::string_view FB_ACTION_SEIZE = "seize";
inline constexpr std::string_view FB_ACTION_CONSTRUCT = "construct";
inline constexpr std::string_view FB_ACTION_UPGRADE = "upgrade";
inline constexpr std::string_view FB_ACTION_CONDUCT = "conduct";
inline constexpr std::string_view FB_ACTION_TRAIN = "train";
inline constexpr std::string_view FB_ACTION_UNLOCK = "unlock";
inline constexpr std::string_view FB_ACTION_DEFEAT = "defeat";
inline constexpr std::string_view FB_ACTION_SIEGE = "siege";
inline constexpr std::string_view FB_ACTION_WIN_IN = "win_in";
inline constexpr std::string_view FB_ACTION_CRAFT = "craft";
inline constexpr std::string_view FB_ACTION_BROADCAST = "broadcast";

inline constexpr std::string_view FB_OBJECT_LEVEL = "level";
inline constexpr std::string_view FB_OBJECT_ACHIEVEMENT = "achievement";
inline constexpr std::string_view FB_OBJECT_THRONE = "throne";
inline constexpr std::string_view FB_OBJECT_BUILDING = "building";
inline constexpr std::string_view FB_OBJECT_RESEARCH = "research";
inline constexpr std::string_view FB_OBJECT_TROOP = "troop";
inline constexpr std::string_view FB_OBJECT_GLOBAL_QUEST = "global_quest";
inline constexpr std::string_view FB_OBJECT_DETRIT = "marauders_asylum";
inline constexpr std::string_view FB_OBJECT_ENEMY_CASTLE = "enemy_castle";
inline constexpr std::string_view FB_OBJECT_EQUIPMENT = "equipment";
inline constexpr std::string_view FB_OBJECT_MATERIAL = "material";
inline constexpr std::string_view FB_OBJECT_MAGIC = "magic";

/// A page, or a folder of pages, on the story site. Calling it gives the whole address, with `rest` appended.
struct StoryPage {
    std::string_view path;

    std::string operator()(std::string_view rest = "") const;
};

inline constexpr StoryPage FB_STORY_LEVEL{"reach_level/"};
inline constexpr StoryPage FB_STORY_ACHIEVEMENT{"get_achievement/"};
inline constexpr StoryPage FB_STORY_THRONE{"seize_throne/throne.html"};
inline constexpr StoryPage FB_STORY_THRONE_TEST{"seize_throne/throne_test.html"};
inline constexpr StoryPage FB_STORY_CONSTRUCT{"construct_building/"};
inline constexpr StoryPage FB_STORY_UPGRADE{"upgrade_building/"};
inline constexpr StoryPage FB_STORY_RESEARCH{"conduct_research/"};
inline constexpr StoryPage FB_STORY_TRAIN{"train_troop/"};
inline constexpr StoryPage FB_STORY_UNLOCK_UNIT{"unlock_troop/"};
inline constexpr StoryPage FB_STORY_WIN_EVENT{"global_quest/"};
inline constexpr StoryPage FB_STORY_ATTACK_DETRIT{"win_marauders/"};
inline constexpr StoryPage FB_STORY_ATTACK_CITY{"siege_castle/castle.html"};
inline constexpr StoryPage FB_STORY_CRAFT{"craft_equipment/"};
inline constexpr StoryPage FB_STORY_JOIN_MATERIAL{"craft_material/"};
inline constexpr StoryPage FB_STORY_BROADCAST_MAGIC{"broadcast_magic/1.html"};

/// Raises a story that accompanies an ordinary action, when the player is on Facebook or plays locally.
void publishStory(std::string_view action, std::string_view object, std::string story);

/// The stories that the player shares on purpose, for `PublishMessage::fb`.
FacebookPostObject throneStory();
FacebookPostObject magicStory();

// The addresses of wall pictures; on Odnoklassniki, only their file names.
std::string getNewSkinImage();
std::string socialQuestTalckPath();
std::string getLevelImage(int id);
/// One of the achievement's pictures, at random. An id without any is a soft assertion, and gives "".
std::string getAchievement(int id);

const std::string& onvkwallDescription(int id);

} // namespace qm::PublishConstants
