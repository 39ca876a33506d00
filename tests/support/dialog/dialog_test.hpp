#pragma once

#include "game/core/panels/system.hpp"
#include "support/view/view_test.hpp"
#include "view/windows/panel_data.hpp"
#include "view/windows/window_manager.hpp"

namespace qm::test {

/// A ViewTest with the real window system, in which the alert, the spinners and the error dialogs are registered. Its
/// folder says `TEST_USES support_dialog TEST_NEEDS content_pack`.
///
///     auto bank = open<BankDialog>(Panels::BANK_DIALOG, {.notEnough = true});
///     back();
///     EXPECT_TRUE(bank->disposed());
class DialogTest : public ViewTest {
protected:
    explicit DialogTest(Atlases atlases = LOADED, PixelSize size = {768, 1024});
    ~DialogTest() override;

    WindowManager& windows() { return *_windows; }

    /// For a panel that the one under test opens.
    template <class T, class Data>
    void registerPanel(PanelKey<Data> key) {
        _windows->registry().addDialog<T>(key);
    }
    /// Registers the class, opens it and lets it and its pictures load. Null if it did not stay open.
    template <class T, class Data>
    Ref<T> open(PanelKey<Data> key, std::type_identity_t<Data> data = {}, const OpenOptions& options = {}) {
        registerPanel<T>(key);
        PanelManager::open(key, std::move(data), options);
        runFrames(2);
        return Ref<T>(findPanel<T>(key));
    }

    /// The device's back key.
    void back() { key(Key::BACK); }
    /// What the topmost alert was opened with, or null.
    static const AlertDialogData* alert();

private:
    Ref<WindowManager> _windows;
};

} // namespace qm::test
