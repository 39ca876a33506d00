/*
 * Runs a web page's script in a Duktape heap and joins it to the desktop client. The page reaches
 * out through the global host object, whose native functions find their ScriptPage again by a
 * pointer in the engine's stash; the client reaches in through callFromClient, once playInto has
 * linked the two. Values cross either way as JSON text. Callbacks for requests, boxes and timers
 * are kept under a number and called once. Code here works on Duktape's value stack, so each path
 * has to leave it as deep as it found it, or deeper only by a value it returns.
 */
#include "sandbox/page/script_page.hpp"

#include "platform/runtime/http.hpp"
#include "platform/runtime/timer.hpp"

#include <duktape.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace qm::sandbox {
namespace {

// Keys in the global stash, which scripts cannot reach, so a page can neither read nor replace
// what lies there.
constexpr const char* PAGE_KEY = "page";
constexpr const char* KEPT_KEY = "kept";

/// What every page has before its own script.
constexpr std::string_view PRELUDE = R"js(
var window = this;
var console = { log: function () { host.__log(Array.prototype.slice.call(arguments).join(' ')); } };
var setTimeout = function (action, delay) { return host.__timeout(action, +delay || 0); };
var document = (function () {
    var elements = {};
    function element(id) {
        return new Proxy({}, { get: function (target, name) {
            if (typeof name !== 'string') return undefined;
            return function () { return host.__client(name, Array.prototype.slice.call(arguments)); };
        } });
    }
    return {
        referrer: '',
        getElementById: function (id) {
            if (id !== host.elementId) return null;
            if (!elements[id]) elements[id] = element(id);
            return elements[id];
        }
    };
})();
host.__encode = function (value) {
    try {
        var text = JSON.stringify(value);
        return text === undefined ? 'null' : text;
    } catch (e) {
        return 'null';
    }
};
)js";

// Duktape requires that a fatal handler does not return, hence the abort.
void fatal(void* /*udata*/, const char* message) {
    std::fprintf(stderr, "the page's script engine failed: %s\n", message ? message : "");
    std::abort();
}

} // namespace

ScriptPage::ScriptPage(std::string webBase, std::map<std::string, std::string> parameters, std::string address)
    : _webBase(std::move(webBase)), _parameters(std::move(parameters)), _address(std::move(address)) {
    const CpuShare::Inside counted(_cpu);
    _context = duk_create_heap(nullptr, nullptr, nullptr, nullptr, fatal);
    duk_push_global_stash(_context);
    // The heap holds this raw address, so the page must stay where it was built.
    duk_push_pointer(_context, this);
    duk_put_prop_string(_context, -2, PAGE_KEY);
    // Holds the callbacks by number, which also keeps the garbage collector from taking them while
    // they wait.
    duk_push_object(_context);
    duk_put_prop_string(_context, -2, KEPT_KEY);
    duk_pop(_context);

    duk_push_object(_context);
    const std::pair<const char*, duk_c_function> natives[] = {
        {"request", nativeRequest},   {"box", nativeBox},   {"__client", nativeClient},
        {"__timeout", nativeTimeout}, {"__log", nativeLog},
    };
    for (const auto& [name, function] : natives) {
        duk_push_c_function(_context, function, DUK_VARARGS);
        duk_put_prop_string(_context, -2, name);
    }
    // The element that hosts the client, under either spelling of its parameter.
    const auto id = _parameters.contains("domid") ? _parameters["domid"] : _parameters["domId"];
    duk_push_string(_context, id.c_str());
    duk_put_prop_string(_context, -2, "elementId");
    Json loader = Json::object();
    for (const auto& [name, value] : _parameters) loader.add(name, value);
    pushJson(loader);
    duk_put_prop_string(_context, -2, "parameters");
    duk_put_global_string(_context, "host");
    // Has to follow the making of host, which the prelude extends with __encode; jsonAt depends on
    // that function.
    run(std::string(PRELUDE), "prelude");
}

// The order matters: the client's script lets go of this page first, then the scope given to
// waiting replies and timers is closed, and only then does the heap they would call into go.
ScriptPage::~ScriptPage() {
    leave();
    _scope.close();
    duk_destroy_heap(_context);
}

ScriptPage& ScriptPage::of(duk_hthread* context) {
    duk_push_global_stash(context);
    duk_get_prop_string(context, -1, PAGE_KEY);
    auto* page = static_cast<ScriptPage*>(duk_get_pointer(context, -1));
    duk_pop_2(context);
    return *page;
}

bool ScriptPage::run(const std::string& script, const std::string& fileName) {
    const CpuShare::Inside counted(_cpu);
    duk_push_string(_context, fileName.c_str());
    // Compiling replaces the file name with a function, and the call replaces that with its
    // result. Whichever step fails leaves one error value, which fault takes off.
    if (duk_pcompile_lstring_filename(_context, 0, script.data(), script.size()) != 0 || duk_pcall(_context, 0) != 0) {
        fault(fileName);
        return false;
    }
    duk_pop(_context);
    return true;
}

Json ScriptPage::evaluate(const std::string& expression) {
    const CpuShare::Inside counted(_cpu);
    if (duk_peval_lstring(_context, expression.data(), expression.size()) != 0) {
        fault("evaluate");
        return {};
    }
    Json value = jsonAt(-1);
    duk_pop(_context);
    return value;
}

// A page serves one client script at a time, so an earlier one is released first. The script keeps
// a function that holds this page and the page keeps a pointer to the script, so both must live
// until leave parts them.
void ScriptPage::playInto(DesktopPageScript& script) {
    leave();
    _script = &script;
    script.available = true;
    script.pageParameters = _parameters;
    script.pageAddress = _address;
    script.page = [this](const DesktopPageScript::Call& call) { return callFromClient(call.function, call.arguments); };
}

// Does nothing without a linked script, so it may be called repeatedly.
void ScriptPage::leave() {
    if (!_script) return;
    _script->available = false;
    _script->page = nullptr;
    _script->pageParameters.clear();
    _script->pageAddress.clear();
    _script = nullptr;
}

// Takes either the source of a function or a dotted name of one. Both branches leave the function
// and its "this" on the stack, in that order, for the shared call below; failures are recorded and
// give an empty Json.
Json ScriptPage::callFromClient(const std::string& function, const std::vector<Json>& arguments) {
    const CpuShare::Inside counted(_cpu);
    const bool expression = function.starts_with("function");
    // Drops the oldest calls down to KEPT_CALLS - 1, so that the one added next brings the list to
    // exactly KEPT_CALLS.
    if (_calls.size() >= KEPT_CALLS) _calls.erase(_calls.begin(), _calls.end() - (KEPT_CALLS - 1));
    _calls.push_back(expression ? function.substr(0, 60) : function);
    if (expression) {
        // Compiled as a function, so that its text runs only when called.
        duk_push_string(_context, "client");
        if (duk_pcompile_lstring_filename(_context, DUK_COMPILE_FUNCTION, function.data(), function.size()) != 0) {
            fault("a client's function");
            return {};
        }
        duk_push_global_object(_context);
    } else {
        // A dotted name of the page's globals, called on the object that holds it.
        duk_push_global_object(_context);
        // The global object is pushed twice so that each round starts with two values. For "a.b"
        // the stack goes from [global, global] to [global, global, a], [global, a] and [global, a,
        // b], and ends as [b, a], so b runs with a as its "this".
        duk_push_global_object(_context);
        std::size_t start = 0;
        while (true) {
            const auto dot = function.find('.', start);
            const auto part = function.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // Catches a missing link, such as "a.b" where the page has no a, before a property is
            // read from undefined.
            if (!duk_is_object(_context, -1)) {
                duk_pop_2(_context);
                complain("no page function " + function);
                return {};
            }
            duk_get_prop_lstring(_context, -1, part.data(), part.size());
            if (dot == std::string::npos) break;
            duk_remove(_context, -3);
            start = dot + 1;
        }
        // [owner, holder, function] -> [function, holder]
        duk_remove(_context, -3);
        duk_swap_top(_context, -2);
        if (!duk_is_function(_context, -2)) {
            duk_pop_2(_context);
            complain("no page function " + function);
            return {};
        }
    }
    for (const Json& argument : arguments) pushJson(argument);
    if (duk_pcall_method(_context, static_cast<duk_idx_t>(arguments.size())) != 0) {
        fault(expression ? "a client's function" : function);
        return {};
    }
    Json result = jsonAt(-1);
    duk_pop(_context);
    return result;
}

// Calls host.onEvent with the name and the data. A page that has set no such function gets an
// error recorded and the event is lost.
void ScriptPage::raiseEvent(const std::string& name, const Json& data) {
    const CpuShare::Inside counted(_cpu);
    duk_get_global_string(_context, "host");
    duk_get_prop_string(_context, -1, "onEvent");
    if (!duk_is_function(_context, -1)) {
        duk_pop_2(_context);
        return complain("the page has no events");
    }
    // Turns [host, onEvent] into [onEvent, host], the order that a method call expects.
    duk_swap_top(_context, -2);
    duk_push_string(_context, name.c_str());
    pushJson(data);
    if (duk_pcall_method(_context, 2) != 0) return fault("event " + name);
    duk_pop(_context);
}

// Expects the error value on top of the stack and removes it. The text is copied before that,
// since the engine owns the original.
void ScriptPage::fault(const std::string& where) {
    const std::string message =
        duk_is_string(_context, -1) || duk_is_object(_context, -1) ? duk_safe_to_string(_context, -1) : "failed";
    duk_pop(_context);
    complain(where + ": " + message);
}

void ScriptPage::complain(const std::string& error) {
    _errors.push_back(error);
    std::fprintf(stderr, "page script error: %s\n", error.c_str());
}

// Takes the value on top of the stack, stores it and gives its number, counted from 1. The last
// pop removes the two lookups and the value itself.
int ScriptPage::keep() {
    const int id = ++_lastKept;
    duk_push_global_stash(_context);
    duk_get_prop_string(_context, -1, KEPT_KEY);
    duk_dup(_context, -3);
    duk_put_prop_index(_context, -2, static_cast<duk_uarridx_t>(id));
    duk_pop_3(_context);
    return id;
}

void ScriptPage::callKept(int id, const std::vector<Json>& arguments, const std::string& where) {
    const CpuShare::Inside counted(_cpu);
    duk_push_global_stash(_context);
    duk_get_prop_string(_context, -1, KEPT_KEY);
    duk_get_prop_index(_context, -1, static_cast<duk_uarridx_t>(id));
    // Removed before the call, so a callback runs at most once and a second call with the same
    // number finds nothing.
    duk_del_prop_index(_context, -2, static_cast<duk_uarridx_t>(id));
    duk_remove(_context, -2);
    duk_remove(_context, -2);
    // A page may pass no callback at all, which is no error.
    if (!duk_is_function(_context, -1)) {
        duk_pop(_context);
        return;
    }
    for (const Json& argument : arguments) pushJson(argument);
    if (duk_pcall(_context, static_cast<duk_idx_t>(arguments.size())) != 0) return fault(where);
    duk_pop(_context);
}

void ScriptPage::pushJson(const Json& value) {
    const std::string text = value.dump();
    duk_push_lstring(_context, text.data(), text.size());
    // Decodes in place, so exactly one value is added to the stack.
    duk_json_decode(_context, -1);
}

Json ScriptPage::jsonAt(int index) {
    // A negative index counts from the top and would point elsewhere after the pushes below, so it
    // is made absolute first.
    index = duk_normalize_index(_context, index);
    duk_get_global_string(_context, "host");
    duk_get_prop_string(_context, -1, "__encode");
    duk_remove(_context, -2);
    duk_dup(_context, index);
    if (duk_pcall(_context, 1) != 0) {
        duk_pop(_context);
        return {};
    }
    duk_size_t size = 0;
    const char* text = duk_get_lstring(_context, -1, &size);
    auto value = Json::tryParse(std::string_view(text ? text : "null", text ? size : 4));
    duk_pop(_context);
    return value.value_or(Json());
}

int ScriptPage::nativeRequest(duk_hthread* context) {
    ScriptPage& page = of(context);
    const std::string method = duk_safe_to_string(context, 0);
    const std::string path = duk_safe_to_string(context, 1);
    // A string goes out as it is; any other value is sent as its JSON.
    const std::string body = duk_is_string(context, 2) ? duk_get_string(context, 2) : page.jsonAt(2).dump();
    duk_dup(context, 3);
    const int id = page.keep();
    // A path that does not start with "http" is joined to the base without a slash in between, so
    // one of the two has to bring it.
    HttpRequest request{.url = path.starts_with("http") ? path : page._webBase + path};
    if (method == "POST") {
        request.body = body;
        request.contentType = "application/json";
    }
    // Counted before sending and taken off before the callback, so that the callback no longer
    // sees its own request as pending.
    ++page._pending;
    Http::send(std::move(request), {page._scope, [&page, id, path](const HttpReply& reply) {
                                        --page._pending;
                                        page.callKept(id, {reply.status, std::string(reply.text())}, path);
                                    }});
    return 0;
}

int ScriptPage::nativeBox(duk_hthread* context) {
    ScriptPage& page = of(context);
    page._boxes.push_back({duk_safe_to_string(context, 0), page.jsonAt(1)});
    duk_dup(context, 2);
    const int id = page.keep();
    // A prepared answer serves one box only; after it the answer is "ok" again.
    const std::string answer = std::exchange(page._nextAnswer, "ok");
    soon(page._scope, [&page, id, answer, kind = page._boxes.back().kind] { page.callKept(id, {answer}, kind); });
    return 0;
}

int ScriptPage::nativeClient(duk_hthread* context) {
    ScriptPage& page = of(context);
    const std::string name = duk_safe_to_string(context, 0);
    Json arguments = page.jsonAt(1);
    // This hook may change the arguments before the client sees them.
    if (page.mutate) arguments = page.mutate(name, std::move(arguments));
    Json result;
    {
        const CpuShare::Outside client(page._cpu);
        if (page._script) result = page._script->callClient(name, arguments.items());
        // The link is checked again, because the first call may have made the page leave. The
        // repeat has the same arguments, and its result is dropped.
        if (page._script && page.twice && page.twice(name)) page._script->callClient(name, arguments.items());
    }
    page.pushJson(result);
    // Tells Duktape that the top value is the result; returning 0 instead gives the script
    // undefined.
    return 1;
}

int ScriptPage::nativeTimeout(duk_hthread* context) {
    ScriptPage& page = of(context);
    // Fractions of a millisecond are cut off, so 12.7 waits 12 and 0.5 counts as no delay.
    const auto delay = std::chrono::milliseconds(static_cast<long>(duk_get_number_default(context, 1, 0)));
    duk_dup(context, 0);
    const int id = page.keep();
    const auto fire = [&page, id] { page.callKept(id, {}, "a timer"); };
    delay.count() > 0 ? after(page._scope, delay, fire) : soon(page._scope, fire);
    duk_push_int(context, id);
    return 1;
}

int ScriptPage::nativeLog(duk_hthread* /*context*/) {
    return 0; // a page's log may hold its secrets
}

} // namespace qm::sandbox
