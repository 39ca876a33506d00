#pragma once

#include "platform/base/json.hpp"
#include "platform/runtime/device/page_script.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// Calls into the script of the page that hosts the client, with client functions among the arguments. Everything that
// the page sends back is outside input: any argument may be absent or of another type.

namespace qm {

/// A client function that the page may call. The handle is its identity: copies are the same function, which the page
/// meets under one id however often it is passed. Once the callback's owner has gone, a call does nothing and answers
/// null.
class ScriptFunction {
public:
    using Body = PageScript::Function;

    ScriptFunction() = default;
    explicit ScriptFunction(Body body) : _body(std::make_shared<Body>(std::move(body))) {}
    /// For a function whose answer the page does not read.
    ScriptFunction(Scope& owner, std::function<void(const std::vector<Json>&)> function);

    explicit operator bool() const { return _body != nullptr; }
    bool operator==(const ScriptFunction& other) const { return _body == other._body; }
    const void* identity() const { return _body.get(); }

    Json operator()(const std::vector<Json>& arguments) const;

private:
    std::shared_ptr<const Body> _body;
};

/// An argument for the page: JSON, a client function, or lists and objects of them. Objects keep their key order.
class ScriptValue {
public:
    struct Member;
    using Items = std::vector<ScriptValue>;
    using Members = std::vector<Member>;

    ScriptValue();
    ScriptValue(Json json);
    template <class T>
        requires std::constructible_from<Json, T> && (!std::same_as<std::decay_t<T>, Json>)
    ScriptValue(T&& value) : ScriptValue(Json(std::forward<T>(value))) {}
    ScriptValue(ScriptFunction function);
    ScriptValue(const ScriptValue&);
    ScriptValue(ScriptValue&&) noexcept;
    ScriptValue& operator=(ScriptValue) noexcept;
    ~ScriptValue();

    static ScriptValue list(Items items);
    static ScriptValue object(Members members);

    /// The value as a script expression: JSON literals, with each function a proxy that calls back into the client.
    std::string literal() const;

private:
    std::variant<Json, ScriptFunction, Items, Members> _value;
};

struct ScriptValue::Member {
    std::string key;
    ScriptValue value;
};

/// A text as a script string literal: JSON's escapes, and U+2028 and U+2029 too, which end a line in a script.
std::string scriptLiteral(std::string_view text);

/// Script statements that find the page value at a dotted path of its globals as `f`, and the object that holds it as
/// `c` (the window for a path without "."), without evaluating the path: its parts enter as literals.
std::string scriptLookup(std::string_view path);

/// The bridge to the hosting page. Without a page every operation does nothing. Its registrations last until
/// `reset`, a restart included, since the page keeps the proxies that it was handed.
class JavaScript {
public:
    JavaScript() = delete;

    /// The id of the page element that hosts the client.
    static const std::string& domId();
    /// False, with nothing done, without a page. Again replaces the element id.
    static bool initialize(const std::string& elementId);
    static bool initialized();
    static void externalFunction(const std::string& name, PageScript::Function function);
    /// Calls the page function named by `code`, or the function expression that it is; the result is dropped.
    static void exec(const std::string& code, const std::vector<Json>& arguments = {});
    /// Calls `method` ("VK.callMethod", or a global's name) on its object with the arguments. Null until initialised.
    /// Where the page holds no function of that name, its value of that name is the answer.
    static Json call(const std::string& method, const std::vector<ScriptValue>& arguments = {});
    /// Lowers the function's use count; below 1 the page's calls of it answer nothing.
    static void removeCallback(const ScriptFunction& function);

    /// The id under which the page knows the function, and how often it was handed over; "" and 0 when unknown.
    static std::string callbackId(const ScriptFunction& function);
    static int useCount(const ScriptFunction& function);

    /// Forgets the element id and every registration.
    static void reset();

private:
    friend class ScriptValue;
    /// Registers the function, counts one use, and gives the proxy's script text.
    static std::string proxy(const ScriptFunction& function);
};

} // namespace qm
