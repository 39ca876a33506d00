#pragma once

#include "platform/display/text/vector_text.hpp"
#include "platform/kit/text_input.hpp"
#include "view/windows/dialog.hpp"

namespace qm {

/// The developers' console: a typed line becomes a test command for the server. Up and down complete it.
class ConsoleDialog : public Dialog {
protected:
    void open() override;
    void updatePosition(int width, int height) override;
    void updateLanguage() override {}
    void keyDown(int keyCode) override;
    void clickBackgroundHandler() override { _input->setFocus(); }

private:
    /// `help` stands in a column of its own.
    void printLine(std::string_view line, std::string_view help = {});
    void arrange();
    void complete(int step);
    void runLine();

    Ref<VectorText> _log, _helpColumn, _prompt;
    Ref<TextInput> _input;
    std::vector<std::string> _completions; ///< empty unless they are being cycled
    int _completion = 0;
};

} // namespace qm
