#pragma once

#include "view/components/marshal_card.hpp"
#include "view/dialogs/building/marshal/add_marshal_panel.hpp"
#include "view/dialogs/building/marshal/marshal_tile.hpp"
#include "view/windows/section.hpp"

namespace qm {

using Marshals = std::vector<std::shared_ptr<const model::MarshalInfo>>;
using MarshalRecords = std::vector<std::shared_ptr<const MarshalData>>;

struct MarshalType {
    int type = 0;
};

/// The general staff's list of hired marshals, and the hire row after them while another can be hired.
class MarshalList : public View {
public:
    static constexpr LocalEvent<> ADD_MARSHAL_CLICK{"addMarshalClick"};
    static constexpr LocalEvent<> MARSHAL_CLICK{"marshalClick"};
    static constexpr LocalEvent<MarshalType> UPDATE_DATA{"updateData"};

    MarshalList(int contentWidth, int contentHeight) : _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    void createTiles(const Marshals& marshals, const MarshalRecords& records, bool needEmptyTile);
    void reset(std::shared_ptr<const MarshalData> record);
    void updateState(const Marshals& marshals, const MarshalRecords& records);
    void updateArmorsInfo(int marshalId);
    void updateQuestHelp();
    void finalize();

    const std::shared_ptr<const MarshalData>& tileData() const { return _tileData; }
    void setTileData(std::shared_ptr<const MarshalData> record) { _tileData = std::move(record); }
    void setVisible(bool visible) override;

    ScrollContainer* scroll() const { return _scroll.get(); }
    MarshalTile* tileOf(int type) const;
    MarshalTile* hireTile() const { return _hireTile.get(); }

protected:
    void onCreate() override;

private:
    int _contentWidth;
    int _contentHeight;
    Ref<ScrollContainer> _scroll;
    std::map<int, Ref<MarshalTile>> _tiles; ///< by marshal type, kept while the page lives
    Ref<MarshalTile> _hireTile;
    std::shared_ptr<const MarshalData> _tileData;
};

/// The general staff's page: the list of marshals, one marshal's card, or the hire panel.
class MarshalTab : public Section {
public:
    void clickBackHandler() override;

    MarshalList* list() const { return _list.get(); }
    MarshalPanel* marshalPanel() const { return _marshalPanel.get(); }
    AddMarshalPanel* hirePanel() const { return _hirePanel.get(); }

protected:
    void visualize() override;
    void onActivate() override;
    void finalize() override;

private:
    void fillList();
    void openMarshalPanel(std::shared_ptr<const MarshalData> record);
    void openHirePanel();
    void closePanels();
    void refreshPanel();
    void onMarshalAdd();
    void onMarshalUpdate();
    void onArmorUpdate(const std::shared_ptr<model::MarshalInfo>& marshal);

    Ref<MarshalList> _list;
    Ref<AddMarshalPanel> _hirePanel;
    Ref<MarshalPanel> _marshalPanel;
};

/// The player's marshals in the model's order, and their records; those without a record are left out.
std::pair<Marshals, MarshalRecords> hiredMarshals();

} // namespace qm
