/*
 * Builds the data of the alert dialog from a text, a label or a handler, and opens it. The
 * notification helpers and ask() all end in open(), while question() stops one step earlier and
 * returns the data unopened. tryOpen() stands apart, as it opens a panel by name.
 */
#include "game/managers/action/alerts.hpp"

#include "game/core/logger.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/common.hpp"

namespace qm::Alerts {

using Language::alertDialogCaptions::notification;

void open(AlertDialogData alert) {
    PanelManager::open(Panels::ALERT_DIALOG, std::move(alert));
}

void tell(std::string description) {
    tell(std::move(description), Language::common::close());
}

void tell(std::string description, std::string_view label) {
    open({.caption = notification(), .description = std::move(description), .yes = {label}});
}

void refuse(std::string description, std::string_view label) {
    open({.caption = notification(), .description = std::move(description), .no = {label}});
}

AlertDialogData question(std::string description, std::function<void()> onYes, QuestionOptions options) {
    // Only an absent caption is replaced; one that is present is used whatever it holds.
    return {.caption = options.caption.value_or(notification()),
            .description = std::move(description),
            .yes = {Language::common::btnYes(), std::move(onYes)},
            .no = {Language::common::btnNo()},
            .hasCloseButton = options.hasCloseButton};
}

void ask(std::string description, std::function<void()> onYes, QuestionOptions options) {
    open(question(std::move(description), std::move(onYes), std::move(options)));
}

void tryOpen(std::string_view name, PanelData data, const OpenOptions& options) {
    try {
        PanelManager::openByName(name, std::move(data), options);
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception end here; others still reach the caller.
        Logger::addMsg(error.what());
    }
}

} // namespace qm::Alerts
