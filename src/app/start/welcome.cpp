/*
 * Runs once the city is open: reports the player's settings, then seeds the chats, then asks for
 * dialogs, each step reading the game model as it stands at that moment. The helpers hold no state
 * of their own; they pass results on through the chat lists, the manager bus, the panel manager
 * and one analytics field. `game.settings` and `game.taskManager` are dereferenced without a
 * check, so both must be set before the call.
 */
#include "app/start/welcome.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/chat_panel.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/payment_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"

namespace qm {

using model::ChatMessageInfo;

namespace {

constexpr int SYSTEM_SENDER = -1;
constexpr int OPENED_AT_LAUNCH = 1;
constexpr OpenOptions IN_TURN{.singleOpenDialog = true, .timeOutOpenDialog = 1000};

// The values travel as integers, so the screen mode is reduced to 1 for "fullScreenInteractive"
// and 0 for any other text.
void sendSettingsAnalitics(const GameSettings& settings, int level) {
    const std::pair<std::string_view, int> values[]{
        {"animation", settings.animation()},
        {"building_show_label", settings.buildingShowLabel()},
        {"fullscrean_mode", settings.fullscreanMode() == "fullScreenInteractive"},
        {"gpu_render", settings.gpuRender()},
        {"quality", settings.quality()},
        {"sound_effects", settings.soundEffects()},
        {"sound_music", settings.soundMusic()},
    };
    for (const auto& [type, value] : values) AnaliticsManager::settings(type, value, level);
}

// The line joins the list before the notice goes out, so a listener that reads the list already
// finds it there.
void addChatLine(SharedList<ChatMessageInfo>& chat, int type, const std::string& text) {
    chat.push_back(
        std::make_shared<ChatMessageInfo>(ChatMessageInfo{.type = type, .userId = SYSTEM_SENDER, .text = text}));
    dispatch(ManagerStream::ADD_CHAT_MESSAGE, chat.back());
}

// Follows the running promotion from task to queue to dictionary entry; a null at any step ends it
// with no dialog and leaves the payment source as it was.
void showPaymantDialog(const model::TaskManager& tasks) {
    if (!tasks.isTaskForType(model::MAIN_CITY, model::Task::PROMOTION)) return;
    const auto task = UserProxy::getPromotionTask();
    const auto queue = task ? task->queueAs<model::QueuePromotion>() : nullptr;
    const auto promotion = queue ? DictionaryInfo::promotion()[queue->dictId] : nullptr;
    if (!promotion) return;
    PanelManager::open(Panels::FIRST_DIPOSIT_DIALOG, {promotion->newId, promotion->oldId}, IN_TURN);
    AnaliticsManager::paymentActionOpenSource = OPENED_AT_LAUNCH;
}

// Stops at the first completed quest: with statuses open, complete, complete, the second is shown
// and the third is not looked at. A quest dialog that is already open is left alone.
void showCompleteQuest() {
    for (const auto& quest : HelperUserInfo::getQuests()) {
        if (quest->status != model::QuestInfo::STATUS_COMPLETE) continue;
        if (PanelManager::isOpen(Panels::QUEST_DIALOG)) return;
        return PanelManager::open(Panels::QUEST_DIALOG, quest,
                                  {.newExample = false, .singleOpenDialog = true, .timeOutOpenDialog = 3000});
    }
}

} // namespace

void welcomePlayer(model::Game& game) {
    sendSettingsAnalitics(*game.settings, game.user.level);

    addChatLine(game.listChatMsgHelp, ChatMessageInfo::TYPE_HELP, Language::chatPanel::moderatorMessage());
    if (!UserProxy::alliance()) {
        dispatch(ManagerStream::ADD_CHAT_MESSAGE,
                 game.listChatMsgAlliance.emplace_back(AllianceManager::chatPlaceholder()));
    }

    if (game.showNews) PanelManager::open(Panels::NEWS_DIALOG);
    // On the "local" network neither dialog is requested, even with free turns left. Elsewhere the
    // promotion dialog does not wait for the tutorial, while the free turns do.
    if (game.user.profile.network != "local") {
        if (game.user.rolete.roleteFreeCount > 0 && game.tutorialComplete) {
            PanelManager::open(Panels::ROLETE_DIALOG, {}, IN_TURN);
        }
        showPaymantDialog(*game.taskManager);
    }
    if (!game.tutorialComplete) showCompleteQuest();
}

} // namespace qm
