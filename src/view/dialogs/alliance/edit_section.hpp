#pragma once

#include "game/model/alliance_info.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/kit/text_input.hpp"
#include "platform/kit/toggles.hpp"
#include "view/dialogs/alliance/alliance_section.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class AllianceInfoComponent;

/// How the alliance admits members, and the switch that changes it.
class AdmissionPanel : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 62;

    AdmissionPanel(std::shared_ptr<model::IAllianceInfo> data, int contentWidth)
        : _data(std::move(data)), _contentWidth(contentWidth) {}

    ToggleSwitch* toggle() const { return _switch.get(); }
    Label* label() const { return _label.get(); }

protected:
    void visualize() override;

private:
    /// Raises the admission that the switch shows, unless it was the last raised and `force` is false.
    void applyState(bool force);
    void onSwitch();
    void showRecord();
    void onRefused();

    std::shared_ptr<model::IAllianceInfo> _data;
    int _contentWidth;
    Ref<Image> _back;
    Ref<Label> _label;
    Ref<ToggleSwitch> _switch;
    bool _lastRaised = false;
    /// A change of the player's is on its way to the server.
    bool _changing = false;
};

/// The bar that disbands the alliance.
class DeletePanel : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 96;

    DeletePanel(std::shared_ptr<model::IAllianceInfo> data, int contentWidth)
        : _data(std::move(data)), _contentWidth(contentWidth) {}

    Button* button() const { return _button.get(); }

protected:
    void visualize() override;

private:
    std::shared_ptr<model::IAllianceInfo> _data;
    int _contentWidth;
    Ref<Button> _button;
};

/// The leader's page: the alliance's description, its admission, and disbanding it.
class EditSectionUI : public TexturizedComplexSprite {
public:
    static constexpr int MAX_DESCRIPTION_CHARS = 150;

    EditSectionUI(int contentWidth, int contentHeight) : _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    TextInput* descriptionBox() const { return _box.get(); }
    Button* editButton() const { return _edit.get(); }
    Button* doneButton() const { return _done.get(); }
    AdmissionPanel* admission() const { return _admission.get(); }
    DeletePanel* disbandBar() const { return _disband.get(); }
    bool editing() const { return _editing; }

protected:
    void addTexturizedChildren() override;
    void visualize() override;

private:
    void setEditing(bool editing);
    void startEditing();
    void finishEditing();
    bool leadsIt() const;

    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<model::IAllianceInfo> _record;
    bool _editing = false;
    Ref<ScrollContainer> _scroll;
    Ref<AllianceInfoComponent> _info;
    Ref<TextInput> _box;
    Ref<Button> _edit, _done;
    Ref<AdmissionPanel> _admission;
    Ref<DeletePanel> _disband;
};

class EditSection : public BaseSection {
public:
    EditSectionUI* view() const { return static_cast<EditSectionUI*>(_ui.get()); }

protected:
    void addUI() override;
};

} // namespace qm
