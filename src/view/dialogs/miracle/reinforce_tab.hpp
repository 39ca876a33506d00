#pragma once

#include "game/model/troops.hpp"
#include "game/protocol/records/alliance.hpp"
#include "view/widgets/buttons.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

class ScrollContainer;
class MarshalUnitsComponent;

struct MarshalInfoRequest {
    int index = 0;
    int maxIndex = 0;
    std::shared_ptr<model::DefenceInfo> info;
};

/// One squad at the wonder: its owner and his level, his city with a link to it, the squad's size, and for the
/// player's own a recall button. A tap elsewhere on it opens its marshal view.
class MiracleReinforceTabTile : public TexturizedSprite {
public:
    static constexpr BubblingEvent<MarshalInfoRequest> SHOW_MARSHAL_INFO{"showMarshalInfo"};
    static constexpr int HEIGHT = 130;
    static constexpr int MAX_WIDTH = 380;

    MiracleReinforceTabTile(int index, int maxIndex, std::shared_ptr<DefenceDataObject> defence,
                            std::function<void()> cancelCallback, int width, bool showSeparator)
        : _index(index),
          _maxIndex(maxIndex),
          _defence(std::move(defence)),
          _cancelCallback(std::move(cancelCallback)),
          _width(width),
          _showSeparator(showSeparator) {}

    long long totalArmyCount() const;
    Button* recallButton() const { return _recall.get(); }

protected:
    void visualize() override;

private:
    void onTouch(const TouchEvent& event);
    void askToRecall();

    int _index;
    int _maxIndex;
    std::shared_ptr<DefenceDataObject> _defence;
    std::function<void()> _cancelCallback;
    int _width;
    bool _showSeparator;
    bool _touchOnControl = false; ///< the touch in progress began on the link or the recall button
    Ref<Button> _recall;
};

/// The army at the wonder: its total, a line a unit type, then a row a squad; or the empty state.
class MiracleReinforceUI : public TexturizedSprite {
public:
    static constexpr LocalEvent<> VALIDATED{"validated"};

    MiracleReinforceUI(std::shared_ptr<LocationInfoDataObject> info, int width, int height)
        : _info(std::move(info)), _width(width), _height(height) {}

    const std::shared_ptr<LocationInfoDataObject>& current() const { return _info; }
    /// Empties the list after a recall, until the location is told anew.
    void updateDefencesHandler();
    bool cleared() const { return _cleared; }
    const std::vector<Ref<MiracleReinforceTabTile>>& rows() const { return _rows; }

protected:
    void visualize() override;

private:
    void build();
    void takeRecord(std::shared_ptr<LocationInfoDataObject> record);
    void onPrefectureUpdate();

    std::shared_ptr<LocationInfoDataObject> _info;
    int _width;
    int _height;
    bool _cleared = false;
    Ref<Sprite> _content;
    Ref<Image> _strip;
    Ref<Label> _total;
    Ref<Sprite> _caption;
    std::vector<Ref<MiracleReinforceTabTile>> _rows;
    std::vector<Ref<DisplayObject>> _lines;
};

/// One squad's marshal and units, with arrows to the squads before and after it and, for the player's own, a recall.
class MiracleReinforceMarshalInfo : public TexturizedSprite {
public:
    static constexpr LocalEvent<> CONFIRM_RETURN_REINFORCE{"confirmReturnReinforce"};
    static constexpr BubblingEvent<int> PREV_MARSHAL_SHOW{"prevMarshalShow"};
    static constexpr BubblingEvent<int> NEXT_MARSHAL_SHOW{"nextMarshalShow"};
    static constexpr int CANCEL_BACKGROUND_HEIGHT = 84;

    MiracleReinforceMarshalInfo(int index, int maxIndex, std::shared_ptr<model::DefenceInfo> defenceInfo, int width,
                                int height)
        : _index(index), _maxIndex(maxIndex), _info(std::move(defenceInfo)), _width(width), _height(height) {}

    int index() const { return _index; }
    BackButton* previous() const { return _previous.get(); }
    BackButton* next() const { return _next.get(); }

protected:
    void visualize() override;

private:
    bool isOwn() const;
    void askToRecall();

    int _index;
    int _maxIndex;
    std::shared_ptr<model::DefenceInfo> _info;
    int _width;
    int _height;
    Ref<BackButton> _previous;
    Ref<BackButton> _next;
};

/// The second tab of the wonder dialog, for the holder's members: the army there, and a marshal view over it.
class MiracleReinforceTab : public BaseItemTab {
public:
    static constexpr LocalEvent<> HIDE_BANKPANEL{"hideBankpanel"};
    static constexpr LocalEvent<> SHOW_BANKPANEL{"showBankpanel"};

    MiracleReinforceTab(std::shared_ptr<LocationInfoDataObject> info, std::vector<int> labels)
        : BaseItemTab({}, std::move(labels)), _info(std::move(info)) {}

    void initialize(int contentWidth, int contentHeight) override;
    void back() override;
    MiracleReinforceUI* list() const { return _list.get(); }
    MiracleReinforceMarshalInfo* marshalView() const { return _marshal.get(); }

protected:
    void onDispose() override;

private:
    void showMarshal(int index, int maxIndex, std::shared_ptr<model::DefenceInfo> info);
    void removeMarshal();
    void showNeighbour(int index);

    std::shared_ptr<LocationInfoDataObject> _info;
    Ref<ScrollContainer> _scroll;
    Ref<MiracleReinforceUI> _list;
    Ref<MiracleReinforceMarshalInfo> _marshal;
};

} // namespace qm
