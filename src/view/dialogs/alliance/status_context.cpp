/*
 * Draws a small panel over a dimmed page and turns a tap on a relation's icon into an
 * ALLIANCE_RELATION action. The present relation is looked up in the player's alliance, choices()
 * drops it from the known codes, and visualize() builds one tappable view for each code that is
 * left. A tap on the dimmed area, a choice made and the removal of the alliance all close the
 * dialog through PanelManager.
 */
#include "view/dialogs/alliance/status_context.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/main_navigation_panel.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/model/user_proxy.hpp"

namespace qm {

namespace {

constexpr double TITLE_Y = 14;
constexpr double CHOICE_Y = 56;
constexpr double CHOICE_MARGIN = 40;
constexpr double CAPTION_WIDTH = 130;
constexpr double CAPTION_GAP = 2;

// The caption is a function and not a text, so the static table below stores no wording and the
// text is fetched each time a choice is built.
struct Look {
    std::string_view icon;
    const std::string& (*caption)();
};

// The relation code is the index, so the rows must stay in the order neutral, friend, enemy. A
// code outside the range is clamped: 5 gives the enemy's look, -1 the neutral one.
const Look& lookOf(int relation) {
    static const Look LOOKS[] = {{"ico_neutrality", Language::tabAllianceList::neutral},
                                 {"ico_friend", Language::tabAllianceList::friend_},
                                 {"ico_enemy", Language::tabAllianceList::enemy}};
    return LOOKS[std::clamp(relation, 0, 2)];
}

} // namespace

// Keeps the order of ICONS_LIST: for FRIEND the result is neutral, enemy. The layout in
// visualize() has two places, which fits as long as the current relation is one of the three
// codes.
std::vector<int> StatusContext::choices(int current) {
    std::vector<int> offered;
    for (const int code : ICONS_LIST) {
        if (code != current) offered.push_back(code);
    }
    return offered;
}

int StatusContext::currentRelation(int allianceId) {
    const auto own = UserProxy::alliance();
    return own ? own->relationTo(allianceId) : NEUTRAL;
}

void StatusContext::initialize() {
    hideResources();
    setCaption(Language::mainNavigationPanel::alliancesHint());
    // It names an alliance of the player's alliance: once that is gone, there is nothing left to choose.
    listen(ManagerStream::ALLIANCE_REMOVED, [] { PanelManager::close(Panels::STATUS_CONTEXT_DIALOG); });
}

void StatusContext::visualize() {
    // Added before the panel, so it lies beneath it and closes the dialog only for touches that
    // the panel does not take.
    const auto dim = addChild(make<Quad>(contentWidth(), contentHeight(), BLACK));
    dim->setAlpha(0.7);
    onTap(dim, [] { PanelManager::close(Panels::STATUS_CONTEXT_DIALOG); });

    _panel = add<View>();
    auto& panel = static_cast<View&>(*_panel);
    panel.addTiled("background_4_ccc", Rect(0, 0, BACK_WIDTH, BACK_HEIGHT));
    panel.addSliced("image_outline_100x100", Rect(0, 0, BACK_WIDTH, BACK_HEIGHT));
    // A touch inside the panel that misses both choices changes nothing.
    panel.setTouchable(true);
    const auto title = panel.addLabel(Language::allianceMobile::friendOrEnemy(),
                                      TextStyle::white(30, INK).centered().boxed(BACK_WIDTH));
    title->setY(TITLE_Y);
    place(_panel).centerIn(contentArea());

    // Without an alliance in the data the choices are those for a neutral one, and choose() does
    // nothing with them.
    const int current = data().info ? currentRelation(data().info->id) : NEUTRAL;
    const auto offered = choices(current);
    for (std::size_t slot = 0; slot < offered.size(); ++slot) {
        const int code = offered[slot];
        const auto& look = lookOf(code);
        auto choice = panel.add<View>();
        choice->setName("relation" + std::to_string(code));
        auto& view = static_cast<View&>(*choice);
        const auto back = view.addImage("emblem_component_icon_back");
        const auto icon = view.addImage(look.icon);
        place(icon).centerIn(*back);
        const auto caption = view.addLabel(look.caption(), TextStyle::white(26, INK).centered().boxed(CAPTION_WIDTH));
        place(caption).centerHorizontally(*back).below(*back, CAPTION_GAP);
        // The second choice mirrors the first: with a back 100 wide it stands at 376 - 40 - 100 =
        // 236.
        const double x = slot == 0 ? CHOICE_MARGIN : BACK_WIDTH - CHOICE_MARGIN - back->width();
        // The back and its caption are taller than the panel's room: they keep their proportions, a little smaller.
        const double room = BACK_HEIGHT - CHOICE_Y - 6;
        // The room is 210 - 56 - 6 = 148, so a choice 185 high is scaled to 0.8; one that fits is
        // never enlarged.
        const double scale = std::min(1.0, room / choice->height());
        choice->setScale(scale);
        // Half of the lost width is added to x, so the smaller back stays centered where the full
        // one would be: 100 wide at 0.8 moves by 10.
        choice->setPosition({x + back->width() * (1 - scale) / 2, CHOICE_Y});
        onTap(choice, [this, code] { choose(code); });
        // Comes last in the loop, because the move empties the local reference.
        _choices.emplace_back(code, std::move(choice));
    }
}

void StatusContext::choose(int relation) {
    if (!data().info) return;
    dispatch(UserActionStream::ALLIANCE_RELATION, {.id = data().info->id, .relation = relation});
    PanelManager::close(Panels::STATUS_CONTEXT_DIALOG);
}

} // namespace qm
