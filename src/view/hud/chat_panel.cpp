#include "view/hud/chat_panel.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/chat_panel.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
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

constexpr std::u32string_view OPEN_BOLD = U"<b>";
constexpr std::u32string_view CLOSE_BOLD = U"</b>";

/// How many characters the marker that begins `text` has, or 1 for any other character.
std::size_t tokenLength(std::u32string_view text) {
    for (const auto marker : {OPEN_BOLD, CLOSE_BOLD}) {
        if (text.starts_with(marker)) return marker.size();
    }
    return 1;
}

double advanceOf(std::u32string_view text, const BitmapFont& font) {
    double sum = 0;
    for (const char32_t code : text) sum += font.glyph(code) ? font.advance(code) : 0;
    return sum;
}

/// The rows as one markup, cut to `most` of them: the last row kept ends in an ellipsis, shortened by whole characters
/// and markers until that fits too, and a bold run that the cut leaves open is closed.
std::u32string joined(std::vector<std::u32string> rows, std::size_t most, const BitmapFont& font) {
    const bool cut = rows.size() > most;
    if (cut) rows.resize(most);
    std::u32string text;
    for (std::size_t index = 0; index < rows.size(); ++index) text += (index > 0 ? U"\n" : U"") + rows[index];
    if (!cut || rows.empty()) return text;
    constexpr std::u32string_view MARK = U"...";
    const std::size_t rowStart = text.size() - rows.back().size();
    const double markWidth = advanceOf(MARK, font);
    while (text.size() > rowStart &&
           advanceOf(std::u32string_view(text).substr(rowStart), font) + markWidth > MessageChatLittle::BREAK_AT) {
        text.resize(text.size() - (text.ends_with(CLOSE_BOLD)  ? CLOSE_BOLD.size()
                                   : text.ends_with(OPEN_BOLD) ? OPEN_BOLD.size()
                                                               : 1));
    }
    while (text.size() > rowStart && text.back() == U' ') text.pop_back();
    const auto count = [&](std::u32string_view marker) {
        std::size_t found = 0;
        for (auto at = text.find(marker); at != std::u32string::npos; at = text.find(marker, at + marker.size()))
            ++found;
        return found;
    };
    if (count(OPEN_BOLD) > count(CLOSE_BOLD)) text += CLOSE_BOLD;
    return text += MARK;
}

/// The two standing notices are for the chat dialog alone.
bool isForStrip(const ChatMessageInfo& line) {
    return line.text != Language::chatPanel::allianceDefaultText() &&
           line.text != Language::chatPanel::moderatorMessage();
}

} // namespace

std::vector<std::u32string> MessageChatLittle::rowsOf(std::u32string_view markup, const BitmapFont& font) {
    std::vector<std::u32string> rows(1);
    double sum = 0;
    while (!markup.empty()) {
        if (markup.front() == U'\n') {
            rows.emplace_back();
            sum = 0;
            markup.remove_prefix(1);
            continue;
        }
        const auto token = markup.substr(0, tokenLength(markup));
        markup.remove_prefix(token.size());
        // A marker's characters count one by one, but the break that one of them calls for goes before the marker.
        for (std::size_t at = 0; at < token.size(); ++at) {
            sum += advanceOf(token.substr(at, 1), font);
            if (sum > BREAK_AT && !rows.back().empty()) {
                rows.emplace_back();
                sum = advanceOf(token.substr(0, at + 1), font);
            }
        }
        rows.back() += token;
    }
    return rows;
}

void MessageChatLittle::onCreate() {
    View::onCreate();
    const bool ofAlliance = _line->type == ChatMessageInfo::TYPE_ALLIANCE;
    if (ofAlliance) addImage("DefaultAlianceIcon", {0, -3})->setScale(0.365);

    const int indent = ofAlliance ? ALLIANCE_INDENT : 0;
    const auto look = chatLineLook(*_line, ChatPalette::STRIP);
    auto style = TextStyle::narrow(TEXT_SIZE, look.textColor)
                     .withLeading(LEADING)
                     .withBold(TextStyle::white(TEXT_SIZE, look.nameColor));
    const auto markup = text::toUtf32(chatLineMarkup(look, _line->text, style));
    const auto label = addText(text::toUtf8(markup), style, {indent, LEADING / 2});
    // A line wider than a whole row's width is broken by its characters' advances, as its font stores them.
    const bool broken = label->width() > WHOLE_WIDTH && style.font;
    std::vector<std::u32string> rows(1);
    if (broken) {
        rows = rowsOf(markup, *style.font);
    } else {
        for (const char32_t code : markup) {
            if (code == U'\n') {
                rows.emplace_back();
            } else {
                rows.back().push_back(code);
            }
        }
    }
    if (broken) label->setStyle(style.boxed(WHOLE_WIDTH));
    if (broken || rows.size() > std::size_t(_rows)) {
        label->setText(text::toUtf8(joined(std::move(rows), std::max(_rows, 1), *style.font)));
    }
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
        const auto view = _lines->add<MessageChatLittle>(*line, rows);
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
