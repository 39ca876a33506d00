/*
 * Calls functions of the hosting page by their dotted path and lets the page call client functions
 * passed among the arguments. A call writes its arguments as script text in which each client
 * function becomes a proxy; when the page runs that proxy, it calls the host element with the
 * function's id, and the id leads back to the registered function. The state is one process-wide
 * Bridge, which `initialize` must set up before a call has any effect and which `reset` empties.
 * Registrations are counted: each handing over adds a use and `removeCallback` takes one away.
 */
#include "game/services/social/web/java_script.hpp"

#include "game/core/logger.hpp"
#include "platform/runtime/device.hpp"

#include <fmt/format.h>

#include <map>

namespace qm {
namespace {

// Used both to expose the function and inside the proxy text, so the two cannot drift apart.
constexpr std::string_view CALLBACK_CALL = "callbackCall";

struct Registration {
    ScriptFunction function;
    int count = 0;
};

struct Bridge {
    std::string domId;
    bool initialized = false;
    // Counts up from 1 and gives no number twice until `reset`, so a proxy of a removed function
    // cannot reach a later one.
    int lastCallbackId = 0;
    std::map<std::string, Registration> callbacks;
    // From a function's identity, the address of its body, to its id; `callbacks` leads from the
    // id to the function. The copy held there keeps the body alive, so the address cannot pass to
    // another function while the entry exists. Both maps must change together.
    std::map<const void*, std::string> ids;
    /// Owns what the bridge exposes to the page.
    Scope scope;
};

Bridge& bridge() {
    static Bridge state;
    return state;
}

PageScript& page() {
    return device().pageScript();
}

/// Finds the function at a dotted path of the page's globals, and the object that holds it, without evaluating the
/// path: it enters the script as a literal.
constexpr std::string_view CALL_FUNCTION =
    "function(a){{{}if(typeof f!=='function')return f;return f.apply(c,eval('('+a+')'));}}";

// The doubled braces are fmt's escapes for single ones. The three slots take the element id, the
// callback's name and the function's id, so for "game" and "3" the proxy ends in
// getElementById("game").callbackCall("3",a). The loop copies `arguments` into a real array, which
// it is not itself.
constexpr std::string_view PROXY_FUNCTION =
    "function(){{var a=[];for(var i=0;i<arguments.length;i++)a.push(arguments[i]);"
    "return document.getElementById({}).{}({},a);}}";

/// The page calls a client function by its id, with the list of arguments that the proxy was given.
void callbackCall(const std::vector<Json>& arguments, Json& result) {
    // The id may come back as "3" or as 3, since both read as the same key. Anything else leaves
    // `result` as it was.
    if (arguments.empty() || !(arguments[0].isString() || arguments[0].isNumber())) return;
    const auto found = bridge().callbacks.find(arguments[0].toString());
    if (found == bridge().callbacks.end()) {
        // A function whose last use was given up, or an id never given out.
        return Logger::addMsg("the page called back the function " +
                              Json(arguments[0].toString().substr(0, 20)).dump() +
                              ", which it no longer holds; ignored");
    }
    const Json& list = arguments.size() > 1 ? arguments[1] : Json();
    const ScriptFunction function = found->second.function; // which may remove itself
    // A missing list, or one that is not an array, becomes a call without arguments.
    result = function(list.isArray() ? list.items() : std::vector<Json>());
}

/// JSON text is script but for two characters, which end a line in a script and may not stand in its strings.
std::string withLineSeparatorsEscaped(std::string text) {
    // Both characters start with the bytes E2 80, and so do others such as the long dash, so the
    // third byte decides: A8 and A9 are replaced and the rest stay. A prefix cut off at the end of
    // the text stops the search.
    for (std::size_t at = 0; (at = text.find("\xe2\x80", at)) != std::string::npos; ++at) {
        if (at + 2 >= text.size()) break;
        const char last = text[at + 2];
        if (last == '\xa8' || last == '\xa9') text.replace(at, 3, last == '\xa8' ? "\\u2028" : "\\u2029");
    }
    return text;
}

} // namespace

ScriptFunction::ScriptFunction(Scope& owner, std::function<void(const std::vector<Json>&)> function)
    : ScriptFunction(Body(owner, [function = std::move(function)](const std::vector<Json>& arguments, Json&) {
          function(arguments);
      })) {}

Json ScriptFunction::operator()(const std::vector<Json>& arguments) const {
    Json result;
    // An empty handle has no body, and calling it answers null.
    if (_body) (*_body)(arguments, result);
    return result;
}

// The special members are defined here because the variant holds a vector of Member, a type still
// incomplete inside the class.
ScriptValue::ScriptValue() = default;
ScriptValue::ScriptValue(Json json) : _value(std::move(json)) {}
ScriptValue::ScriptValue(ScriptFunction function) : _value(std::move(function)) {}
ScriptValue::ScriptValue(const ScriptValue&) = default;
ScriptValue::ScriptValue(ScriptValue&&) noexcept = default;
ScriptValue::~ScriptValue() = default;

// Takes its argument by value, so one operator serves copies and moves, and assigning a value to
// itself works too.
ScriptValue& ScriptValue::operator=(ScriptValue other) noexcept {
    _value = std::move(other._value);
    return *this;
}

ScriptValue ScriptValue::list(Items items) {
    ScriptValue value;
    value._value = std::move(items);
    return value;
}

ScriptValue ScriptValue::object(Members members) {
    ScriptValue value;
    value._value = std::move(members);
    return value;
}

std::string ScriptValue::literal() const {
    std::string out;
    if (const auto* json = std::get_if<Json>(&_value)) {
        out = withLineSeparatorsEscaped(json->dump()); // NaN and infinity are null
    } else if (const auto* function = std::get_if<ScriptFunction>(&_value)) {
        // Writing out a function has a side effect: `proxy` registers it and counts a use each
        // time, so a value should be turned into text once per handing over.
        out = *function ? JavaScript::proxy(*function) : "null";
    } else if (const auto* items = std::get_if<Items>(&_value)) {
        out += '[';
        for (std::size_t i = 0; i < items->size(); ++i) out += (i > 0 ? "," : "") + (*items)[i].literal();
        out += ']';
    } else {
        const auto& members = std::get<Members>(_value);
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            // Keys are written as quoted literals, so a key that is no valid script name still
            // works.
            out += (i > 0 ? "," : "") + scriptLiteral(members[i].key) + ':' + members[i].value.literal();
        }
        out += '}';
    }
    return out;
}

std::string scriptLiteral(std::string_view text) {
    return withLineSeparatorsEscaped(Json(text).dump());
}

std::string scriptLookup(std::string_view path) {
    std::string parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = path.find('.', start)) != std::string_view::npos; start = dot + 1) {
        parts += scriptLiteral(path.substr(start, dot - start)) + ",";
    }
    // The part after the last dot, or the whole path when there is none: "VK.callMethod" gives
    // "VK","callMethod".
    parts += scriptLiteral(path.substr(start));
    // `c` trails `f` by one step: for "VK.callMethod" it is first the window with `f` the VK
    // object, then VK with `f` the method. A null or undefined step on the way ends the walk with
    // `f` undefined instead of raising an error. Where there is no `window`, the indirect eval
    // supplies the global object.
    return "var p=[" + parts +
           "],w=typeof window!=='undefined'?window:(0,eval)('this'),c=w,f=w;"
           "for(var k=0;k<p.length;k++){if(f===null||f===undefined){f=undefined;break;}c=f;f=f[p[k]];}";
}

const std::string& JavaScript::domId() {
    return bridge().domId;
}

bool JavaScript::initialize(const std::string& elementId) {
    if (!page().isAvailable()) return false;
    // Owned by the bridge's scope, so it lasts until `reset` clears that.
    page().expose(std::string(CALLBACK_CALL), {bridge().scope, callbackCall});
    bridge().initialized = true;
    bridge().domId = elementId;
    return true;
}

bool JavaScript::initialized() {
    return bridge().initialized;
}

void JavaScript::externalFunction(const std::string& name, PageScript::Function function) {
    if (page().isAvailable()) page().expose(name, std::move(function));
}

void JavaScript::exec(const std::string& code, const std::vector<Json>& arguments) {
    if (page().isAvailable()) page().call(code, arguments);
}

Json JavaScript::call(const std::string& method, const std::vector<ScriptValue>& arguments) {
    // Checked before the arguments are written out, since that would count uses of functions that
    // the page never receives.
    if (!bridge().initialized || !page().isAvailable()) return {};
    const std::string encoded = ScriptValue::list(arguments).literal();
    // The arguments travel as one string that the page script evaluates, because plain JSON could
    // not carry the proxies. The function is applied to the object that holds it, so `this` is
    // right for a method.
    return page().call(fmt::format(CALL_FUNCTION, scriptLookup(method)), {Json(encoded)});
}

void JavaScript::removeCallback(const ScriptFunction& function) {
    auto& state = bridge();
    const auto id = state.ids.find(function.identity());
    if (id == state.ids.end()) return;
    const auto found = state.callbacks.find(id->second);
    if (found == state.callbacks.end()) return;
    // A function handed over twice survives the first removal with a count of 1. The second drops
    // it from both maps, and handing it over later gives it a new id.
    if (--found->second.count < 1) {
        state.callbacks.erase(found);
        state.ids.erase(id);
    }
}

std::string JavaScript::callbackId(const ScriptFunction& function) {
    const auto found = bridge().ids.find(function.identity());
    return found != bridge().ids.end() ? found->second : "";
}

int JavaScript::useCount(const ScriptFunction& function) {
    const auto id = callbackId(function);
    // An unknown function has the id "", which is never a key here, so the answer is 0.
    const auto found = bridge().callbacks.find(id);
    return found != bridge().callbacks.end() ? found->second.count : 0;
}

void JavaScript::reset() {
    auto& state = bridge();
    // Withdraws the function exposed to the page; `initialize` has to run again before calls do
    // anything.
    state.scope.clear();
    state.domId.clear();
    state.initialized = false;
    state.lastCallbackId = 0;
    state.callbacks.clear();
    state.ids.clear();
}

std::string JavaScript::proxy(const ScriptFunction& function) {
    auto& state = bridge();
    // Creates an empty entry for a function not met before, which is how the next line recognises
    // it. The reference stays valid, since inserting into a map does not move its entries.
    auto& id = state.ids[function.identity()];
    if (id.empty()) {
        id = std::to_string(++state.lastCallbackId);
        state.callbacks[id] = {function, 0};
    }
    // Counts new and known functions alike: the first one handed over twice keeps the id "1" and
    // reaches a count of 2.
    ++state.callbacks[id].count;
    return fmt::format(PROXY_FUNCTION, scriptLiteral(state.domId), CALLBACK_CALL, scriptLiteral(id));
}

} // namespace qm
