#pragma once

#include "game/rules/daily_quest_data.hpp"
#include "view/components/leader_parts.hpp"
#include "view/windows/section.hpp"

namespace qm {

namespace model {
class Task;
}

/// The points bar over the check points: a segment each, of fixed widths, so that the fill reaches a check point's
/// mark exactly when the points reach it, whatever their values.
class DailyQuestProgress : public View {
public:
    static constexpr int WIDTH_0 = 138;
    static constexpr int WIDTH_1 = 213;
    static constexpr int WIDTH_2 = 360;
    static constexpr int HEIGHT = 36;

    /// `checkPoints` sorted; a type with fewer than three ends the bar at its last one.
    explicit DailyQuestProgress(std::vector<CheckPointData> checkPoints, int currentValue = 0)
        : _checkPoints(std::move(checkPoints)), _firstValue(currentValue) {}

    /// The same value twice in a row draws nothing.
    void update(int value);
    /// In whole pixels; 0 hides the fill.
    static int fillLength(const std::vector<CheckPointData>& checkPoints, int value);
    int shownLength() const { return _length; }

protected:
    void onCreate() override;

private:
    std::vector<CheckPointData> _checkPoints;
    int _firstValue;
    int _value = -1;
    int _length = 0;
    Ref<DisplayObject> _fill;
};

/// The running contest: its time, the player's points on the bar, the check points' presents and the places' prizes.
class DailyQuestInfoTab : public Section {
protected:
    void visualize() override;
    void onActivate() override;

private:
    void updateTime();
    void updatePoint();
    Ref<View> addCheckPoint(std::size_t index, double width);
    Ref<View> addPlaceRow(int place, const std::vector<PresentData>& presents);

    int _type = 0;
    std::shared_ptr<const DailyQuestData> _rules;
    std::vector<CheckPointData> _checkPoints;
    std::shared_ptr<model::Task> _task;
    Ref<Label> _time;
    Ref<Label> _pointCaption;
    Ref<Label> _pointValue;
    Ref<DailyQuestProgress> _progress;
    std::vector<Ref<Image>> _ready;
};

} // namespace qm
