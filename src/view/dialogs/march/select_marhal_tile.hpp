#pragma once

#include "game/model/holdings.hpp"
#include "game/rules/fwd.hpp"
#include "view/components/military/marshal_badge.hpp"

namespace qm {

/// One free marshal on the attack page. A still tap anywhere chooses him ("RadioClick"); one on his portrait first
/// opens his card ("MarshalClick"). The page marks the chosen one; the tile never marks itself.
class SelectMarhalTile : public View {
public:
    static constexpr double HEIGHT = MarshalBadge::HEIGHT;
    static constexpr double WIDTH = 768;

    void update(std::shared_ptr<const MarshalData> data, std::shared_ptr<model::MarshalInfo> info);
    void updateLevel(int level);
    bool selected() const { return _badge->selected(); }
    void setSelected(bool selected) { _badge->setSelected(selected); }

    const std::shared_ptr<const MarshalData>& data() const { return _data; }
    const std::shared_ptr<model::MarshalInfo>& info() const { return _info; }
    MarshalBadge& badge() const { return *_badge; }
    void setSeparatorVisible(bool visible) { _badge->setSeparatorVisible(visible); }

    double height() const override { return HEIGHT; }

protected:
    void onCreate() override;
    void onAddedToStage() override;

private:
    void fill();
    void hookPortrait();
    void nameSlot();
    void onTileTap();
    void onPortraitTap();

    std::shared_ptr<const MarshalData> _data;
    std::shared_ptr<model::MarshalInfo> _info;
    std::optional<int> _level;
    Ref<MarshalBadge> _badge;
    bool _listening = false;
    bool _portraitHooked = false;
};

} // namespace qm
