/*
 * Keeps weak references to tracked objects and, on request, reports those still alive, by label
 * and by type. All of it lives in one shared `state`, where the two finished reports stay until
 * the next check or `reset`.
 */
#include "app/debug/memory_tracker.hpp"

#include "platform/display/text/vector_text.hpp"
#include "platform/runtime/timer.hpp"

#include <boost/core/demangle.hpp>

namespace qm::MemoryTracker {

namespace {

struct Suspect {
    Weak<Object> object;
    std::string label;
};

struct State {
    std::vector<Suspect> suspects;
    Weak<VectorText> field;
    std::string labels;
    std::string objects;
    Scope check;
} state;

// The empty argument, padded to 42 with dashes, draws the rules above and below the lines.
std::string report(std::string_view kind, const std::string& lines) {
    return fmt::format("Remaining {0} in the MemoryTracker:\n{1:-<42}\n{2}{1:-<42}\n", kind, "", lines);
}

void writeReports() {
    // Must come first: the loop below dereferences each weak reference without a check.
    std::erase_if(state.suspects, [](const Suspect& suspect) { return !suspect.object; });
    std::map<std::string, int> counts;
    std::string labels, objects;
    for (const auto& [weak, label] : state.suspects) {
        const Object& object = *weak.get();
        ++counts[label];
        objects += boost::core::demangle(typeid(object).name()) + '\n';
    }
    for (const auto& [label, count] : counts) {
        if (!label.empty()) labels += fmt::format("{}: {}\n", label, count);
    }
    // Objects without a label are counted under the empty string and listed last.
    if (counts.contains("")) labels += fmt::format("not labeled: {}\n", counts[""]);

    state.labels = report("labels", labels);
    state.objects = report("references", objects);
    if (auto* field = state.field.get()) field->setText(field->text() + state.objects);
}

} // namespace

void track(Object& object, std::string label) {
    if (enable) state.suspects.push_back({&object, std::move(label)});
}

void setDebugTextField(Weak<VectorText> field) {
    state.field = std::move(field);
}

void gcAndCheck() {
    // Both waits belong to `state.check`, which `reset` clears along with the rest.
    if (enable) nextFrame(state.check, [] { after(state.check, 40ms, writeReports); });
}

const std::string& labelsList() {
    return state.labels;
}

const std::string& objectsList() {
    return state.objects;
}

void reset() {
    enable = false;
    state.check.clear();
    state.suspects.clear();
    state.field.reset();
    state.labels.clear();
    state.objects.clear();
}

} // namespace qm::MemoryTracker
