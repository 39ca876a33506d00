#pragma once

#include "game/core/events/mail.hpp"
#include "game/core/panels/mail.hpp"
#include "view/components/mail/wall.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

/// The private wall: the messages of one conversation, newest on top, under the field to write the next one in.
class PrivateWallTabUI : public MessageWall {
public:
    PrivateWallTabUI(int uid, double width, double height) : MessageWall(WallKind::PRIVATE, uid, width, height) {}
};

/// Finds the conversation with the other player, loads its lines once, and feeds the wall with what arrives.
class PrivateWallTab : public Section {
public:
    explicit PrivateWallTab(const PrivateMailDialogData& data);

    const std::shared_ptr<model::MailHeader>& header() const { return _data; }
    int senderId() const { return _senderId; }
    const Ref<PrivateWallTabUI>& wall() const { return _ui; }

protected:
    void initialize() override;
    void onDispose() override;

private:
    void onHeaderAdd(const PrivateHeaderAdd& added);
    void onLinesLoaded(int userId);
    void onLineInserted(const PrivateMessageInsert& inserted);

    Ref<PrivateWallTabUI> _ui;
    std::shared_ptr<model::MailHeader> _data;
    int _senderId = 0;
    bool _waitsForHeader = false;
};

/// "mailPrivateDialog": one page, the conversation, under the other player's name.
class PrivateWallDialog : public WithData<BaseDialogTab, PrivateMailDialogData> {
public:
    static constexpr int PAGE_X = 24;
    static constexpr int PAGE_Y = 115;

    /// The other player's name from what the caller named him by; the dialog's own title without a name.
    static std::string captionOf(const PrivateMailDialogData& data);

protected:
    void initialize() override;
};

} // namespace qm
