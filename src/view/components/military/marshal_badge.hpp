#pragma once

#include "view/widgets/texturized.hpp"

#include <array>
#include <map>
#include <optional>

namespace qm {

class LabeledProgressBar;
class LevelTextUI;
class SlotUI;

/// What a marshal badge shows of one marshal.
struct MarshalBadgeContent {
    int id = 0; ///< his type in the rules
    int level = 0;
    int xp = 0;
    /// Armour ids by slot (1 weapon, 2 body armour, 3 headgear); none leaves the slots empty, as for a marshal whom a
    /// watchtower does not see that closely.
    std::optional<std::map<int, int>> armors = std::map<int, int>();
    /// A notice's marshal whom the watchtower does not show: "?" and the word for a marshal.
    bool hidden = false;
};

/// A marshal in one block: his portrait with its level, his name, an experience bar and the three armour slots; for
/// the attack page's list also a radio mark and a separator under it. Every part may be set before it is built.
class MarshalBadge : public TexturizedSprite {
public:
    struct Options {
        bool radio = false;
        bool separator = false;
        double width = 720;
    };

    static constexpr double HEIGHT = 222;
    static constexpr int SLOT_SIZE = 180;
    /// Left to right: headgear, body armour, weapon.
    static constexpr std::array<int, 3> SLOTS{3, 2, 1};

    MarshalBadge() = default;
    explicit MarshalBadge(Options options) : _options(options) {}

    /// Shows it all at once, the portrait only when its address differs from the one shown.
    void fill(const MarshalBadgeContent& content);

    const std::string& level() const { return _level; }
    void setLevel(std::string level);
    const std::string& name() const { return _name; }
    void setName(std::string name);
    const std::string& experienceText() const { return _xpText; }
    /// Without a need, the bar stays empty.
    void setExperience(std::string text, int xp, int need);
    /// An empty address shows an empty slot.
    void setPortrait(std::string url);
    const std::string& portrait() const { return _portrait; }
    /// The piece's small icon in place of the slot's empty picture and caption; an empty address empties the slot.
    void wear(int slot, std::string iconUrl);
    const std::string& worn(int slot) const;
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    bool separatorVisible() const { return _separatorVisible; }
    void setSeparatorVisible(bool visible);

    /// Null until built.
    SlotUI* iconSlot() const { return _slot.get(); }
    LevelTextUI* levelBadge() const { return _levelBadge.get(); }
    Label* textName() const { return _textName.get(); }
    LabeledProgressBar* progress() const { return _progress.get(); }
    Label* slotLabel(int slot) const;
    DisplayObject* emptyPicture(int slot) const;
    DisplayObject* radioMark() const { return _selected ? _radioEnabled.get() : _radioDisabled.get(); }

protected:
    void visualize() override;

private:
    struct Box {
        Ref<Image> empty;
        Ref<Label> caption;
        Ref<ImageURL> icon;
        std::string url;
    };
    static int boxOf(int slot);
    void showBox(int index);
    void showPortrait();
    void showExperience();

    Options _options;
    std::string _level;
    std::string _name;
    std::string _xpText;
    int _xp = 0;
    int _need = 0;
    std::string _portrait;
    bool _selected = false;
    bool _separatorVisible = true;
    std::array<Box, 3> _boxes;
    Ref<SlotUI> _slot;
    Ref<ImageURL> _portraitImage;
    Ref<LevelTextUI> _levelBadge;
    Ref<Label> _textName;
    Ref<LabeledProgressBar> _progress;
    Ref<Image> _radioEnabled;
    Ref<Image> _radioDisabled;
    Ref<Image> _separator;
};

} // namespace qm
