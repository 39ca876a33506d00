#pragma once

#include "game/core/panel_manager.hpp"

namespace qm {

/// Gives any panel base the data of its key. The registry checks that the two agree.
///
///     class BankDialog : public WithData<BaseDialog, BankDialogData> { ... data().notEnough ... };
template <class Base, class OpenWith>
class WithData : public Base {
public:
    using Base::Base;
    using Data = OpenWith;

    /// There from `initialize` (or `open`) on. What is written into it is there again when the back chain returns.
    Data& data() const { return *this->panelData().template get<Data>(); }
};

/// The newest open panel of that name as its class, or null. Good until the end of the loop's turn.
template <class T>
T* findPanel(std::string_view name) {
    return dynamic_cast<T*>(PanelManager::topPanel(name));
}

} // namespace qm
