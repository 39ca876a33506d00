#include "view/hud/chat_panel.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/chat_panel.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/text_layout.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/windows/panel_data.hpp"

#include <algorithm>
#include <optional>

namespace qm {

using model::ChatMessageInfo;

namespace {

constexpr Rect LINES_AREA{16, 11, LogicalStage::WIDTH - 140, 58};
constexpr int TEXT_SIZE = 31;
constexpr int LEADING = -12;

constexpr std::u32string_view OPEN_BOLD = U"<b>";
constexpr std::u32string_view CLOSE_BOLD = U"</b>";
constexpr std::u32string_view ELLIPSIS = U"\u2026";

std::size_t countOf(std::u32string_view text, std::u32string_view marker) {
    std::size_t found = 0;
    for (auto at = text.find(marker); at != std::u32string_view::npos; at = text.find(marker, at + marker.size()))
        ++found;
    return found;
}

/// Where a row that is cut ends, before the blanks and the markers at its end.
std::size_t endOfWords(std::u32string_view row) {
    std::size_t end = row.size();
    for (;;) {
        const auto head = row.substr(0, end);
        if (head.ends_with(OPEN_BOLD) || head.ends_with(CLOSE_BOLD)) {
            end -= head.ends_with(OPEN_BOLD) ? OPEN_BOLD.size() : CLOSE_BOLD.size();
        } else if (end > 0 && isWordSeparator(row[end - 1])) {
            --end;
        } else {
            return end;
        }
    }
}

/// Of each place of `row`, the room that the row takes before it as drawn, and that an ellipsis would take there, its
/// bold run open at the row's start where `bold`: counted in one walk, however long the row. A place within a marker
/// ends no row, and takes none.
struct RoomOfPlaces {
    RoomOfPlaces(std::u32string_view row, bool bold, const TextStyle& style)
        : _before(row.size() + 1, 0), _ellipsis(row.size() + 1, 0) {
        const double plain = drawnAdvance(ELLIPSIS, style);
        const double ofBold = drawnAdvance(std::u32string(OPEN_BOLD) + std::u32string(ELLIPSIS), style);
        double sum = 0;
        for (std::size_t at = 0;; ++at) {
            _before[at] = sum;
            _ellipsis[at] = bold ? ofBold : plain;
            if (at == row.size()) return;
            const auto rest = row.substr(at);
            if (rest.starts_with(OPEN_BOLD) || rest.starts_with(CLOSE_BOLD)) {
                bold = rest.starts_with(OPEN_BOLD);
                at += (bold ? OPEN_BOLD.size() : CLOSE_BOLD.size()) - 1;
                continue;
            }
            sum +=
                drawnAdvance(bold ? std::u32string(OPEN_BOLD) + rest.front() : std::u32string(1, rest.front()), style);
        }
    }
    /// With an ellipsis after the row's first `end` characters.
    double withEllipsis(std::size_t end) const { return _before[end] + _ellipsis[end]; }

private:
    std::vector<double> _before;
    std::vector<double> _ellipsis;
};

/// The first `most` of the rows as one markup: a line taller than the room that is left shows its head, its speaker
/// first, and its last row shown ends in an ellipsis within `room`: after its last word where the row has room for
/// one after it, else after as many words, or of a single word as many characters, as leave room for it.
std::u32string firstRowsOf(std::vector<std::u32string> rows, std::size_t most, const TextStyle& style, double room) {
    if (rows.size() > most) {
        rows.resize(most);
        // The rows before it, for the bold run that they leave open.
        std::u32string before;
        for (std::size_t index = 0; index + 1 < rows.size(); ++index) before += rows[index];
        std::u32string& last = rows.back();
        const RoomOfPlaces places(last, countOf(before, OPEN_BOLD) > countOf(before, CLOSE_BOLD), style);
        std::u32string_view kept = std::u32string_view(last).substr(0, endOfWords(last));
        // The last blank of what is kept is looked for only where the last look did not reach, as what is kept only
        // grows shorter, and whether words come before it only once, so that a row of one long word or of a long run
        // of blanks is cut in one walk.
        std::size_t lookedTo = kept.size();
        std::size_t blank = std::u32string_view::npos;
        bool wordsBefore = false;
        while (!kept.empty() && places.withEllipsis(kept.size()) > room) {
            // Back to the blank before the last word, or by one character where the row is all one word.
            const auto found = kept.substr(0, std::min(lookedTo, kept.size())).find_last_of(U' ');
            lookedTo = found == std::u32string_view::npos ? 0 : found + 1;
            if (found != blank)
                wordsBefore = found != std::u32string_view::npos && endOfWords(kept.substr(0, found)) > 0;
            blank = found;
            kept = kept.substr(0, endOfWords(kept.substr(0, wordsBefore ? blank : kept.size() - 1)));
        }
        last = std::u32string(kept) + std::u32string(ELLIPSIS);
    }
    std::u32string text;
    for (std::size_t index = 0; index < rows.size(); ++index) text += (index > 0 ? U"\n" : U"") + rows[index];
    // A bold run that the rows left out would have closed is closed after them, as a run is only bold when closed.
    if (countOf(text, OPEN_BOLD) > countOf(text, CLOSE_BOLD)) text += CLOSE_BOLD;
    return text;
}

/// The two standing notices are for the chat dialog alone.
bool isForStrip(const ChatMessageInfo& line) {
    return line.text != Language::chatPanel::allianceDefaultText() &&
           line.text != Language::chatPanel::moderatorMessage();
}

} // namespace

double MessageChatLittle::wholeWidth(double listWidth, bool ofAlliance) {
    return std::min(WHOLE_WIDTH, listWidth - (ofAlliance ? ALLIANCE_INDENT : 0));
}

void MessageChatLittle::onCreate() {
    View::onCreate();
    const bool ofAlliance = _line->type == ChatMessageInfo::TYPE_ALLIANCE;
    if (ofAlliance) addImage("DefaultAlianceIcon", {0, -3})->setScale(0.365);

    const double indent = ofAlliance ? ALLIANCE_INDENT : 0;
    const double whole = wholeWidth(_listWidth, ofAlliance);
    const auto look = chatLineLook(*_line, ChatPalette::STRIP);
    auto style = TextStyle::narrow(TEXT_SIZE, look.textColor)
                     .withLeading(LEADING)
                     .withBold(TextStyle::white(TEXT_SIZE, look.nameColor));
    const auto markup = text::toUtf32(chatLineMarkup(look, _line->text, style));
    const auto label = addText(text::toUtf8(markup), style, {indent, LEADING / 2});
    _label = label;
    // A line wider than a whole row's width is broken by its characters' advances, as they are drawn.
    const bool broken = label->width() > whole && style.font;
    std::vector<std::u32string> rows(1);
    if (broken) {
        rows = rowsByAdvance(markup, style, breakAt(whole));
    } else {
        for (const char32_t code : markup) {
            if (code == U'\n') {
                rows.emplace_back();
            } else {
                rows.back().push_back(code);
            }
        }
    }
    _wholeRows = static_cast<int>(rows.size());
    if (broken) label->setStyle(style.boxed(whole));
    if (broken || rows.size() > std::size_t(_rows)) {
        label->setText(text::toUtf8(firstRowsOf(std::move(rows), std::max(_rows, 1), style, whole)));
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
    // Whole rows only are laid out in it; the leading pulls each row's box up over the room above its capitals, so the
    // window reaches that much higher than the lines' area, within the strip's frame.
    _lines->setClipRect(Rect::fromEdges(-2, LEADING / 2, LINES_AREA.width + 2, LINES_AREA.height + 2));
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
    // The newest lines from the foot up, each in the rows that are left, of a longer line its first: each line shows
    // who speaks, and the window's edge runs through no row of letters.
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

std::vector<const MessageChatLittle*> ChatPanelUI::lines() const {
    std::vector<const MessageChatLittle*> shown;
    if (!_lines) return shown;
    for (const auto& child : _lines->children()) {
        if (const auto line = child.as<MessageChatLittle>()) shown.push_back(line.get());
    }
    return shown;
}

void ChatPanel::initialize() {
    takeToldLines();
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

void ChatPanel::takeToldLines() {
    // What the login told comes before the strip is up, the chat's history after a restart among it.
    auto& history = UserProxy::iPhoneChatMessages();
    SharedList<ChatMessageInfo> told;
    for (const auto& channel :
         {GameProxy::listChatMessageAll(), GameProxy::listChatMessageHelp(), GameProxy::listChatMessageAlliance()}) {
        for (const auto& line : channel) {
            if (line && std::ranges::find(history, line) == history.end()) told.push_back(line);
        }
    }
    std::ranges::stable_sort(told, {}, &ChatMessageInfo::time);
    history.insert(history.begin(), told.begin(), told.end());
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
