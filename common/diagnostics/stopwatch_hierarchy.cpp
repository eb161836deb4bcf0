/*
 * Records named, nested time sections as a tree and turns that tree into compact text, a summary,
 * or back from text into nodes. Each flow has its own current node: opening a section hangs a node
 * below it and makes the new node current, and ending the section moves back to the parent. The
 * nodes are shared between flows and guarded by the tree's mutex, whereas the current node is
 * flow-local and used without it. A disabled tree has no state, and its operations return early
 * with empty results.
 */
#include "common/diagnostics/stopwatch_hierarchy.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "common/diagnostics/stopwatch_node.h"
#include "platform/async/flow_local.h"
#include "platform/errors/errors.h"
#include "platform/text/number_text.h"
#include "platform/text/utf.h"
#include "platform/text/white_space.h"
#include "platform/time/clock.h"

namespace common::diagnostics {

using detail::Node;
using detail::NodeKind;
using detail::StopwatchState;
using platform::time::TimeSpan;
using NodePtr = std::shared_ptr<Node>;
using NodeList = std::vector<NodePtr>;

// Exists for enabled trees alone. The mutex covers the nodes' names, states, times and links; the
// root pointer itself never changes, so it may be read without the lock.
struct StopwatchHierarchy::State {
    mutable std::mutex mutex;
    const NodePtr root = std::make_shared<Node>(NodeKind::Root);
    platform::async::FlowLocal<NodePtr> current_node;
};

namespace {

using TreeSlot = platform::async::FlowLocal<std::shared_ptr<StopwatchHierarchy>>;

// Never destroyed: flows may still ask for their tree while the process ends.
TreeSlot& LocalInstance() {
    static TreeSlot* const slot = new TreeSlot();
    return *slot;
}

// The zeros of the decimal-digit runs (Nd) that fit one UTF-16 unit; each run
// holds the ten digits in order. A digit of another script ends nothing early:
// it makes the time it appears in unreadable.
constexpr char32_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

bool IsDecimalDigit(char32_t c) {
    // Settles ASCII first, so ordinary input does not walk the table.
    if (c <= '9') return c >= '0';
    return std::any_of(std::begin(kDigitZeros), std::end(kDigitZeros),
                       [c](char32_t zero) { return c >= zero && c < zero + 10; });
}

// Called with the tree's mutex held.
TimeSpan TotalOf(const NodeList& nodes) {
    // Adds up the given level and does not descend. Sections still running contribute nothing.
    TimeSpan total;
    for (const NodePtr& node : nodes) {
        if (node->IsFinished()) total += node->elapsed;
    }
    return total;
}

// Copies the finished nodes, so the result does not follow later changes of the tree. An
// unfinished node is left out together with everything below it, even finished children. The
// caller holds the mutex.
StopwatchHierarchyDataNode::ChildArray SummarizeNodesDepthFirst(const NodeList& nodes) {
    auto summary = std::make_shared<std::vector<StopwatchHierarchyDataNode>>();
    for (const NodePtr& node : nodes) {
        if (node->IsFinished()) summary->emplace_back(node->name, node->elapsed, SummarizeNodesDepthFirst(node->children));
    }
    return summary;
}

// Declared ahead because the two serialising functions call each other.
void SerializeNodeChildren(std::string& out, const NodeList& nodes, bool has_parent);

void SerializeNode(std::string& out, const Node& node) {
    out += node.name;
    out += StopwatchHierarchy::SERIALIZE_CHAR_TIME_SEPARATOR;
    // Readers take a signed 32-bit count; a section of 24.8 days or more is written as that maximum.
    platform::text::AppendInteger(
        out, std::clamp<std::int64_t>(node.elapsed.RoundedMilliseconds(), 0, std::numeric_limits<std::int32_t>::max()));
    SerializeNodeChildren(out, node.children, true);
}

void SerializeNodeChildren(std::string& out, const NodeList& nodes, bool has_parent) {
    // The opening mark waits for the first finished child. A node without one therefore gets no
    // empty pair of marks, and the top level, having no parent, gets none at all.
    bool written = false;
    for (const NodePtr& node : nodes) {
        if (!node->IsFinished()) continue;
        if (written) {
            out += StopwatchHierarchy::SERIALIZE_CHAR_CHILDREN_SEPARATOR;
        } else if (has_parent) {
            out += StopwatchHierarchy::SERIALIZE_CHAR_CHILDREN_START;
        }
        written = true;
        SerializeNode(out, *node);
    }
    if (written && has_parent) out += StopwatchHierarchy::SERIALIZE_CHAR_CHILDREN_END;
}

}  // namespace

// Reads the compact text in one forward pass. Every node is appended as soon
// as it is read, so malformed input keeps what came before it.
class StopwatchHierarchy::Reader {
public:
    // Keeps a reference to the tree and a view of the text, so both must outlive the reader.
    Reader(StopwatchHierarchy& tree, std::string_view s) noexcept : tree_(tree), s_(s) {}

    // Nodes separated by ","; returns the character the last one stopped at.
    char DeserializeNodeChildren(const NodePtr& parent, int depth) {
        char c = DeserializeNode(parent, depth);
        // Consumes just the separators between siblings. Any other character is left in place for
        // the level above, which knows whether it closes its list.
        while (c == SERIALIZE_CHAR_CHILDREN_SEPARATOR) {
            ++pos_;
            c = DeserializeNode(parent, depth);
        }
        return c;
    }

private:
    // The end of the text reads as the null character, which spares callers a bounds check.
    char At() const noexcept { return pos_ < s_.size() ? s_[pos_] : SERIALIZE_CHAR_NULL; }

    // Ends the reading at every level.
    char Stop() noexcept {
        // Moving to the end matters as much as the returned character: the outer levels look at
        // the current position again and must find nothing there.
        pos_ = s_.size();
        return SERIALIZE_CHAR_NULL;
    }

    char DeserializeNode(const NodePtr& parent, int depth) {
        // Whatever precedes the next time separator is taken as the name, including characters
        // that have a meaning elsewhere in the format.
        const std::size_t separator = s_.find(SERIALIZE_CHAR_TIME_SEPARATOR, pos_);
        if (separator == std::string_view::npos) return Stop();
        const std::string_view name = s_.substr(pos_, separator - pos_);
        pos_ = separator + 1;
        const std::optional<std::uint32_t> ms = ReadMilliseconds();
        if (!ms) return Stop();

        auto node = std::make_shared<Node>(NodeKind::Stopwatch, ProcessStopwatchName(name), StopwatchState::STOPPED,
                                           TimeSpan(*ms * TimeSpan::kTicksPerMillisecond));
        // Appended before its children are read, so text that breaks off inside them still keeps
        // this node. Append takes the mutex itself, so the reader must run without it.
        tree_.Append(parent, node);
        if (At() == SERIALIZE_CHAR_CHILDREN_START) {
            // A node at the greatest depth is kept, but its children and all text after them are
            // dropped.
            if (depth >= DESERIALIZE_MAX_DEPTH) return Stop();
            ++pos_;
            // Steps over the closing mark if there is one; otherwise the position stays put and
            // the caller judges the character.
            if (DeserializeNodeChildren(node, depth + 1) == SERIALIZE_CHAR_CHILDREN_END) ++pos_;
        }
        return At();
    }

    // The maximal run of digit characters; only an unsigned 32-bit number in
    // "0" to "9" is a time.
    std::optional<std::uint32_t> ReadMilliseconds() {
        std::uint64_t value = 0;
        bool any = false;
        bool valid = true;
        for (;;) {
            std::size_t next = pos_;
            char32_t c;
            if (!platform::text::NextCodePoint(s_, next, c) || !IsDecimalDigit(c)) break;
            any = true;
            // A digit of another script spoils the number, yet the run is still read to its end.
            if (c > '9') {
                valid = false;
            } else if (valid) {
                value = value * 10 + (c - '0');
                // Checked after every digit, so the 64-bit value cannot overflow: 4294967295
                // passes, 4294967296 does not, and no further digits are added after that.
                valid = value <= std::numeric_limits<std::uint32_t>::max();
            }
            pos_ = next;
        }
        if (!any || !valid) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    }

    StopwatchHierarchy& tree_;
    std::string_view s_;
    std::size_t pos_ = 0;
};

StopwatchHierarchy::StopwatchHierarchy(PrivateTag, bool enabled)
    : state_(enabled ? std::make_unique<State>() : nullptr) {
    // Makes the root current for the constructing flow, which is what lets its first section find
    // a parent.
    if (state_) state_->current_node.Set(state_->root);
}

StopwatchHierarchy::~StopwatchHierarchy() = default;

const std::shared_ptr<StopwatchHierarchy>& StopwatchHierarchy::DefaultInstance() {
    // Lives as long as the process. The reference to it owns nothing, so
    // handing it out costs no reference counting.
    static const auto* const instance = new std::shared_ptr<StopwatchHierarchy>(
        std::shared_ptr<void>(), new StopwatchHierarchy(PrivateTag{}, false));
    return *instance;
}

std::shared_ptr<StopwatchHierarchy> StopwatchHierarchy::Current() {
    if (std::shared_ptr<StopwatchHierarchy> tree = LocalInstance().Get()) return tree;
    return DefaultInstance();
}

std::shared_ptr<StopwatchHierarchy> StopwatchHierarchy::Setup(bool enabled) {
    if (!enabled) return DefaultInstance();
    auto tree = std::make_shared<StopwatchHierarchy>(PrivateTag{}, true);
    // From here on Current returns this tree in the calling flow instead of the shared disabled
    // one.
    LocalInstance().Set(tree);
    return tree;
}

bool StopwatchHierarchy::HasContent() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    // Sections that are still open count as content here, unlike in the total and the serialised
    // text.
    return !state_->root->children.empty();
}

TimeSpan StopwatchHierarchy::TotalTimeElapsed() const {
    if (!state_) return TimeSpan::Zero();
    std::lock_guard lock(state_->mutex);
    return TotalOf(state_->root->children);
}

std::optional<std::string> StopwatchHierarchy::Name() const {
    if (!state_) return std::nullopt;
    std::lock_guard lock(state_->mutex);
    // The first finished top-level section with a name gives the tree its name.
    for (const NodePtr& node : state_->root->children) {
        if (node->IsFinished() && !node->name.empty()) return node->name;
    }
    return std::nullopt;
}

// The single gate for recording: OpenNode and Deserialize both ask here. While an Ignore node is
// current the answer is null, so nothing gets recorded beneath it.
NodePtr StopwatchHierarchy::RecordingNode() const {
    if (!state_) return nullptr;
    NodePtr current = state_->current_node.Get();
    // A flow that did not inherit a current node from the tree's flow has no
    // place to record in; it records nothing.
    if (current == nullptr || current->kind == NodeKind::Ignore) return nullptr;
    return current;
}

// Requires an enabled tree. Null clears the flow's slot, after which the flow records nothing.
void StopwatchHierarchy::SetCurrent(NodePtr node) {
    if (node) {
        state_->current_node.Set(std::move(node));
    } else {
        state_->current_node.Reset();
    }
}

void StopwatchHierarchy::Append(const NodePtr& parent, const NodePtr& child) {
    std::lock_guard lock(state_->mutex);
    // Children are owned by their parent while the link upwards is weak, so the two do not keep
    // each other alive.
    child->parent = parent;
    parent->children.push_back(child);
}

// Trims Unicode white space at both ends by tracking byte offsets of whole code points. For " a b
// " the start is 1 and the end 4, which gives "a b" with its inner space. A name with nothing else
// in it becomes the default name.
std::string StopwatchHierarchy::ProcessStopwatchName(std::string_view name) {
    std::size_t start = std::string_view::npos;
    std::size_t end = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t here = pos;
        char32_t c;
        if (!platform::text::NextCodePoint(name, pos, c)) break;
        if (platform::text::IsUnicodeWhiteSpace(c)) continue;
        if (start == std::string_view::npos) start = here;
        end = pos;
    }
    if (start == std::string_view::npos) return std::string(DEFAULT_NODE_NAME);
    return std::string(name.substr(start, end - start));
}

// Returns null when the flow has nowhere to record; the start, stop and end methods accept that
// null and do nothing. A new stopwatch stays idle until StartStopwatch, but it is already current,
// so sections opened meanwhile become its children.
NodePtr StopwatchHierarchy::OpenNode(NodeKind kind, std::string_view name) {
    NodePtr current = RecordingNode();
    if (!current) return nullptr;
    NodePtr node;
    if (kind == NodeKind::Stopwatch) {
        node = std::make_shared<Node>(kind, ProcessStopwatchName(name), StopwatchState::IDLE, TimeSpan::Zero());
    } else {
        node = std::make_shared<Node>(kind);
    }
    if (kind == NodeKind::Ignore) {
        node->parent = current;  // not yet shared; and never listed among the parent's children
    } else {
        Append(current, node);
    }
    SetCurrent(node);
    return node;
}

void StopwatchHierarchy::StartStopwatch(const NodePtr& node) {
    if (!state_ || !node || node->kind != NodeKind::Stopwatch) return;
    const TimeSpan now = platform::time::CurrentClock().Monotonic();
    {
        std::lock_guard lock(state_->mutex);
        // A stopwatch runs once: started or stopped nodes fall through to the error below.
        if (node->state == StopwatchState::IDLE) {
            node->state = StopwatchState::STARTED;
            node->started = now;
            return;
        }
    }
    throw platform::errors::InvalidOperationError(
        "Cannot start a StopwatchHierarchyHandle again once it has been started or stopped");
}

void StopwatchHierarchy::StopStopwatch(const NodePtr& node) {
    if (!state_ || !node || node->kind != NodeKind::Stopwatch) return;
    // Read before taking the mutex, so waiting for it does not lengthen the measured section.
    const TimeSpan now = platform::time::CurrentClock().Monotonic();
    NodePtr parent;
    {
        std::lock_guard lock(state_->mutex);
        if (node->state != StopwatchState::STARTED) {
            throw platform::errors::InvalidOperationError("Cannot stop a StopwatchHierarchyHandle that is not running");
        }
        node->state = StopwatchState::STOPPED;
        node->elapsed = now - node->started;
        // Fetched under the mutex because EndParallel may give the node a new parent from another
        // flow.
        parent = node->parent.lock();
    }
    // An inner section still open stays current, and so does another flow's.
    if (state_->current_node.Get() == node) SetCurrent(std::move(parent));
}

// Replaces the parallel node in its parent's list by its longest finished child, whose name gains
// a suffix for the other finished ones. With finished children of 5, 9 and 9 ms the second one
// takes the place, and the suffix is extended twice if the limit allows it.
void StopwatchHierarchy::EndParallel(const NodePtr& node) {
    if (!state_ || !node || node->kind != NodeKind::Parallel) return;
    const NodePtr parallel = node;  // `node` may be a list element that the replacement overwrites
    NodePtr parent;
    {
        std::lock_guard lock(state_->mutex);
        NodePtr longest;
        std::string suffix;
        for (const NodePtr& child : parallel->children) {
            if (!child->IsFinished()) continue;
            if (!longest) {
                longest = child;
                continue;
            }
            // The suffix grows by one piece per further finished child up to the limit; a child
            // that finds it exactly at the limit adds the closing piece instead.
            if (suffix.size() < static_cast<std::size_t>(MULTI_NODE_NAME_SUFFIX_MAX_LEN)) {
                suffix += MULTI_NODE_NAME_SUFFIX;
            } else if (suffix.size() == static_cast<std::size_t>(MULTI_NODE_NAME_SUFFIX_MAX_LEN)) {
                suffix += MULTI_NODE_NAME_SUFFIX_FINAL;
            }
            if (child->elapsed > longest->elapsed) longest = child;  // on equal times the earlier stays
        }
        parent = parallel->parent.lock();
        if (parent) {
            NodeList& siblings = parent->children;
            // After an earlier call the node is no longer listed, so a repeated one changes no
            // list and adds no second suffix.
            const auto place = std::find(siblings.begin(), siblings.end(), parallel);
            if (place != siblings.end()) {
                if (longest) {
                    *place = longest;
                    // Needed because the old parent, the parallel node, may be freed soon, and the
                    // weak link to it would then lead nowhere.
                    longest->parent = parent;
                    longest->name += suffix;
                } else {
                    // No child finished, so the parallel section disappears without a trace.
                    siblings.erase(place);
                }
            }
        }
    }
    if (state_->current_node.Get() == parallel) SetCurrent(std::move(parent));
}

void StopwatchHierarchy::EndIgnore(const NodePtr& node) {
    if (!state_ || !node || node->kind != NodeKind::Ignore) return;
    // Acts only in a flow where this node is current. The node is in no child list, so there is
    // nothing to remove from the tree.
    if (state_->current_node.Get() != node) return;
    NodePtr parent;
    {
        std::lock_guard lock(state_->mutex);
        parent = node->parent.lock();
    }
    SetCurrent(std::move(parent));
}

std::string StopwatchHierarchy::Serialize() const {
    std::string out;
    if (!state_) return out;
    // Held for the whole walk, so the text shows a single state of the tree.
    std::lock_guard lock(state_->mutex);
    SerializeNodeChildren(out, state_->root->children, false);
    return out;
}

void StopwatchHierarchy::Deserialize(std::string_view s) {
    const NodePtr current = RecordingNode();
    if (!current) return;
    // The nodes read are placed below the flow's current node, whose direct children count as
    // depth 1.
    Reader(*this, s).DeserializeNodeChildren(current, 1);
}

StopwatchHierarchyDataNode StopwatchHierarchy::Summarize(std::optional<std::string> name) const {
    if (!state_) {
        // Shared and never changed, so a disabled tree's summary allocates nothing.
        static const auto* const empty = new StopwatchHierarchyDataNode::ChildArray(
            std::shared_ptr<void>(), new std::vector<StopwatchHierarchyDataNode>());
        return StopwatchHierarchyDataNode(std::move(name), TimeSpan::Zero(), *empty);
    }
    // One lock spans both the total and the child list, so the two describe the same moment.
    std::lock_guard lock(state_->mutex);
    return StopwatchHierarchyDataNode(std::move(name), TotalOf(state_->root->children),
                                      SummarizeNodesDepthFirst(state_->root->children));
}

}  // namespace common::diagnostics
