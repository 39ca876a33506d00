#pragma once

#include "view/dialogs/event/event_tab_base_tile.hpp"
#include "view/widgets/texturized_controls.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

struct LegendaryAchievementData;
class ImageURL;

namespace model {
class Task;
struct BaseGlobalEventInfo;
} // namespace model

/// The running event's production bonus: a bar of up to five steps, the bonus and the time it still lasts.
class EventInfoBonusSection : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 120;
    static constexpr int MAX_PROGRESS_LENGTH = 5;

    explicit EventInfoBonusSection(double width) : _width(width) {}

    /// The bar's width for a bonus level on a section of that width.
    static int barWidth(int bonusId, double width);
    double barShown() const { return _bar ? _bar->width() : 0; }
    /// The text shown: the bonus and its time, or the no-bonus line.
    std::string shownText() const;

protected:
    void visualize() override;

private:
    void refresh();
    void addBonusLabel();
    void addTimeLabel();
    void centrePair();

    double _width;
    int _bonusId = 0;
    Ref<Image> _back;
    Ref<Image> _line;
    Ref<Image> _bar;
    Ref<Label> _caption;
    Ref<Label> _bonusLabel;
    Ref<Label> _timeLabel;
    Ref<Label> _noBonusLabel;
};

/// One place's reward: the legendary achievement's picture, the place, its description and the might it gives.
class EventInfoTabTile : public EventTabBaseTile {
public:
    static constexpr int POWER_HEIGHT = 58;

    /// A null record shows the place alone.
    EventInfoTabTile(std::string place, std::shared_ptr<const LegendaryAchievementData> record, int descriptionSize,
                     bool clickable, bool separator)
        : EventTabBaseTile(descriptionSize, clickable, separator),
          _place(std::move(place)),
          _record(std::move(record)) {}

    Rect localBounds() const override { return {0, 0, WIDTH, double(HEIGHT + POWER_HEIGHT)}; }

protected:
    void visualize() override;
    void addIcon() override;
    void addUnitNameLabel() override;
    void addUnitDescriptionLabel() override;

private:
    std::string _place;
    std::shared_ptr<const LegendaryAchievementData> _record;
    Ref<Image> _mightIcon;
    Ref<Label> _mightLabel;
};

/// The rewards of places 1 to 3.
class EventInfoTabTilesContainer : public TexturizedComplexSprite {
public:
    static constexpr int ROW_HEIGHT = EventTabBaseTile::HEIGHT + EventInfoTabTile::POWER_HEIGHT;

    explicit EventInfoTabTilesContainer(int eventType) : _eventType(eventType) {}

protected:
    void addTexturizedChildren() override;
    void visualize() override {}

private:
    int _eventType;
    std::vector<Ref<EventInfoTabTile>> _rows;
};

/// The column of the description page: picture, time, the way to the event, its text, the bonus, the rewards and a
/// note on the shop. It closes the dialog at the first second without an event.
class EventInfoTabUI : public TexturizedSprite {
public:
    EventInfoTabUI(int width, int height) : _width(width), _height(height) {}

    std::string timeText() const;

protected:
    void visualize() override;

private:
    void update();
    void centreTime();
    void goHandler();
    void onIllustration();

    int _width;
    int _height;
    std::shared_ptr<const model::BaseGlobalEventInfo> _record;
    std::shared_ptr<model::Task> _task;
    /// The event that the dialog was opened for, and the latest of its stages that it has shown.
    int _shownType = 0;
    int _shownStatus = 0;
    Ref<TexturizedScrollContainer> _column;
    Ref<Image> _topBack;
    Ref<ImageURL> _illustration;
    Ref<Image> _illustrationFrame;
    Ref<Image> _timeIcon;
    Ref<Label> _timeLabel;
    Ref<Label> _missionLabel;
    Ref<DisplayObject> _goButton;
    Ref<Label> _description;
    Ref<EventInfoBonusSection> _bonus;
    Ref<DisplayObject> _rewardsCaption;
    Ref<EventInfoTabTilesContainer> _rows;
    Ref<Label> _shopNote;
};

/// The first page of the event dialog, and while the event is only announced the only one.
class EventInfoTab : public BaseItemTab {
public:
    using BaseItemTab::BaseItemTab;

    void initialize(int contentWidth, int contentHeight) override;

private:
    Ref<EventInfoTabUI> _view;
};

} // namespace qm
