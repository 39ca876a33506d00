#pragma once

#include "game/managers/popup/popup_codes.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

struct PopupDataObject;

/// Turns the notices of the server and of the client into toasts. It writes nothing in the model and sends nothing.
class PopupManager : public BaseManager, public PopupCodes {
public:
    // Milliseconds on screen.
    static constexpr int DEFAULT_TIME = 2000;
    static constexpr int GIFT_TIME = 6000;

protected:
    void initializeListener() override;

private:
    void showServerNotice(const PopupDataObject& entry);
    void showClientNotice(const PopupDataObject& entry);
    void followUp(const PopupDataObject& entry);
    void offerSkin(int itemId);
};

} // namespace qm
