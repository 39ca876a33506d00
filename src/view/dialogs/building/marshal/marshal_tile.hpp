#pragma once

#include "game/model/holdings.hpp"
#include "game/rules/fwd.hpp"
#include "view/components/marshal_card.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

/// An empty armour place of a tile: a silhouette with the slot's name on it.
class EmptySlotF : public View {
public:
    static constexpr Size BOX{158, 86};

    explicit EmptySlotF(std::string_view silhouette) : _silhouette(silhouette) {}

    Ref<Image> back;
    Ref<MeasurableLabel> label;

protected:
    void onCreate() override;

private:
    std::string_view _silhouette;
};

class EmptyHelmetF : public EmptySlotF {
public:
    EmptyHelmetF() : EmptySlotF("marshal_empty_helmet") {}
};
class EmptyBodyF : public EmptySlotF {
public:
    EmptyBodyF() : EmptySlotF("marshal_empty_body") {}
};
class EmptyWeaponF : public EmptySlotF {
public:
    EmptyWeaponF() : EmptySlotF("marshal_empty_weapon") {}
};

/// The block of a hired marshal: name, level, state, experience and the three armour places.
class MarshalInfoF : public View {
public:
    Ref<Image> back;
    Ref<Label> nameLabel;
    Ref<LevelTile> levelLabel;
    Ref<Image> stateBg;
    Ref<Image> iconAttack;
    Ref<Image> iconReinforce;
    Ref<Image> iconRune;
    Ref<MarshalInfoProgressF> progress;
    /// Left to right: helmet, armour, weapon.
    Ref<EmptySlotF> emptyHelmet;
    Ref<EmptySlotF> emptyBody;
    Ref<EmptySlotF> emptyWeapon;
    Ref<Sprite> headIcon;
    Ref<Sprite> bodyIcon;
    Ref<Sprite> weaponIcon;

protected:
    void onCreate() override;
};

/// The block of the hire row.
class HireMarshalF : public View {
public:
    Ref<Image> back;
    Ref<Label> nameLabel;
    Ref<Label> hireLabel;
    Ref<GreenRegularButton> hireBtn;

protected:
    void onCreate() override;
};

class MarshalTileTemplateIF : public View {
public:
    static constexpr int HEIGHT = 190;

    Ref<ImageContainer150x150> icon;
    Ref<MarshalInfoF> info;
    Ref<HireMarshalF> hire;
    Ref<Image> arrow;
    Ref<Image> separatorBottom;

protected:
    void onCreate() override;
};

/// What a tile shows in place of a marshal when it has neither record nor hire row.
class EmptyMarshalTileTemplateIF : public Sprite {};

/// A row of the general staff's list: a hired marshal, the hire row (no record, not blank) or a blank.
class MarshalTile : public TexturizedSprite {
public:
    using ClickHandler = std::function<void(std::shared_ptr<const MarshalData>)>;

    explicit MarshalTile(std::shared_ptr<const MarshalData> data, bool isEmptyTile = true,
                         std::shared_ptr<const model::MarshalInfo> info = {})
        : _data(std::move(data)), _isEmptyTile(isEmptyTile), _info(std::move(info)) {}

    const std::shared_ptr<const MarshalData>& data() const { return _data; }
    const std::shared_ptr<const model::MarshalInfo>& info() const { return _info; }
    std::shared_ptr<const MarshalData> marshalData;
    ClickHandler clickHandler;

    void setSelected(bool selected) { _selected = selected; }
    void setAttack(bool value) { setState(_attack, value); }
    void setReinforce(bool value) { setState(_reinforce, value); }
    void setRuneRemove(bool value) { setState(_runeRemove, value); }
    /// The three flags of a marshal's state.
    void showState(int state);

    void updateLevel();
    void updateProgress();
    void updateArmorInfo();
    void setSeparatorVisible(bool visible);
    void updateQuestHelp();
    void destroy();

    MarshalTileTemplateIF* layout() const { return _layout.get(); }
    bool attack() const { return _attack; }
    bool reinforce() const { return _reinforce; }
    bool runeRemove() const { return _runeRemove; }

protected:
    void visualize() override;
    void onDispose() override;

private:
    void setState(bool& flag, bool value);
    void showStateIcons();

    std::shared_ptr<const MarshalData> _data;
    bool _isEmptyTile;
    std::shared_ptr<const model::MarshalInfo> _info;
    bool _selected = false;
    bool _attack = false;
    bool _reinforce = false;
    bool _runeRemove = false;
    bool _separator = true;
    Ref<MarshalTileTemplateIF> _layout;
    Ref<EmptyMarshalTileTemplateIF> _blank;
};

} // namespace qm
