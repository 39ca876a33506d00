#pragma once

#include "platform/base/cpu_share.hpp"
#include "platform/base/json.hpp"
#include "platform/base/scope.hpp"
#include "platform/runtime/desktop/stand_ins.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct duk_hthread;

namespace qm::sandbox {

/// A web page that hosts the client, with an ES5 script engine that runs for real. Played into a `DesktopPageScript`,
/// it answers the client's calls by running script, and the element `document.getElementById(domid)` holds what the
/// client exposed. Besides the usual globals (`window`, `document`, `setTimeout`, `console.log`) the script has
/// `host`:
///
///     host.request(method, path, body, function (status, text) {...})   // to the sandbox's web side, later
///     host.box(kind, argumentsObject, function (answer) {...})           // a box that the player answers
///
/// A script error is a fault: it is logged, kept in `errors`, and the call answers null.
class ScriptPage {
public:
    /// How the player answers a box: "ok", "cancel" or "fail".
    struct Box {
        std::string kind;
        Json arguments;
    };

    /// `webBase` is the sandbox's web side ("http://127.0.0.1:8080/"), to which `host.request` paths are appended.
    ScriptPage(std::string webBase, std::map<std::string, std::string> parameters, std::string address = {});
    ScriptPage(const ScriptPage&) = delete;
    ScriptPage& operator=(const ScriptPage&) = delete;
    ~ScriptPage();

    /// Runs a script in the page's global scope. False on an error, which is kept.
    bool run(const std::string& script, const std::string& fileName = "page");
    /// Evaluates an expression and gives its value as JSON; null on an error or for what JSON cannot hold.
    Json evaluate(const std::string& expression);

    /// Becomes the page of `script`, until `leave` or the end of this page.
    void playInto(DesktopPageScript& script);
    void leave();

    /// What the client called: a global's dotted name or a function expression's text, with JSON arguments.
    Json callFromClient(const std::string& function, const std::vector<Json>& arguments);
    /// Raises a page event by calling the script's `host.onEvent(name, data)`, if it has one.
    void raiseEvent(const std::string& name, const Json& data);

    /// The next box opened takes this answer; then "ok" again.
    void answerNextBox(std::string answer) { _nextAnswer = std::move(answer); }
    const std::vector<Box>& boxes() const { return _boxes; }
    const std::vector<std::string>& errors() const { return _errors; }
    /// The errors since the last call.
    std::vector<std::string> takeErrors() {
        std::vector<std::string> taken(_errors.begin() + static_cast<std::ptrdiff_t>(_errorsTaken), _errors.end());
        _errorsTaken = _errors.size();
        return taken;
    }
    /// The client's latest calls into the page, oldest first, as "function" or the first 60 characters of a function
    /// expression: at most `KEPT_CALLS`.
    static constexpr std::size_t KEPT_CALLS = DesktopPageScript::KEPT_CALLS;
    const std::vector<std::string>& calls() const { return _calls; }

    /// Whether requests of the page are still on their way.
    bool busy() const { return _pending > 0; }

    /// The CPU that the page's own work has taken on the client's thread, its calls of the client aside: what a
    /// browser would spend, apart from what the client does.
    double cpuMilliseconds() const { return _cpu.milliseconds(); }

    /// Changes what the page says, for a page that is not to be trusted.
    std::function<Json(const std::string& kind, Json answer)> mutate;
    /// Whether the page says it twice: the client's function of that name is called once more, at once, with the same
    /// arguments.
    std::function<bool(const std::string& name)> twice;

private:
    static ScriptPage& of(duk_hthread* context);
    static int nativeRequest(duk_hthread* context);
    static int nativeBox(duk_hthread* context);
    static int nativeClient(duk_hthread* context);
    static int nativeTimeout(duk_hthread* context);
    static int nativeLog(duk_hthread* context);

    /// Takes the error off the stack.
    void fault(const std::string& where);
    void complain(const std::string& error);
    /// Keeps the function on top of the stack under a fresh id, and pops it.
    int keep();
    /// Calls the function kept under `id`, with the JSON arguments, and forgets it.
    void callKept(int id, const std::vector<Json>& arguments, const std::string& where);
    void pushJson(const Json& value);
    /// The value at `index` as JSON: undefined and functions are null.
    Json jsonAt(int index);

    duk_hthread* _context = nullptr;
    std::string _webBase;
    std::map<std::string, std::string> _parameters;
    std::string _address;
    DesktopPageScript* _script = nullptr;
    std::string _nextAnswer = "ok";
    std::vector<Box> _boxes;
    std::vector<std::string> _errors;
    std::vector<std::string> _calls;
    std::size_t _errorsTaken = 0;
    int _lastKept = 0;
    int _pending = 0;
    CpuShare _cpu;
    Scope _scope;
};

} // namespace qm::sandbox
