/*
 * Names the pictures and folders that screens share, as `Path` constants that take the content
 * root when called. The one function builds a numbered name and can return an empty string, which
 * the constants never do. As in `FileList`, the results are logical paths to be resolved through
 * the index.
 */
#pragma once

#include "game/content/file_list.hpp"

/// The pictures that several screens share. Each is a call, like the paths of `FileList`. The sizes and colours of
/// this namespace are with the views.
namespace qm::GuiConstants {

using FileList::Path;

// Reports and marches.
inline constexpr Path IP_REINFORCE_GOOD{"assets/gui/icons/battle_report/ico_reinforce_good.jxr"};
// Each of the three actions has a GOOD and a BAD file here, and a neutral one under its `MAIL_`
// name.
inline constexpr Path IP_REINFORCE_BAD{"assets/gui/icons/battle_report/ico_reinforce_bad.jxr"};
inline constexpr Path IP_ATTACK_GOOD{"assets/gui/icons/battle_report/ico_attack_good.jxr"};
inline constexpr Path IP_ATTACK_BAD{"assets/gui/icons/battle_report/ico_attack_bad.jxr"};
inline constexpr Path IP_SPY_GOOD{"assets/gui/icons/battle_report/ico_spy_good.jxr"};
inline constexpr Path IP_SPY_BAD{"assets/gui/icons/battle_report/ico_spy_bad.jxr"};
inline constexpr Path MAIL_ATTACK{"assets/gui/icons/battle_report/ico_attack.jxr"};
inline constexpr Path MAIL_REINFORCE{"assets/gui/icons/battle_report/ico_reinforce.jxr"};
inline constexpr Path MAIL_SPY{"assets/gui/icons/battle_report/ico_spy.jxr"};

// Illustrations.
inline constexpr Path ILLUSTRATION_VICTORY{"assets/illustration/victory.jxr"};
inline constexpr Path ILLUSTRATION_DEFEAT{"assets/illustration/defeat.jxr"};
// Lies in the common folder, not with the other illustrations, so it cannot be built from
// `illustrationPath`.
inline constexpr Path ILLUSTRATION_FIRST_DEPOSIT{"assets/common/first_deposit.jxr"};
inline constexpr Path ILLUSTRATION_NEW_ALLIANCE{"assets/illustration/alliance.jxr"};
inline constexpr Path ILLUSTRATION_OBELUS{"assets/illustration/obelisk.jxr"};
inline constexpr Path LOCATION_INFO_BACK{"assets/illustration/obelisk_info_back.jxr"};
inline constexpr Path LOCATION_INFO_FRONT{"assets/illustration/obelisk_info_front.jxr"};
inline constexpr Path BIG_PRE_SKIN{"assets/illustration/big_pre_skin.jpg"};
inline constexpr Path ILLUSTRATION_KRAFT{"assets/illustration/storeroom_combine.jxr"};
// A complete picture path in spite of its name: the root still goes before it, and it is no web
// address.
inline constexpr Path QUEST_MARSHAL_URL{"assets/quests/illustration/tutorial/marshal.jxr"};

/// By the wonder's subtype, 1 to 3; empty for any other.
inline std::string ILLUSTRATION_WONDER(int subtype) {
    // Subtype 2 gives "assets/illustration/wonder_2.jxr" below the root. Check for the empty
    // result before loading, since a loader's constructor throws for an empty logical path.
    if (subtype < 1 || subtype > 3) return {};
    return FileList::illustrationPath() + "wonder_" + std::to_string(subtype) + ".jxr";
}

// What an empty list shows.
inline constexpr Path EMPTY_SHOP_BUILDING{"assets/gui/icons/hammer.jxr"};
// The endings are part of the names in the index, so these paths are used as they are, with
// nothing appended.
inline constexpr Path EMPTY_BOOKMARK{"assets/gui/icons/book_net_zakladok.jxr"};
inline constexpr Path EMPTY_SHOP_ITEM{"assets/gui/icons/chest.jxr"};
inline constexpr Path EMPTY_RECOVERY{"assets/gui/icons/helmet.jxr"};
inline constexpr Path EMPTY_MAIL{"assets/gui/icons/mail_big.jxr"};
inline constexpr Path EMPTY_CONTACT{"assets/gui/icons/net_kontaktov_pochta.jxr"};
inline constexpr Path EMPTY_NO_ALLIENCE{"assets/gui/icons/not_allience.jxr"};
inline constexpr Path EMPTY_EVENT_LEADERS{"assets/gui/icons/crown.jxr"};
inline constexpr Path EMPTY_WILD_LANDS{"assets/gui/icons/wild_lands_empty.jxr"};
inline constexpr Path INFO_REINFORCE{"assets/gui/icons/podkrep.jxr"};

// Folders.
inline constexpr Path ROLE_PATH{"assets/gui/roles/"};
// This and the next two lie inside `FileList::armsPath` and follow the content root, not
// `contentArmsPath`. File names are appended directly.
inline constexpr Path ARMS_FORMS_PATH{"assets/arms/forms/"};
inline constexpr Path ARMS_FRAMES_PATH{"assets/arms/frames/"};
inline constexpr Path ARMS_LOGOS_PATH{"assets/arms/logos/"};

} // namespace qm::GuiConstants
