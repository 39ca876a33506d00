#pragma once

#include "game/core/alert_dialog_data.hpp"
#include "game/core/panel_manager.hpp"

/// The alerts that managers show. A button that calls into a manager is made with `BaseManager::owned`.
namespace qm::Alerts {

void open(AlertDialogData alert);

/// A notification with one button that only closes it: labelled `label`, or without one `Language::common::close`.
void tell(std::string description);
void tell(std::string description, std::string_view label);
/// The same with its button in the "no" place, where it is red.
void refuse(std::string description, std::string_view label);

struct QuestionOptions {
    std::optional<std::string> caption; ///< Without one it is a notification.
    bool hasCloseButton = false;
};

/// Yes runs `onYes`; No only closes the alert.
AlertDialogData question(std::string description, std::function<void()> onYes, QuestionOptions options = {});
void ask(std::string description, std::function<void()> onYes, QuestionOptions options = {});

/// For a panel that the registry may lack: a failure to open it is logged, and the caller goes on.
void tryOpen(std::string_view name, PanelData data = {}, const OpenOptions& options = {});

} // namespace qm::Alerts
