#pragma once

#include "view/widgets/texturized_controls.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

struct UserDataObject;
class PlaceBadge;

namespace model {
struct BaseGlobalEventInfo;
} // namespace model

/// One row of the event's leaders, or with no record the player's own standing.
class EventRatingTabTile : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 120;
    static constexpr int OFFSET_X = 140;
    static constexpr int TAG_LABEL_WMAX_WIDTH = 220;

    EventRatingTabTile(std::shared_ptr<const UserDataObject> user, std::string iconURL, int allMoney, int place,
                       int type, int legendAchieveId, bool addSeparator, int width, Color backgroundColor = 0xFFFFFF)
        : _user(std::move(user)),
          _iconURL(std::move(iconURL)),
          _allMoney(allMoney),
          _place(place),
          _type(type),
          _legendAchieveId(legendAchieveId),
          _addSeparator(addSeparator),
          _width(width),
          _backgroundColor(backgroundColor) {}

    Rect localBounds() const override { return {0, 0, double(_width), double(HEIGHT)}; }
    int placeNumber() const { return _place; }
    bool hasReward() const { return _reward != nullptr; }
    bool hasSeparator() const { return _separator != nullptr; }
    /// What the place column shows: a medal's name, or the number.
    std::string placeShown() const;
    double nameWidth() const;

protected:
    void visualize() override;

private:
    std::shared_ptr<const UserDataObject> _user;
    std::string _iconURL;
    int _allMoney;
    int _place;
    int _type; ///< kept, not read
    int _legendAchieveId;
    bool _addSeparator;
    int _width;
    Color _backgroundColor;

    Ref<PlaceBadge> _badge;
    Ref<Label> _name;
    Ref<DisplayObject> _reward;
    Ref<Image> _separator;
};

/// The event's leaders under the player's own row, asked for once the view first shows.
class EventRatingTabUI : public TexturizedSprite {
public:
    EventRatingTabUI(int width, int height) : _width(width), _height(height) {}

    const std::vector<Ref<EventRatingTabTile>>& rows() const { return _rows; }
    EventRatingTabTile* ownRow() const { return _own.get(); }
    bool showsEmpty() const { return _emptyBack != nullptr; }

protected:
    void visualize() override;

private:
    void update();
    void clear();
    int rewardOf(int place) const;
    std::string iconName() const;

    int _width;
    int _height;
    /// The list's event: the one running at each notice, or the last one while none runs.
    std::shared_ptr<const model::BaseGlobalEventInfo> _record;
    std::vector<Ref<DisplayObject>> _parts;
    Ref<Image> _emptyBack;
    Ref<EventRatingTabTile> _own;
    Ref<ScrollContainer> _scroll;
    std::vector<Ref<EventRatingTabTile>> _rows;
};

/// The third page of the event dialog.
class EventRatingTab : public BaseItemTab {
public:
    using BaseItemTab::BaseItemTab;

    void initialize(int contentWidth, int contentHeight) override;
    EventRatingTabUI* view() const { return _view.get(); }

private:
    Ref<EventRatingTabUI> _view;
};

} // namespace qm
