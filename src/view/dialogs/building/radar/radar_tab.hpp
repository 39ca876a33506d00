#pragma once

#include "game/core/events/march.hpp"
#include "view/windows/section.hpp"

namespace qm {

class EmptyUI;
class RadarTilesContainer;
class SimpleComboBox;
struct ComboBoxRow;
struct RadarGoto;

/// The watchtower's page: places of one type and level range around the city, nearest first, each with a way to the
/// map and to a march. The march manager searches and keeps the answers; the filters are kept in the player's
/// settings, so that the page opens on them again and is answered from that cache.
class RadarTab : public Section {
public:
    /// The distance that a result shows and is ordered by: straight, to a tenth, halves up.
    static double roundedDistance(Point from, Point to);
    /// The filter's index kept under a key, or 0 for none or one outside `size`.
    static int storedIndex(std::string_view key, int size);
    /// The radius line's text for a watchtower of that level; 0 without one.
    static std::string radiusText(int level);

    SimpleComboBox& typeFilter() const { return *_typeFilter; }
    SimpleComboBox& levelFilter() const { return *_levelFilter; }
    Label& radiusLabel() const { return *_radius; }
    Label& countLabel() const { return *_count; }
    Sprite& filterArea() const { return *_filters; }
    EmptyUI* notice() const { return _notice.get(); }
    RadarTilesContainer* results() const { return _results.get(); }
    bool waiting() const { return _waiting; }

protected:
    void visualize() override;
    void onDispose() override;

private:
    void onTypeChange(const ComboBoxRow& row);
    void onLevelChange(const ComboBoxRow& row);
    void onFound(const FindedLocations& found);
    void onSearchDone();
    void updateTower();
    void onGoto(const RadarGoto& click);
    void showResults(std::vector<std::shared_ptr<LocationDataObject>> list);

    int _type = 0;
    std::optional<std::pair<int, int>> _range;
    bool _waiting = false;
    bool _firstEntry = false;
    Ref<Sprite> _filters;
    Ref<Label> _radius;
    Ref<Label> _count;
    Ref<SimpleComboBox> _typeFilter;
    Ref<SimpleComboBox> _levelFilter;
    Ref<Image> _separator;
    Ref<EmptyUI> _notice;
    Ref<RadarTilesContainer> _results;
};

} // namespace qm
