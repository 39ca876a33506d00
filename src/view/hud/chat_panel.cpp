#include "view/hud/chat_panel.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/chat_panel.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

using model::ChatMessageInfo;

namespace {

constexpr Rect LINES_AREA{16, 11, LogicalStage::WIDTH - 140, 58};
constexpr int TEXT_SIZE = 31;
constexpr int LEADING = -12;
constexpr int ALLIANCE_INDENT = 40;

/// The two standing notices are for the chat dialog alone.
bool isForStrip(const ChatMessageInfo& line) {
    return line.text != Language::chatPanel::allianceDefaultText() &&
           line.text != Language::chatPanel::moderatorMessage();
}

} // namespace

void MessageChatLittle::onCreate() {
    View::onCreate();
    const bool ofAlliance = _line->type == ChatMessageInfo::TYPE_ALLIANCE;
    if (ofAlliance) addImage("DefaultAlianceIcon", {0, -3})->setScale(0.365);

    const int indent = ofAlliance ? ALLIANCE_INDENT : 0;
    const auto look = chatLineLook(*_line, ChatPalette::STRIP);
    const auto style = TextStyle::narrow(TEXT_SIZE, look.textColor)
                           .wrapped(_width - indent)
                           .withLeading(LEADING)
                           .limitedTo(_rows)
                           .withBold(TextStyle::white(TEXT_SIZE, look.nameColor));
    const auto text = chatLineMarkup(look, _line->text, style);
    const auto label = addText(text, style, {indent, LEADING / 2});
    _height = label->height() + 2;
    _shownRows = label->numLines();
}

void ChatPanelUI::visualize() {
    setName("chatStrip");
    const auto back = addImage("ChatPanelBack");
    // The lines lie beside the button, and are drawn before it so that the button joins the bar's pictures.
    _lines = addAt(make<Sprite>(), LINES_AREA.origin());
    _lines->setTouchable(false);
    _lines->setClipRect(Rect({}, LINES_AREA.size()).inflated(2, 2));
    showHistory();

    const auto lining = addImage("lining");
    place(lining).alignRight(back, 12).alignBottom(back);
    addAt(skinnedButton("ChatPanelBtnSendUp", "ChatPanelBtnSendDown"), lining->position());
    onTap(
        this, [] { PanelManager::open(Panels::CHAT_DIALOG); }, Tap::RELEASE);
}

void ChatPanelUI::showHistory() {
    if (!_lines) return;
    _lines->disposeChildren();
    const auto& history = UserProxy::iPhoneChatMessages();
    // The newest lines from the foot up, each in the rows that are left and cut short in the last of them, so that the
    // window's edge runs through no row of letters.
    double top = LINES_AREA.height;
    int rows = ROWS;
    for (auto line = history.rbegin(); line != history.rend() && rows > 0; ++line) {
        if (!isForStrip(**line)) continue;
        const auto view = _lines->add<MessageChatLittle>(*line, LINES_AREA.width, rows);
        rows -= std::max(1, view->rows());
        top -= view->height();
        view->setY(top);
    }
}

void ChatPanel::initialize() {
    _ui = make<ChatPanelUI>();
    listen(ManagerStream::ADD_CHAT_MESSAGE, [this](const std::shared_ptr<ChatMessageInfo>& line) {
        if (!line) return;
        UserProxy::iPhoneChatMessages().push_back(line);
        showHistorySoon();
    });
    listen(ManagerStream::REMOVE_CHAT_MESSAGE, [this](const std::shared_ptr<ChatMessageInfo>& line) {
        std::erase(UserProxy::iPhoneChatMessages(), line);
        showHistorySoon();
    });
    listen(ServerStream::ALLIANCE_PLUGIN_REMOVE, [this] {
        std::erase_if(UserProxy::iPhoneChatMessages(),
                      [](const auto& line) { return line->type == ChatMessageInfo::TYPE_ALLIANCE; });
        showHistorySoon();
    });
}

void ChatPanel::showHistorySoon() {
    // A message of many lines, or a ban that takes many back, lays the strip out once, when it has been handled.
    if (!_pendingHistory.active()) _pendingHistory = soon(scope(), [this] { _ui->showHistory(); });
}

void ChatPanel::onDispose() {
    discard(_ui);
    BasePanel::onDispose();
}

void ChatPanel::addToBottomPanel() {
    dockInto(Panels::BOTTOM_PANEL);
}

void ChatPanel::addToWorldBottomPanel() {
    dockInto(Panels::WORLD_NAVIGATION_PANEL);
}

void ChatPanel::dockInto(std::string_view barName) {
    const auto* chat = findPanel<ChatPanel>(Panels::CHAT_PANEL);
    auto* bar = findPanel<BottomBar>(barName);
    if (chat && bar) bar->dock(chat->_ui);
}

} // namespace qm
