#include "view/hud/chat_panel.hpp"

#include "game/core/events/chat.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/chat_panel.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/text_layout.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/mail/chat_line.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/windows/panel_data.hpp"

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

/// How many characters the marker that begins `text` has, or 1 for any other character.
std::size_t tokenLength(std::u32string_view text) {
    for (const auto marker : {OPEN_BOLD, CLOSE_BOLD}) {
        if (text.starts_with(marker)) return marker.size();
    }
    return 1;
}

/// The room that a line's characters take at the text's size: in the bold font within the bold run, the rest in the
/// text's own. A character that its font lacks takes none. A marker's characters count too, in the run before it, where
/// `withMarkers`, as the strip's breaks count them; else, as drawn, they take none.
class Advances {
public:
    Advances(const TextStyle& style, bool withMarkers)
        : _regular(style.font.get()),
          _bold(style.bold && style.bold->font ? style.bold->font.get() : _regular),
          _scale(style.scale()),
          _withMarkers(withMarkers) {}

    /// Of the character, or of the marker, that begins `text`; a marker opens or closes the bold run.
    double next(std::u32string_view text) {
        for (const auto marker : {OPEN_BOLD, CLOSE_BOLD}) {
            if (!text.starts_with(marker)) continue;
            double sum = 0;
            if (_withMarkers) {
                for (const char32_t code : marker) sum += of(code);
            }
            _inBold = marker == OPEN_BOLD;
            return sum;
        }
        return of(text.front());
    }
    /// Of a whole piece of markup, its markers going on with the run.
    double of(std::u32string_view text) {
        double sum = 0;
        for (std::size_t at = 0; at < text.size(); at += tokenLength(text.substr(at))) sum += next(text.substr(at));
        return sum;
    }

private:
    double of(char32_t code) const {
        const BitmapFont* font = _inBold ? _bold : _regular;
        return font && font->glyph(code) ? font->advance(code) * _scale : 0;
    }

    const BitmapFont* _regular;
    const BitmapFont* _bold;
    double _scale;
    bool _withMarkers;
    bool _inBold = false;
};

std::size_t countOf(std::u32string_view text, std::u32string_view marker) {
    std::size_t found = 0;
    for (auto at = text.find(marker); at != std::u32string_view::npos; at = text.find(marker, at + marker.size()))
        ++found;
    return found;
}

bool isMarkerAt(std::u32string_view text, std::size_t at) {
    return tokenLength(text.substr(at)) > 1;
}

bool isBlankAt(std::u32string_view text, std::size_t at) {
    return !isMarkerAt(text, at) && isWordSeparator(text[at]);
}

/// The first character from `at` on, in `row` and then in `rest`, the markup after it, that is neither a blank nor in
/// a marker; a blank where a break in the text or the end comes first.
char32_t firstShownFrom(std::u32string_view row, std::u32string_view rest, std::size_t at) {
    for (const std::u32string_view text : {row.substr(at), rest}) {
        for (std::size_t index = 0; index < text.size(); index += tokenLength(text.substr(index))) {
            if (text[index] == U'\n') return U' ';
            if (!isMarkerAt(text, index) && !isBlankAt(text, index)) return text[index];
        }
    }
    return U' ';
}

/// Where in `row` the word begins that `rest`, the markup after it, goes on: the last place after a blank, past a
/// shown character, at which a row may begin, markers going with the word after them. None where the row has no such
/// place, as the row of a word longer than a row has none.
std::optional<std::size_t> wordStartOf(std::u32string_view row, std::u32string_view rest) {
    std::optional<std::size_t> start;
    char32_t last = U' '; // the last shown character before the place
    bool afterABlank = false;
    for (std::size_t at = 0;; at += tokenLength(row.substr(at))) {
        const bool blank = at < row.size() && isBlankAt(row, at);
        if (afterABlank && !blank && last != U' ' && !keepTogether(last, firstShownFrom(row, rest, at))) start = at;
        if (at == row.size()) return start;
        if (!blank && !isMarkerAt(row, at)) last = row[at];
        afterABlank = blank;
    }
}

/// Whether a word may end a row after this character of its own, as "Nord-Ost" may after its hyphen: a hyphen or a
/// dash, but not the hyphen that is written not to break.
constexpr bool endsAPieceOfAWord(char32_t code) {
    return code == U'-' || code == U'\u2010' || code == U'\u2012' || code == U'\u2013' || code == U'\u2014';
}

/// The end of `row`, which holds a word longer than a row, that goes on to the next row where `rest`, the markup after
/// it, passes the mark: after the last hyphen or dash within the word; else nothing, where the row may end before
/// `rest`; else, where that break would begin a row with a sign that keeps to the word before or end one with «, from
/// the sign's word, or from where the word began on the row before, the characters that it keeps to. A place lies
/// between the characters that blanks and markers leave; a row keeps a character that is no blank.
std::u32string keptTo(std::u32string_view row, std::u32string_view rest) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < row.size(); at += tokenLength(row.substr(at))) places.push_back(at);
    const auto isShownAt = [&](std::size_t index) {
        return !isMarkerAt(row, places[index]) && !isBlankAt(row, places[index]);
    };
    // Of each place, the last such character before it and the first from it on, a blank where there is none: each
    // in one walk, however many blanks a row holds.
    std::vector<char32_t> before(places.size() + 1, U' ');
    std::vector<char32_t> from(places.size() + 1, firstShownFrom(row, rest, row.size()));
    for (std::size_t index = 0; index < places.size(); ++index)
        before[index + 1] = isShownAt(index) ? row[places[index]] : before[index];
    for (std::size_t index = places.size(); index-- > 0;)
        from[index] = isShownAt(index) ? row[places[index]] : from[index + 1];
    const auto mayBeginAt = [&](std::size_t index) {
        return before[index] != U' ' && !keepTogether(before[index], from[index]);
    };
    const auto endOfRowFrom = [&](std::size_t index) { return std::u32string(row.substr(places[index])); };

    for (std::size_t index = places.size(); index-- > 2;) {
        if (mayBeginAt(index) && isShownAt(index - 1) && isShownAt(index - 2) &&
            endsAPieceOfAWord(row[places[index - 1]]))
            return endOfRowFrom(index);
    }
    if (mayBeginAt(places.size())) return U"";
    std::optional<std::size_t> withinTheWord;
    for (std::size_t index = places.size(); index-- > 1;) {
        if (!mayBeginAt(index)) continue;
        if (isBlankAt(row, places[index - 1])) return endOfRowFrom(index);
        if (!withinTheWord) withinTheWord = index;
    }
    return withinTheWord ? endOfRowFrom(*withinTheWord) : U"";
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

/// The first `most` of the rows as one markup: a line taller than the room that is left shows its head, its speaker
/// first, and its last row shown ends in an ellipsis within `room`: after its last word where the row has room for
/// one after it, else after as many words, or of a single word as many characters, as leave room for it.
std::u32string firstRowsOf(std::vector<std::u32string> rows, std::size_t most, const TextStyle& style, double room) {
    if (rows.size() > most) {
        rows.resize(most);
        Advances advances(style, false);
        for (std::size_t index = 0; index + 1 < rows.size(); ++index) advances.of(rows[index]);
        std::u32string& last = rows.back();
        const auto fits = [&](std::u32string_view row) {
            Advances measured = advances;
            return measured.of(row) + measured.of(ELLIPSIS) <= room;
        };
        std::u32string_view kept = std::u32string_view(last).substr(0, endOfWords(last));
        while (!kept.empty() && !fits(kept)) {
            // Back to the blank before the last word, or by one character where the row is all one word.
            const auto blank = kept.find_last_of(U' ');
            const bool byWord = blank != std::u32string_view::npos && endOfWords(kept.substr(0, blank)) > 0;
            kept = kept.substr(0, endOfWords(kept.substr(0, byWord ? blank : kept.size() - 1)));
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

std::vector<std::u32string> MessageChatLittle::rowsOf(std::u32string_view markup, const TextStyle& style,
                                                      double breakAt) {
    Advances advances(style, true);
    std::vector<std::u32string> rows(1);
    // Of each row, what each of its characters takes, so that a word that goes on to the next row takes its own along.
    std::vector<std::vector<double>> widths(1);
    double sum = 0;
    // The row from `start` of the last one goes on to a new one.
    const auto moveFrom = [&](std::size_t start) {
        std::u32string word = rows.back().substr(start);
        std::vector<double> taken(widths.back().begin() + static_cast<std::ptrdiff_t>(start), widths.back().end());
        rows.back().resize(start);
        widths.back().resize(start);
        rows.push_back(std::move(word));
        widths.push_back(std::move(taken));
        sum = 0;
        for (const double width : widths.back()) sum += width;
    };
    while (!markup.empty()) {
        if (markup.front() == U'\n') {
            rows.emplace_back();
            widths.emplace_back();
            sum = 0;
            markup.remove_prefix(1);
            continue;
        }
        const auto rest = markup;
        const auto token = markup.substr(0, tokenLength(markup));
        markup.remove_prefix(token.size());
        const double advance = advances.next(token);
        // A blank calls for no break: it ends the row that it passes, and the word after it begins the next. The
        // break that a marker calls for goes before it.
        if (!isBlankAt(token, 0) && sum + advance > breakAt && !rows.back().empty()) {
            // The word that passes the mark goes to the next row, from where it begins.
            if (const auto start = wordStartOf(rows.back(), rest)) moveFrom(*start);
            // A word longer than a row is broken after its last hyphen or dash on the row, or else before the character
            // that passes the mark; a sign that keeps to the word before takes the characters that it keeps to along.
            if (sum + advance > breakAt && !rows.back().empty())
                moveFrom(rows.back().size() - keptTo(rows.back(), rest).size());
        }
        sum += advance;
        rows.back() += token;
        // A marker's room is its first character's.
        widths.back().push_back(advance);
        widths.back().insert(widths.back().end(), token.size() - 1, 0.0);
    }
    return rows;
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
        rows = rowsOf(markup, style, breakAt(whole));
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
