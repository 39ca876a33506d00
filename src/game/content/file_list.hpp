/*
 * Turns fixed places below the content root into full logical paths. A constant holds only a
 * pointer to its literal and joins it to the root when it is called, so it can exist before a root
 * is set and needs no update when the root changes. The embedded root and the emblem root enter
 * none of these constants. The results are names for `ResourceManager`, which cuts the root off
 * again and looks the rest up in its index.
 */
#pragma once

#include <string>

/// The logical paths of the content. Each is a call, `FileList::soundsPath()`, since it follows the root of the moment.
namespace qm::FileList {

/// The content root, with which every logical path begins.
const std::string& contentPath();
// The next part is appended without a separator, so a root that names a folder has to end in "/".
// Strings that a `Path` has already returned keep the old root, while a reference from
// `contentPath()` shows the new one.
void setContentPath(std::string root);

/// The root of the content that ships with the application.
const std::string& embedContentPath();
void setEmbedContentPath(std::string root);

/// The root of the alliance emblems, which have a server of their own.
const std::string& contentArmsPath();
// This root does not move `armsPath` or the `ARMS_` folders of `GuiConstants`, which lie below the
// content root.
void setContentArmsPath(std::string root);

// An aggregate of one pointer, which lets the constants below be `constexpr`. The text is not
// copied, so it has to outlive the object, as a string literal does.
struct Path {
    const char* belowRoot;

    // Builds a new string on every call: with the root "app/", `soundsPath()` gives
    // "app/assets/sounds/". Keep the result when a later change of root must not affect it.
    std::string operator()() const { return contentPath() + belowRoot; }
};

/// The text table of a language, named as in the player's settings: "mobile-en".
std::string language(const std::string& languageName);

/// File names to append to `animationPath()`.
std::string configAnimation();
// The leading "/" is needed because `animationPath` ends without one: together they give
// "assets/animations/effects.jex" below the root.
std::string configEffect();

// The data and index files.
inline constexpr Path file{"settings/files_md5.json"};
// `ResourceInfo` finds ".bin" in neither of its extension lists, so `loadFile` makes a loader of
// bytes for it, not of a picture.
inline constexpr Path configGame{"settings/config.bin"};

// What start-up reads.
inline constexpr Path characterConfig{"assets/character/config.chr"};
// A file, in spite of its name: nothing is to be appended to it.
inline constexpr Path characterPath{"assets/character/path.json"};
inline constexpr Path dailyBonusConfig{"assets/character/daily_bonus.txt"};
// The ending ".lst" counts as text in `ResourceInfo`, as ".txt" and ".json" do.
inline constexpr Path badWords{"assets/bad_words/words.lst"};
// A folder without a closing "/", unlike most folders below; `configAnimation()` and
// `configEffect()` supply the slash.
inline constexpr Path animationPath{"assets/animations"};

// Folders. All but the first end in "/".
inline constexpr Path guiPath{"assets/gui"};
// A file name is appended directly to this and the folders after it, whereas `guiPath` needs a "/"
// first.
inline constexpr Path wallPath{"assets/gui/wall/"};
inline constexpr Path guiAtlases{"assets/gui/atlas/"};
inline constexpr Path soundsPath{"assets/sounds/"};
inline constexpr Path buildingPath{"assets/buildings/"};
inline constexpr Path researchPath{"assets/research/"};
inline constexpr Path itemsPath{"assets/items/"};
inline constexpr Path runePath{"assets/runes/"};
inline constexpr Path unitsPath{"assets/units/"};
inline constexpr Path marshalPath{"assets/marshal/"};
inline constexpr Path locationsPath{"assets/world/"};
// Lies inside `locationsPath`, so a change to that folder's literal has to be repeated here, as no
// constant is built from another.
inline constexpr Path worldSkinPath{"assets/world/skins/"};
inline constexpr Path scenePath{"assets/city/"};
inline constexpr Path illustrationPath{"assets/illustration/"};
// The same folder as `achievementsPath` under a second spelling; the two literals have to change
// together.
inline constexpr Path achivementsPath{"assets/achievements/"};
inline constexpr Path achievementsPath{"assets/achievements/"};
inline constexpr Path legendAchivementsPath{"assets/legendary_achievements/"};
inline constexpr Path titlesPath{"assets/titles/"};
inline constexpr Path commonPath{"assets/common/"};
inline constexpr Path questsIllustration{"assets/quests/illustration/"};
// The counterpart of `questsIllustration`, used with the same kind of file name: `allianceQuest`
// and `allianceQuestEN` show one name in both folders.
inline constexpr Path questsIllustrationEn{"assets/quests/illustration_en/"};
inline constexpr Path armsPath{"assets/arms/"};
inline constexpr Path armorsPath{"assets/craft/armor/"};
inline constexpr Path materialPath{"assets/craft/material/"};
inline constexpr Path craftBoostPath{"assets/craft/boost/"};
inline constexpr Path newsPathVk{"assets/news/news_vk/"};
inline constexpr Path newsPathMr{"assets/news/news_mr/"};
inline constexpr Path newsPathOk{"assets/news/news_ok/"};
inline constexpr Path newsPathFb{"assets/news/news_fb/"};
// The parent of the four news folders above, not a sibling of theirs.
inline constexpr Path newsPathIos{"assets/news/"};

// Atlases. A texture's path lacks the extension of the format in use.
inline constexpr Path worldAtlasXml{"assets/world/2d/world_atlas.xml"};
// Without its extension this is not a key to look up: the caller adds the ending first, while the
// atlas description above is complete as it stands.
inline constexpr Path worldAtlasTexture{"assets/world/2d/world_atlas"};
inline constexpr Path allianceAtlasXml{"assets/alliance_world/atlas/alliance_world.xml"};
inline constexpr Path allianceAtlasTexture{"assets/alliance_world/atlas/alliance_world"};
// Complete with its extension, unlike the atlas textures around it, so nothing is to be appended.
inline constexpr Path allianceBitBuffer{"assets/alliance_world/atlas/bit_buffer.png"};
inline constexpr Path digitsAtlasXml{"assets/city/digits/digits.xml"};
inline constexpr Path digitsAtlasTexture{"assets/city/digits/digits"};

// Icons.
inline constexpr Path iconFood{"assets/common/icon_120x120_food.jxr"};
inline constexpr Path iconWood{"assets/common/icon_120x120_wood.jxr"};
inline constexpr Path iconMetal{"assets/common/icon_120x120_iron.jxr"};
inline constexpr Path iconStone{"assets/common/icon_120x120_stone.jxr"};
// The four small resource icons name the same 120x120 files as the plain ones above, so replacing
// one of those files changes both uses.
inline constexpr Path miniIconFood{"assets/common/icon_120x120_food.jxr"};
inline constexpr Path miniIconWood{"assets/common/icon_120x120_wood.jxr"};
inline constexpr Path miniIconMetal{"assets/common/icon_120x120_iron.jxr"};
inline constexpr Path miniIconStone{"assets/common/icon_120x120_stone.jxr"};
inline constexpr Path bigIconFood{"assets/common/icon_230x240_food.jxr"};
inline constexpr Path bigIconWood{"assets/common/icon_230x240_wood.jxr"};
// The large picture's file is called "metal", while the 120x120 one is called "iron", so the name
// of one cannot be derived from the other by swapping the size.
inline constexpr Path bigIconMetal{"assets/common/icon_230x240_metal.jxr"};
inline constexpr Path bigIconStone{"assets/common/icon_230x240_stone.jxr"};
inline constexpr Path iconMoney{"assets/common/big_icon_real.jxr"};
inline constexpr Path miniIconMoney{"assets/common/mini_icon_real.jxr"};
// The same file as `iconMoney`; only `miniIconMoney` has a picture of its own.
inline constexpr Path bigIconMoney{"assets/common/big_icon_real.jxr"};
inline constexpr Path miniIconXp{"assets/common/mini_icon_xp.jxr"};
inline constexpr Path bigIconBuilder{"assets/common/builder_230x240.jxr"};

// Pop-ups. "{0}" stands for a number.
inline constexpr Path popupAlliance{"assets/common/popup/alliance.jxr"};
inline constexpr Path popupBuilding{"assets/common/popup/building.jxr"};
inline constexpr Path popupBlackListAdd{"assets/common/popup/black_list_add.jxr"};
inline constexpr Path popupBlackListRemove{"assets/common/popup/black_list_remove.jxr"};
inline constexpr Path popupMailIncome{"assets/common/popup/mail_income.jxr"};
inline constexpr Path popupMarket{"assets/common/popup/market.jxr"};
inline constexpr Path popupPrintscreen{"assets/common/popup/printscreen.jxr"};
inline constexpr Path popupResearch{"assets/common/popup/research.jxr"};
inline constexpr Path popupTrain{"assets/common/popup/train.jxr"};
// The call returns the placeholder untouched, so the caller has to fill it in before the path is
// looked up: 3 gives "user_task_3.jxr".
inline constexpr Path popupUserTask{"assets/common/popup/user_task_{0}.jxr"};
inline constexpr Path popupByuVipSilver{"assets/common/popup/vip_silver.jxr"};
inline constexpr Path popupByuVipGold{"assets/common/popup/vip_gold.jxr"};
inline constexpr Path popupByuVipPlatinum{"assets/common/popup/vip_platinum.jxr"};

// Other pictures.
inline constexpr Path craftItemBack{"assets/gui/storeroom_back.jxr"};
// A ".png" among mostly ".jxr" pictures; the ending is part of the key in the index, so it has to
// match the file exactly.
inline constexpr Path builderIcon{"assets/gui/icons/stroiteli.png"};

// Pictures that no screen shows at present.
inline constexpr Path iconBuilder{"assets/common/icon_builder.jxr"};
inline constexpr Path greenMan{"assets/common/green_man.jxr"};
inline constexpr Path popupAttackMeWin{"assets/common/popup/attack_me_win.jxr"};
inline constexpr Path popupAttackMeLost{"assets/common/popup/attack_me_lost.jxr"};
inline constexpr Path popupSpyMeWin{"assets/common/popup/spy_me_win.jxr"};
inline constexpr Path popupSpyMeLost{"assets/common/popup/spy_me_lost.jxr"};
inline constexpr Path popupMyAttackWin{"assets/common/popup/my_attack_win.jxr"};
inline constexpr Path popupMyAttackLost{"assets/common/popup/my_attack_lost.jxr"};
inline constexpr Path popupMySpyWin{"assets/common/popup/my_spy_win.jxr"};
inline constexpr Path popupMySpyLost{"assets/common/popup/my_spy_lost.jxr"};
inline constexpr Path infotabMaxPreviev{"assets/illustration/infotab_max_previev.jxr"};
inline constexpr Path armorPodlojka{"assets/illustration/armor_podlojka.jxr"};
inline constexpr Path shareOpenUnit{"assets/illustration/share_open_unit.jxr"};
inline constexpr Path shareWinEvent{"assets/illustration/share_win_event.jxr"};
inline constexpr Path helpShare{"assets/illustration/help_share.jxr"};
inline constexpr Path illustrationTemple2{"assets/illustration/illustration_temple_2.jxr"};
inline constexpr Path templeEventTop{"assets/illustration/temple_event_top.jxr"};
inline constexpr Path templeEventBottom{"assets/illustration/temple_event_bottom.jxr"};
inline constexpr Path kingRealm{"assets/illustration/king_realm.jxr"};
inline constexpr Path shareBg{"assets/illustration/share_bg.jxr"};
inline constexpr Path templeEventIllustration{"assets/illustration/temple_event_illustration.jxr"};
inline constexpr Path blackMarketIlustration{"assets/illustration/black_market_ilustration.jxr"};
inline constexpr Path vipDialogIlustration{"assets/illustration/vip_dialog_ilustration.jxr"};
inline constexpr Path allianceQuest{"assets/quests/illustration/alliance_quest.jxr"};
// Equals `questsIllustrationEn()` followed by "alliance_quest.jxr".
inline constexpr Path allianceQuestEN{"assets/quests/illustration_en/alliance_quest.jxr"};
// Not the file of `GuiConstants::EMPTY_SHOP_BUILDING`, which is "hammer.jxr" in the same folder.
inline constexpr Path hammerIcon{"assets/gui/icons/hammer.png"};
// Holds a "{0}" to be filled in before use, as `popupUserTask` does.
inline constexpr Path templePlacePath{"assets/gui/icons/temple_place_{0}.png"};

} // namespace qm::FileList
