#pragma once

#include "view/components/mail/counter.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// The mailbox: a list of five entries, each opening its page over the whole dialog. Three entries carry the number
/// of unread mails behind them.
class MailDialog : public BaseDialogTab {
public:
    /// The badges' entries, and what each counts.
    static constexpr std::array<int, 3> TABS_INDEXES{0, 1, 4};

    /// Unread mails of those types, in both lists of the model.
    static int unreadCount(const std::vector<int>& types);

    void applyTab(int index = -1) override;
    /// What each badge tells of, in the order of `TABS_INDEXES`; empty until they are attached.
    std::vector<int> counterAmounts() const;

protected:
    void initialize() override;
    void onDispose() override;

private:
    void attachCounters();
    void updateCounters();
    void checkQuest();

    std::vector<Ref<Counter>> _counters;
    std::vector<std::vector<int>> _labels;
    bool _isAllTabsVisualised = false;
};

} // namespace qm
