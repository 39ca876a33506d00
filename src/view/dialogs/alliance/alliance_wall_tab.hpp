#pragma once

#include "platform/runtime/timer.hpp"
#include "view/components/mail/wall.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The alliance's wall: the wall of balloons that the private conversation has too, whose answer button writes the
/// author's name into the field and whose delete button, for ranks 1 and 2, asks the page to delete.
class AllianceWallTabUI : public MessageWall {
public:
    static constexpr LocalEvent<std::string> CONTEXT_REMOVE_MESSAGE_CLICK{"contextRemoveMessageClick"};
    static constexpr int ANSWER_FOCUS_DELAY = 100;

    AllianceWallTabUI(int uid, double width, double height) : MessageWall(WallKind::ALLIANCE, uid, width, height) {}

protected:
    void onRowCreated(WallMessage& row) override;

private:
    void answer(const std::string& name);

    Token _focus;
};

/// Feeds the wall from the alliance manager: what it holds at once, the whole wall when it comes, and each message
/// that is added or removed. It asks before a deletion.
class AllianceWallTab : public Section {
public:
    static constexpr auto& CONTEXT_REMOVE_MESSAGE_CLICK = AllianceWallTabUI::CONTEXT_REMOVE_MESSAGE_CLICK;

    AllianceWallTabUI* wall() const { return _ui.get(); }
    void clickBackHandler() override { applyTabHandler(-1); }

protected:
    void initialize() override;
    void onActivate() override;

private:
    void askToRemove(const std::string& key);

    Ref<AllianceWallTabUI> _ui;
};

} // namespace qm
