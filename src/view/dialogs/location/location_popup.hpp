#pragma once

#include "game/core/panels/world.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/components/location_links.hpp"
#include "view/components/march_shortcut.hpp"
#include "view/windows/base_popup.hpp"

#include <optional>
#include <vector>

namespace qm {

class BaseRegularButton;
class HyperLinkEX;
class LevelTileComponent;
class OutlineImage;
struct LocationDataObject;

/// What one pop-up takes of the behaviour that they all share.
struct PopupRow {
    struct March {
        int mType = 0;
        /// Played once the march has been handed on; none for an empty one.
        std::string_view sound;
    };

    /// The position link's way to the place.
    GoTo link = GoTo::LOOK_AT;
    Closing closing = Closing::NONE;
    /// None for a pop-up without a bookmark.
    std::optional<BookmarkToggle::Form> bookmark;
    std::vector<March> marches;
    MarchSource source = MarchSource::UNTOUCHED;
    /// It hides, rather than closes, while a full-screen dialog that it opened is on screen.
    bool hides = false;
};

/// A small pop-up of a world map's cell: it shows what the cache knows of the cell and turns the player's choice into
/// an intent, a dialog opened by name or a move of the map. It holds the cache's own cell, never a copy.
class LocationPopup : public WithData<BaseSmallDialog, LocationDialogData> {
protected:
    static constexpr std::string_view MINIMIZE = "minimize";
    // Where the content starts: the picture at the left under the title, the texts beside it.
    static constexpr double MARGIN = 50;
    static constexpr double TOP = 130;
    static constexpr double TEXT_X = 230;
    static constexpr Color LINK_BLUE = 0x0B5FA5;

    /// This pop-up's row of the shared behaviour.
    virtual const PopupRow& row() const = 0;
    /// Builds the content into the window, which has its title by then.
    virtual void initializeContent() = 0;
    virtual std::string title() const = 0;
    virtual std::string_view openingSound() const = 0;

    const std::shared_ptr<model::WorldLocation>& cell() const { return _cell; }
    void setCell(std::shared_ptr<model::WorldLocation> cell);
    const LocationDataObject& record() const;
    Point position() const;
    BasePopupUI& window() const { return *template_(); }

    /// The cell's picture by its type's rules, in a frame of 120; with a badge of the cell's level unless it is -1.
    Ref<OutlineImage> addFramedPicture(const std::string& url, int level);
    /// The level badge at a frame's top right corner.
    Ref<LevelTileComponent> addBadge(View& frame, int level);
    /// A link on the cell's own position that goes there the row's way.
    Ref<HyperLinkEX> addPositionLink(int size);
    /// The row's bookmark toggle.
    Ref<BookmarkToggle> addBookmarkToggle();
    /// A button that only goes there, beside the link.
    Ref<Button> addSearchButton();
    /// The march of that type, in its colour with its label, handed on the row's way; the pop-up closes.
    Ref<BaseRegularButton> addMarchButton(int mType);
    /// "Owner:"
    Ref<Label> addOwnerCaption(int size);
    /// The alliance's emblem in a frame of 94, which opens the alliance's information and hides this pop-up.
    Ref<OutlineImage> addEmblem();
    /// Shows the emblem of that alliance, loading it only when the address changes; 0 hides it.
    void showEmblem(int allianceId, const std::string& arms);
    /// A line across the window.
    Ref<Image> addSeparator(std::string_view texture, double y);

    /// Stays open but invisible until no full-screen dialog is left on screen, or closes on a look elsewhere.
    void hideDialog();
    void restoreDialog();
    void closeDialog();
    bool isHidden() const { return _hidden; }

    /// A labelled button in the window.
    template <class T, class F>
    Ref<T> addWindowButton(std::string label, F listener) {
        return onTrigger(window().template add<T>(std::move(label)), std::move(listener));
    }

    /// Runs the handler on each notice of the player's squads standing elsewhere, and of others' standing with him.
    void listenToSquads(const std::function<void()>& handler, bool defenders = true);

    /// Laid side by side at the window's bottom, centred; the hidden ones take no room.
    void layButtons(const std::vector<DisplayObject*>& buttons, double bottomGap = 40, double gap = 20);

private:
    void template_visualizedHandler() final;
    void march(int mType);
    void onChildClosed(const std::string& name);

    std::shared_ptr<model::WorldLocation> _cell;
    Ref<OutlineImage> _emblem;
    std::string _emblemUrl;
    int _emblemAlliance = 0;
    bool _hidden = false;
    Token _closedListener, _lookListener;
    Token _squadsChanged;
    Timer _restore{scope(), Milliseconds(1), Timer::ONCE, [this] {
                       if (!PanelManager::isNewGuiPanelOpened()) restoreDialog();
                   }};
};

} // namespace qm
