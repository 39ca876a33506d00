#pragma once

#include "game/rules/quest_help_data.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/windows/base_panel.hpp"
#include "view/windows/panel.hpp"

namespace qm {

/// The tutorial's pointer at a fixed place of the screen, for the controls of the HUD. It is empty unless its step is
/// an arrow step of a guided quest, and hides while the chat is open.
class QuestHelpDialog : public WithData<BasePanel, std::shared_ptr<const QuestHelpDataStep>> {
public:
    int layer() const override { return UILayerManager::CENTER_LAYER; }
    TextureNames listTextureNames() const override { return TutorialPointer::textureNames(); }

protected:
    void visualize() override;
    void onDispose() override;

private:
    void addPointer(const QuestHelpDataStep::Tag& tag);
};

/// Keeps the tutorial's pointer inside a view of some dialog, on top of that view's children. It draws nothing itself.
class QuestWindowHelpDialog : public Panel {
public:
    int layer() const override { return PanelManager::DIALOG; }

protected:
    void open() override;
    void close() override { removeArrow(); }
    void updatePosition(int, int) override { updateArrow(); }
    void updateLanguage() override {}

private:
    void addArrow(const QuestArrow& arrow);
    void removeArrow();
    void updateArrow();
    /// Also makes it anew after its target has disposed its children.
    void keepOnTop();

    Point _offset;
    double _arrowRotation = 0;
    Weak<Sprite> _target;
    Ref<TutorialPointer> _pointer;
};

} // namespace qm
