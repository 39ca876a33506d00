#pragma once

#include "game/model/queue.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

struct ResearchData;

/// One research in the academy's list: its picture with a level badge, its name and what it does. Its border shows
/// whether it is being researched.
class ResearchItemTile : public View {
public:
    explicit ResearchItemTile(bool isTop = false) : _isTop(isTop) {}

    void updateData(std::shared_ptr<const ResearchData> record, int level);
    int level() const { return _level; }
    void setLevel(int level);
    bool active() const { return _active; }
    void setActive(bool active);
    bool isTop() const { return _isTop; }
    void setIsTop(bool isTop);
    const std::shared_ptr<const ResearchData>& researchData() const { return _record; }
    /// With `flag`, asks for the tutorial's pointer on this tile.
    void updateTutorial(bool flag);

    Rect localBounds() const override { return {0, 0, _width, _height}; }

protected:
    void onCreate() override;

private:
    void writeName();

    std::shared_ptr<const ResearchData> _record;
    int _level = 0;
    bool _active = false;
    bool _isTop;
    double _width = 700;
    double _height = 0;
    Ref<Image> _separator;
    Ref<Image> _arrow;
    Ref<Label> _name;
    Ref<Label> _description;
    Ref<View> _iconGroup;
    Ref<Image> _border;
    Ref<Image> _badge;
    Ref<Label> _badgeLabel;
};

/// The academy's list of researches, one tile each, in the order given. A tap selects a tile's research and raises
/// ResearchEvent::TILE_CLICK; so does `selectItem`.
class ResearchItemsList : public TexturizedSprite {
public:
    ResearchItemsList(double width, double height, std::vector<std::shared_ptr<const ResearchData>> records,
                      std::vector<int> levels)
        : _width(width), _height(height), _records(std::move(records)), _levels(std::move(levels)) {}

    void updateActive(const SharedList<model::QueueResearch>& queue);
    void updateResearchesLevel(const std::vector<int>& levels);
    void selectItem(std::shared_ptr<const ResearchData> record, int level);
    void updateTutorial();
    void setVisible(bool visible) override;

    const std::shared_ptr<const ResearchData>& selectedResearchData() const { return _selected; }
    int selectedLevel() const { return _selectedLevel; }
    const std::vector<Ref<ResearchItemTile>>& tiles() const { return _tiles; }

protected:
    void visualize() override;

private:
    void createList();

    double _width;
    double _height;
    std::vector<std::shared_ptr<const ResearchData>> _records;
    std::vector<int> _levels;
    Ref<ScrollContainer> _scroll;
    std::vector<Ref<ResearchItemTile>> _tiles;
    std::shared_ptr<const ResearchData> _selected;
    int _selectedLevel = 0;
};

} // namespace qm
