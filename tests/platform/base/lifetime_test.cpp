/*
 * Checks how objects, refs, listeners, scopes and callbacks come to an end, mostly by destroying
 * one of them while it is in use. Probes write what happens to them into a log, and the tests
 * compare its order. Disposal comes at once with the last ref, while the memory stays until
 * sweep(). The buses' dispatchers are shared, so a listener that outlived its scope would also
 * hear the events of later tests.
 */
#include "platform/base/object.hpp"
#include "support/harness/faults.hpp"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Bus : EventBus<Bus> {};
struct OtherBus : EventBus<OtherBus> {};
constexpr Event<Bus> TICK{"tick"};
// Shares its name with TICK but not its bus, so a dispatch that matched by name alone would reach
// the wrong listeners.
constexpr Event<OtherBus> OTHER_TICK{"tick"};
constexpr Event<Bus, std::string> SAID{"said"};

// Turns "does this dispatch compile" into a constant, so that a refused payload can be asserted
// without breaking the build.
template <class E, class P>
concept Raisable = requires(E event, P payload) { dispatch(event, payload); };
static_assert(Raisable<decltype(SAID), const char*> && !Raisable<decltype(SAID), int> &&
              !Raisable<decltype(TICK), int>);

using Log = std::vector<std::string>;

// Holds the log by reference and writes to it on disposal, so the log must live until then.
class Probe : public Object {
public:
    Probe(Log& log, std::string name) : _log(log), _name(std::move(name)) {}

    using Object::listen;
    using Object::unlisten;
    void onTick() { _log.push_back(_name); }
    void onSaid(const std::string& what) const { _log.push_back(_name + " heard " + what); }
    // True if either kind of reference can still be made; a disposed object must give neither, or
    // it could be revived.
    bool canReferToItself() { return ref(this) || weak(this); }

    Ref<Probe> child;

protected:
    void onDispose() override { _log.push_back(_name + " disposed"); }

private:
    Log& _log;
    std::string _name;
};

class Lifetimes : public testing::Test {
protected:
    Ref<Probe> probe(std::string name) { return make<Probe>(log, std::move(name)); }

    // Declared before the scope and so destroyed after it: what runs as the scope ends can still
    // write here.
    Log log;
    Scope scope;
};

TEST_F(Lifetimes, TheLastRefDisposesAtOnceAndTheSweepFreesTheWholeChain) {
    const auto before = Object::liveCount();
    auto parent = probe("parent");
    parent->child = probe("child");
    const Weak<Object> weak = parent;
    auto* plain = parent.get();

    parent.reset();
    EXPECT_THAT(log, ElementsAre("parent disposed"));
    EXPECT_FALSE(weak);
    EXPECT_FALSE(plain->canReferToItself());
    // The plain pointer is still valid because nothing has been swept yet. A second dispose does
    // nothing, so the log keeps one entry for the parent.
    plain->dispose();

    // Freeing the parent drops its ref to the child, which is then disposed and freed within the
    // same sweep.
    sweep();
    EXPECT_THAT(log, ElementsAre("parent disposed", "child disposed"));
    EXPECT_EQ(Object::liveCount(), before);
    EXPECT_FALSE(weak.lock());
}

TEST_F(Lifetimes, AFailedSecondStepLeavesNothingBehind) {
    struct Failing : Object {
        void onCreate() override {
            listen(TICK, [] { FAIL(); });
            throw std::runtime_error("no");
        }
    };
    const auto before = Object::liveCount();
    EXPECT_THROW(make<Failing>(), std::runtime_error);
    // The listener was registered before the throw; had it stayed behind, its FAIL would run here.
    dispatch(TICK);
    sweep();
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(Lifetimes, ListenersRunByPriorityThenAgeAndAMemberFunctionCountsOnce) {
    auto first = probe("first"), second = probe("second"), urgent = probe("urgent");
    first->listen(TICK, &Probe::onTick);
    second->listen(TICK, &Probe::onTick);
    // The same member function on the same object is not added again, so "first" appears once
    // below, and one unlisten is enough to remove it.
    first->listen(TICK, &Probe::onTick, 5);
    urgent->listen(TICK, &Probe::onTick, std::numeric_limits<int>::max());
    dispatch(OTHER_TICK);
    dispatch(TICK);
    EXPECT_THAT(std::exchange(log, {}), ElementsAre("urgent", "first", "second"));

    first->unlisten(TICK, &Probe::onTick);
    urgent->scope().clear();
    // Registered anew without a priority, it is now younger than second and runs after it.
    urgent->listen(TICK, &Probe::onTick);
    dispatch(TICK);
    EXPECT_THAT(std::exchange(log, {}), ElementsAre("second", "urgent"));

    // Lambdas have no identity but their tokens.
    second->scope().clear();
    urgent->scope().clear();
    const auto note = [&] { log.push_back("lambda"); };
    auto token = listen(scope, TICK, note);
    listen(scope, TICK, note);
    dispatch(TICK);
    token.cancel();
    dispatch(TICK);
    // Two calls from the first dispatch, one after the cancel.
    EXPECT_THAT(log, ElementsAre("lambda", "lambda", "lambda"));
}

TEST_F(Lifetimes, AListenerMayDestroyItsOwnerAndThenRegistersInVain) {
    auto owner = probe("owner");
    // The text is too long for inline storage and is read after the owner is gone, so the captures
    // must last until the handler returns.
    owner->listen(TICK, [&, self = owner.get(), farewell = std::string(100, 'x')] {
        owner.reset();
        EXPECT_FALSE(self->listen(TICK, &Probe::onTick).active());
        EXPECT_EQ(farewell.size(), 100u);
    });
    dispatch(TICK);
    dispatch(TICK);
    EXPECT_THAT(log, ElementsAre("owner disposed"));
}

TEST_F(Lifetimes, AListenerMayDestroyALaterListenerAndThePayloadsSource) {
    auto source = std::make_unique<std::string>(40, 'a');
    auto victim = probe("victim"), last = probe("last");
    listen(scope, SAID, [&] {
        victim.reset();
        source.reset();
    });
    victim->listen(SAID, &Probe::onSaid);
    last->listen(SAID, &Probe::onSaid);
    // The victim is skipped though the dispatch has begun, and the last listener still gets the
    // whole text after its source is destroyed.
    dispatch(SAID, *source);
    EXPECT_THAT(log, ElementsAre("victim disposed", "last heard " + std::string(40, 'a')));
}

TEST_F(Lifetimes, AListenerMayDestroyTheDispatcherOrSignal) {
    auto dispatcher = std::make_unique<Dispatcher>();
    dispatcher->listen(scope, TICK, [&] { dispatcher.reset(); });
    dispatcher->listen(scope, TICK, [] { FAIL(); });
    dispatcher->dispatch(TICK);

    auto signal = std::make_unique<Signal<int>>();
    signal->connect(scope, [&](int) { signal.reset(); });
    signal->connect(scope, [] { FAIL(); });
    signal->emit(1);
    EXPECT_TRUE(scope.empty());
}

TEST_F(Lifetimes, ARestartInsideADispatchRestartsOnce) {
    int restarts = 0;
    std::function<void()> restart = [&] {
        ++restarts;
        Bus::dispatcher().clear();
        // The new registration must wait for the next dispatch; if the running one picked it up,
        // it would restart without end.
        listen(scope, TICK, restart);
    };
    listen(scope, TICK, restart);
    listen(scope, TICK, [] { FAIL(); });
    dispatch(TICK);
    EXPECT_EQ(restarts, 1);
    dispatch(TICK);
    EXPECT_EQ(restarts, 2);
}

TEST_F(Lifetimes, DeliveryIsDepthFirstAndAThrowEndsOnlyItsHandler) {
    test::ExpectedFaults faults;
    listen(scope, TICK, [] { dispatch(SAID, "inner"); });
    listen(scope, TICK, [&] { log.push_back("outer"); });
    listen(scope, SAID, [] { throw std::runtime_error("broken"); });
    listen(scope, SAID, [&](const std::string& what) { log.push_back(what); });
    // The inner dispatch finishes before the next TICK listener runs, hence "inner" before
    // "outer". The throw is kept as a fault, and the other SAID listener still runs.
    dispatch(TICK);
    EXPECT_THAT(log, ElementsAre("inner", "outer"));
    EXPECT_THAT(faults.take(), ElementsAre("broken"));
}

TEST_F(Lifetimes, ACallbackEndsWithItsScopeAndLetsGoOfItsCaptures) {
    auto captured = std::make_shared<int>();
    const Callback<int> callback(scope, [captured](int value) { *captured += value; });
    callback.onCancel([&] { log.push_back("cancelled"); });
    scope.onEnd([&] { log.push_back("cleaned"); });
    callback(2);
    scope.clear();
    callback(3);
    EXPECT_EQ(*captured, 2);
    // The callback object still exists, yet its copy of the pointer is gone.
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_THAT(log, ElementsAre("cleaned", "cancelled"));
}

TEST_F(Lifetimes, AFinishedOrDroppedCallbackLeavesItsScopeQuietly) {
    int calls = 0;
    const Callback<> once(scope, [&] { ++calls; });
    once.onCancel([&] { log.push_back("cancelled"); });
    once.finish();
    once.finish();
    // Dropped without a call: it leaves the scope, and its cancel handler stays silent.
    Callback<>(scope, [] {}).onCancel([&] { log.push_back("cancelled"); });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scope.empty());
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Lifetimes, DroppingACallbackMayEndTheScopeItIsIn) {
    auto owner = probe("owner");
    // The callback keeps alive the owner whose scope holds it. Emptying it drops the last ref, so
    // that scope ends while the callback is being let go.
    Callback<> callback(owner->scope(), [owner] {});
    owner.reset();
    callback = {};
    EXPECT_THAT(log, ElementsAre("owner disposed"));
}

TEST(LifetimesDeathTest, TheProcessExitsCleanlyWithObjectsStillAlive) {
    const auto exitWithObjects = [] {
        static Log log;
        // Statics are destroyed in reverse order, so the log outlasts the survivor that refers to
        // it.
        static auto survivor = make<Probe>(log, "survivor");
        static Scope facade;
        survivor->child = make<Probe>(log, "child");
        survivor->listen(TICK, &Probe::onTick);
        listen(facade, TICK, [] {});
        std::exit(0);
    };
    EXPECT_EXIT(exitWithObjects(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace qm
