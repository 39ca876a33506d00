#pragma once

#include "support/dialog/dialog_test.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm::test {

/// A tabbed dialog of one page, as the alliance dialogs hold them.
template <class Page>
class AlliancePageHost : public BaseDialogTab {
public:
    static constexpr PanelKey<> KEY{"alliancePageHost"};
    Page* page() const { return static_cast<Page*>(pageAt(0)); }

protected:
    void initialize() override {
        drawImageBackground();
        hideResources();
        addTab(make<Page>(), 24, 115);
        applyTab(0);
        hideTabsButtons();
    }
};

/// The alliance pages' tests, each page opened alone in its host.
class AlliancePageTest : public DialogTest {
protected:
    using DialogTest::DialogTest;

    /// The page, opened and settled; null when its host did not stay open.
    template <class Page>
    Page* page() {
        const auto host = open<AlliancePageHost<Page>>(AlliancePageHost<Page>::KEY);
        settle();
        return host ? host->page() : nullptr;
    }
};

} // namespace qm::test
