#pragma once

#include "game/model/holdings.hpp"
#include "game/rules/fwd.hpp"
#include "view/components/image_containers.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/progress_bars.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

namespace model {
class Task;
}

/// The textures and fonts of a marshal's experience bar.
struct MarshalBarStyle {
    std::string_view back;
    std::string_view fill;
    TextStyle text;
    double width = 0;
    double startValue = 0; ///< where a new bar stands

    static const MarshalBarStyle LONG, SHORT;
};

/// A marshal's experience bar, whose label has bold runs. The tile's long bar and the card's short one differ only in
/// their style. It is made where the GUI textures are in.
class MarshalProgressBar : public View {
public:
    explicit MarshalProgressBar(const MarshalBarStyle& style) : _style(style), _value(style.startValue) {}

    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    double value() const { return _value; }
    void setRange(double minimum, double maximum);
    /// Kept within the range.
    void setValue(double value);
    void setText(std::string text);
    /// "<b>value</b>/maximum", both in whole digit groups.
    void setTexts(int value, int maximum);
    const std::string& text() const { return _label->text(); }
    /// The share of the track that the fill covers.
    double filled() const;

protected:
    void onCreate() override;

private:
    void refresh();

    const MarshalBarStyle& _style;
    double _minimum = 0;
    double _maximum = 100;
    double _value;
    Ref<Image> _back;
    Ref<Image> _fill;
    Ref<Label> _label;
};

/// The tile's bar, which a new tile shows half full.
class MarshalInfoProgressF : public MarshalProgressBar {
public:
    MarshalInfoProgressF() : MarshalProgressBar(MarshalBarStyle::LONG) {}
};

/// The card's bar, which a new card shows full.
class MarshalInfoTemplateProgressF : public MarshalProgressBar {
public:
    MarshalInfoTemplateProgressF() : MarshalProgressBar(MarshalBarStyle::SHORT) {}
};

/// The experience that fills a level: 0 where the level table has no entry.
int marshalThreshold(int level);

/// One boost row: a back, an icon, a text of two lines at most. Its user fills `icon` and `label`.
class RecipeBonusIF : public View {
public:
    static constexpr Size SIZE{360, 80};

    Ref<Image> back;
    Ref<PictureHolder> icon;
    Ref<Label> label;

protected:
    void onCreate() override;
};

/// A boost's row with its icon and its text for a value.
Ref<RecipeBonusIF> makeBoostRow(int boostId, double value);

/// The box of a piece of armour: its class colour, the picture and the countdown of its removal.
class ArmorIconContainerIF : public View {
public:
    static constexpr int BOX = 156;

    Ref<Image> back;
    Ref<ColoredRectange> typeBack;
    Ref<PictureHolder> iconSlot;
    Ref<Sprite> progress;
    Ref<Sprite> progressIcon;
    Ref<Label> progressTimeLabel;

protected:
    void onCreate() override;
};

/// The removal's buttons: speed up at the left, cancel at the right.
class MarshalArmorInsertIF : public View {
public:
    Ref<Button> btnSpeed;
    Ref<Button> btnCancel;

protected:
    void onCreate() override;
};

/// The layout of one armour slot: its box, the silhouette of an empty slot, and a row of buttons under it.
class MarshalArmorIF : public TexturizedSprite {
public:
    static constexpr int WIDTH = 240;
    static constexpr int BUTTONS_Y = 192;

    explicit MarshalArmorIF(int protectionId) : _protectionId(protectionId) {}

    Ref<ArmorIconContainerIF> icon;
    Ref<Image> preview;
    Ref<RedRegularButton> btnPullOff;
    Ref<GreenRegularButton> btnPutOn;
    Ref<MarshalArmorInsertIF> inserting;
    Ref<LevelTile> level;

protected:
    void visualize() override;

private:
    int _protectionId;
};

/// The marshal sheet: portrait, name, description, experience, the three armour slots and the boosts.
class MarshalInfoTemplateIF : public TexturizedSprite {
public:
    static constexpr int MARGIN = 24;
    /// Of the boosts' caption, notice and rows; the info mode's are higher, since its slots have no buttons.
    struct BoostPlaces {
        double caption, none, rows;
    };
    static constexpr BoostPlaces EDIT_PLACES{602, 657, 660};
    static constexpr BoostPlaces INFO_PLACES{518, 573, 575};

    static TextureNames textureNames();

    Ref<ImageContainer243x243> iconSlot;
    Ref<LevelTile> level;
    Ref<MarshalInfoTemplateProgressF> progress;
    Ref<VectorText> nameLabel;
    Ref<VectorText> levelLabel;
    Ref<VectorText> descriptionLabel;
    Ref<Image> backArmsCaption;
    Ref<Label> textArmors;
    std::array<Ref<MarshalArmorIF>, 3> tiles;
    Ref<Image> backCharactCaption;
    Ref<Label> textBonuses;
    Ref<Label> textNone;
    Ref<Sprite> scrollSlot;

    /// Moves the boosts' block.
    void placeBoosts(const BoostPlaces& places);

protected:
    void visualize() override;
};

/// One armour slot of a marshal's card. In edit mode an empty slot can be filled, a worn piece taken off, and its
/// removal cancelled or sped up.
class MarshalArmorTile : public Object {
public:
    MarshalArmorTile(Ref<MarshalArmorIF> layout, int protectionId, bool changeArmor, bool infoMode = false)
        : _layout(std::move(layout)), _protectionId(protectionId), _changeArmor(changeArmor), _infoMode(infoMode) {}

    /// `own` says that the marshal is one of the player's, whose removals are looked up.
    void update(std::shared_ptr<const model::ArmorInfo> armor, int generalId, bool own = true);
    void updateTime();
    /// Of the worn piece's class.
    std::vector<BoostDataObject> boosts() const;
    /// The removal being shown.
    const std::shared_ptr<model::Task>& task() const { return _task; }
    int protectionId() const { return _protectionId; }
    void finalise();

protected:
    void onCreate() override;

private:
    void show();
    void putOn();
    void takeOff();
    void cancel();
    void speedUp();

    Ref<MarshalArmorIF> _layout;
    int _protectionId;
    bool _changeArmor;
    bool _infoMode;
    int _generalId = 0;
    std::shared_ptr<const model::ArmorInfo> _armor;
    std::shared_ptr<const ArmorData> _record;
    std::shared_ptr<model::Task> _task;
    Ref<CircularProgressBar> _circle;
};

/// Fills a `MarshalInfoTemplateIF` with a marshal, and keeps it current while the card is open.
class MarshalInfoComponent : public Object {
public:
    /// Left to right: helmet, armour, weapon.
    static constexpr std::array<int, 3> SLOTS{3, 2, 1};
    static constexpr Size ROW = RecipeBonusIF::SIZE;

    MarshalInfoComponent(Ref<MarshalInfoTemplateIF> layout, bool changeArmor = false, bool infoMode = false)
        : _layout(std::move(layout)), _changeArmor(changeArmor), _infoMode(infoMode) {}

    /// Without a record, that of the marshal's id.
    void update(std::shared_ptr<const model::MarshalInfo> marshal, std::shared_ptr<const MarshalData> record = {});
    void finalise();

    const MarshalArmorTile& slot(int index) const { return *_slots.at(index); }
    /// By boost id.
    const std::map<int, double>& boostSums() const { return _sums; }
    ScrollContainer* boostList() const { return _boosts.get(); }

protected:
    void onCreate() override;

private:
    void showSlots();
    void showBoosts();
    void onTask(const std::shared_ptr<model::Task>& task);

    Ref<MarshalInfoTemplateIF> _layout;
    bool _changeArmor;
    bool _infoMode;
    std::shared_ptr<const model::MarshalInfo> _marshal;
    std::shared_ptr<const MarshalData> _record;
    std::array<Ref<MarshalArmorTile>, 3> _slots;
    std::map<int, double> _sums;
    Ref<ScrollContainer> _boosts;
};

/// One marshal in full, in a scroll of its own: the general staff's page in edit mode, the marshal's dialog read-only.
/// Every host calls `close` before it lets the panel go, since the card listens until then.
class MarshalPanel : public TexturizedSprite {
public:
    MarshalPanel(int contentWidth, int contentHeight, bool infoMode = false)
        : _contentWidth(contentWidth), _contentHeight(contentHeight), _infoMode(infoMode) {}

    /// What the sheet draws, for a host that waits for it.
    static TextureNames textureNames() { return MarshalInfoTemplateIF::textureNames(); }

    void open();
    void update(std::shared_ptr<const model::MarshalInfo> marshal, std::shared_ptr<const MarshalData> record = {});
    void close();

    MarshalInfoTemplateIF* sheet() const { return _template.get(); }
    MarshalInfoComponent* component() const { return _component.get(); }
    ScrollContainer* scroll() const { return _scroll.get(); }

protected:
    void visualize() override;

private:
    int _contentWidth;
    int _contentHeight;
    bool _infoMode;
    bool _opened = false;
    std::shared_ptr<const model::MarshalInfo> _marshal;
    std::shared_ptr<const MarshalData> _record;
    Ref<ScrollContainer> _scroll;
    Ref<MarshalInfoTemplateIF> _template;
    Ref<MarshalInfoComponent> _component;
};

} // namespace qm
