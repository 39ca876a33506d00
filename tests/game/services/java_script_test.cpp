/*
 * Calls functions of a scripted page through the JavaScript bridge and lets page code call native
 * functions back. The fixture loads a few page functions, and a case that wants answers first
 * calls `initialize` with the id of the client element. The outcome shows in three places: the
 * value a call returns, the page's record of calls and errors, and the `received` list that
 * recorded functions fill.
 */
#include "game/services/services.hpp"
#include "game/services/social/web/java_script.hpp"
#include "sandbox/page/script_page.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class JavaScriptTest : public test::RuntimeTest {
protected:
    JavaScriptTest() {
        // `echo` returns its arguments as an array, so an expected answer has one list more than
        // the value sent. `later` answers from a zero timeout, and `unknown` uses the id 99, which
        // no case hands out.
        page.run(R"js(
            function echo() { return Array.prototype.slice.call(arguments); }
            function isWindow() { return this === window; }
            var game = { name: 'game', who: function () { return this.name; } };
            function callEach(holder) { return [holder.list[1]('a', 2), holder.inner.f({ x: [1] })]; }
            function later(callback) { setTimeout(function () { callback('late'); }, 0); }
            function unknown() { return document.getElementById('client').callbackCall('99', ['x']); }
        )js");
        page.playInto(desktop().pageScript());
    }
    // The body runs before the members are destroyed, so the services are reset while the page
    // still exists.
    ~JavaScriptTest() override { resetServices(); }

    // The function belongs to the fixture's scope and adds its whole argument list to `received`
    // as one entry. With an empty `answer` it leaves `result` untouched.
    ScriptFunction recording(std::string answer = {}) {
        return ScriptFunction({scope(), [this, answer](const std::vector<Json>& arguments, Json& result) {
                                   received.push_back(Json(arguments));
                                   if (!answer.empty()) result = answer;
                               }});
    }

    sandbox::ScriptPage page{"", {{"domid", "client"}}};
    std::vector<Json> received;
};

TEST_F(JavaScriptTest, ThePageKeepsOnlyItsLatestCalls) {
    ASSERT_TRUE(JavaScript::initialize("client"));
    const std::size_t kept = sandbox::ScriptPage::KEPT_CALLS;
    // The calls are numbered from 0 to kept + 49, so calls 0 to 49 fall out and the oldest one
    // left carries 50.
    for (std::size_t call = 0; call < kept + 50; ++call) JavaScript::call("echo", {static_cast<int>(call)});
    const auto& stood = desktop().pageScript().calls;
    ASSERT_EQ(stood.size(), kept);
    // The page is given the arguments as one text.
    EXPECT_EQ(stood.back().arguments, std::vector<Json>{Json("[" + std::to_string(kept + 49) + "]")});
    EXPECT_EQ(stood.front().arguments, std::vector<Json>{Json("[50]")});
    EXPECT_EQ(page.calls().size(), kept);
    EXPECT_EQ(JavaScript::call("echo", {"still"}), Json::array({"still"}));
}

TEST_F(JavaScriptTest, TextsAndValuesReachThePageAsTheyWere) {
    ASSERT_TRUE(JavaScript::initialize("client"));
    // Quotes, backslashes and line ends would break a carelessly built literal. U+2028 and U+2029
    // count as line ends in older script engines.
    const std::string texts[] = {
        "plain",
        "say \"hi\"",
        "back\\slash\\",
        "line\nbreak\r\ttab",
        "\x01\x1f\x7f",
        "line\u2028sep\u2029par",
        "</script>",
        "кириллица",
        "",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(JavaScript::call("echo", {text}), Json::array({text})) << text;
    }
    // 1e21 is the point from which script prints numbers with an exponent.
    const Json values = Json::array({0, -1.5, 1e21, true, false, nullptr});
    EXPECT_EQ(JavaScript::call("echo", {values}), Json::array({values}));

    // Key order survives the trip, which equality alone would not show.
    const Json ordered = Json::object({{"z", 1}, {"a", Json::object({{"y", "\""}, {"b", Json::array()}})}});
    EXPECT_EQ(JavaScript::call("echo", {ordered}).dump(), Json::array({ordered}).dump());
    EXPECT_THAT(page.errors(), IsEmpty());
}

TEST_F(JavaScriptTest, ALiteralIsValidScriptForAnyText) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\"b", R"("a\"b")"},
        {"a\\b", R"("a\\b")"},
        {"a\nb", R"("a\nb")"},
        {"\u2028\u2029", R"("\u2028\u2029")"},
        {std::string("\0x", 2), R"("\u0000x")"},
    };
    for (const auto& [text, literal] : cases) EXPECT_EQ(scriptLiteral(text), literal);
}

TEST_F(JavaScriptTest, FunctionsAnywhereInTheArgumentsCallBack) {
    ASSERT_TRUE(JavaScript::initialize("client"));
    const ScriptFunction first = recording("one");
    const ScriptFunction second = recording("two");
    // `callEach` calls item 1 of the list before `inner.f`, so "two" comes before "one", although
    // `first` was met first and holds id 1.
    const auto holder = ScriptValue::object({
        {"list", ScriptValue::list({first, second})},
        {"inner", ScriptValue::object({{"f", first}})},
    });
    EXPECT_EQ(JavaScript::call("callEach", {holder}), Json::array({"two", "one"}));
    EXPECT_THAT(received, ElementsAre(Json::array({"a", 2}), Json::array({Json::object({{"x", Json::array({1})}})})));

    // One id a function, however often it is passed; ids count from 1 in the order of first use.
    EXPECT_EQ(JavaScript::callbackId(first), "1");
    EXPECT_EQ(JavaScript::callbackId(second), "2");
    EXPECT_EQ(JavaScript::useCount(first), 2);
    EXPECT_EQ(JavaScript::useCount(second), 1);
    EXPECT_EQ(JavaScript::callbackId(recording()), "");
}

TEST_F(JavaScriptTest, ThePageCallsBackLaterAndNotAfterTheOwnerHasGone) {
    ASSERT_TRUE(JavaScript::initialize("client"));
    JavaScript::call("later", {recording()});
    EXPECT_THAT(received, IsEmpty());
    advance(1ms);
    EXPECT_THAT(received, ElementsAre(Json::array({"late"})));

    // The scope is cleared after the page has taken the function but before its timeout fires, so
    // the late call must find nothing to run.
    Scope owner;
    int calls = 0;
    const ScriptFunction gone({owner, [&calls](const std::vector<Json>&, Json& result) {
                                   ++calls;
                                   result = 1;
                               }});
    JavaScript::call("later", {gone});
    owner.clear();
    advance(1ms);
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(JavaScript::call("unknown").isNull());
    EXPECT_THAT(page.errors(), IsEmpty());
}

TEST_F(JavaScriptTest, RemovingTheLastUseForgetsTheFunction) {
    ASSERT_TRUE(JavaScript::initialize("client"));
    const ScriptFunction function = recording("answer");
    // One call that carries the function twice counts as two uses, so it takes two removals to
    // forget it.
    JavaScript::call("echo", {function, function});
    JavaScript::removeCallback(function);
    EXPECT_EQ(JavaScript::useCount(function), 1);
    JavaScript::removeCallback(function);
    EXPECT_EQ(JavaScript::callbackId(function), "");
    // Id 1 is the one the function held, so this is what a page that kept it would call.
    EXPECT_TRUE(desktop().pageScript().callClient("callbackCall", {"1", Json::array()}).isNull());
    EXPECT_THAT(received, IsEmpty());
}

TEST_F(JavaScriptTest, ContextsAndValuesOfNamesThatAreNoFunctions) {
    EXPECT_TRUE(JavaScript::call("echo", {1}).isNull()); // before `initialize`
    EXPECT_THAT(page.calls(), IsEmpty());

    ASSERT_TRUE(JavaScript::initialize("client"));
    // A plain name runs with the window as `this`, a dotted one with the object before the last
    // dot; `game.who` could not find its name otherwise.
    EXPECT_EQ(JavaScript::call("isWindow"), true);
    EXPECT_EQ(JavaScript::call("game.who"), "game");
    // A name that leads to a plain value yields that value, and the arguments are ignored.
    EXPECT_EQ(JavaScript::call("game.name", {recording()}), "game");
    EXPECT_TRUE(JavaScript::call("missing.deeper.still").isNull());
    // A method's name is data: it cannot end the literal that carries it.
    EXPECT_TRUE(JavaScript::call("x\"]);throw 1;//").isNull());
    EXPECT_THAT(page.errors(), IsEmpty());
}

TEST_F(JavaScriptTest, WithoutAPageNothingHappens) {
    page.leave();
    EXPECT_FALSE(JavaScript::initialize("client"));
    EXPECT_FALSE(JavaScript::initialized());
    JavaScript::exec("echo", {1});
    EXPECT_TRUE(JavaScript::call("echo", {1}).isNull());
    EXPECT_THAT(page.calls(), IsEmpty());
}

} // namespace
} // namespace qm
