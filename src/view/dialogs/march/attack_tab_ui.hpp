#pragma once

#include "view/widgets/texturized.hpp"

namespace qm {

class BaseRegularButton;

/// The bar over the attack page's lists: the title, and under it for the unit list the select-all row.
class TopPanelUI : public TexturizedSprite {
public:
    static constexpr double TITLE_HEIGHT = 100;
    static constexpr double HEIGHT = 172; ///< with the select-all row
    static constexpr double TITLE_WIDTH = 720;

    const std::string& titileValue() const { return _title; }
    void setTitileValue(std::string title);
    /// How many lines of the title's width the title would take unwrapped; 0 without a title.
    int numLines() const;
    Label* selectAll() const { return _selectAll.get(); }
    BaseRegularButton* selectButton() const { return _selectButton.get(); }
    void setButtonVisibility(bool visible);

protected:
    void onCreate() override;
    void visualize() override;

private:
    std::string _title;
    bool _buttonVisible = false;
    Ref<Label> _titleLabel;
    Ref<Label> _selectAll;
    Ref<BaseRegularButton> _selectButton;
    Ref<Image> _separator;
};

/// The bar under the marshal list: a caption and the next button.
class MarshalPanelUI : public TexturizedSprite {
public:
    static constexpr double HEIGHT = 130;

    Label* captionLabel() const { return _caption.get(); }
    BaseRegularButton* nextButton() const { return _next.get(); }

protected:
    void onCreate() override;
    void visualize() override;

private:
    Ref<Label> _caption;
    Ref<BaseRegularButton> _next;
};

/// The bar under the unit list: travel time, army against its limit, load, and the button that sends the march.
class AttackPanelUI : public TexturizedSprite {
public:
    static constexpr double HEIGHT = 130;

    explicit AttackPanelUI(bool isAttack) : _isAttack(isAttack) {}

    Label* timeLabel() const { return _time.get(); }
    Label* countLabel() const { return _count.get(); }
    Label* vesLabel() const { return _ves.get(); }
    BaseRegularButton* attackButton() const { return _attack.get(); }
    /// Without the load the count takes the middle line.
    void setLoadVisible(bool visible);

protected:
    void onCreate() override;
    void visualize() override;

private:
    void arrange();

    bool _isAttack;
    bool _loadVisible = true;
    Ref<Image> _timeIcon;
    Ref<Label> _time;
    Ref<Label> _count;
    Ref<Label> _ves;
    Ref<BaseRegularButton> _attack;
};

/// The attack page's three bars; the page puts its lists between them.
class AttackTabUI : public View {
public:
    AttackTabUI(bool isAttack, double height) : _isAttack(isAttack), _height(height) {}

    TopPanelUI& topPanel() const { return *_top; }
    MarshalPanelUI& marshalPanel() const { return *_marshals; }
    AttackPanelUI& attackPanel() const { return *_attack; }

protected:
    void onCreate() override;

private:
    bool _isAttack;
    double _height;
    Ref<TopPanelUI> _top;
    Ref<MarshalPanelUI> _marshals;
    Ref<AttackPanelUI> _attack;
};

} // namespace qm
