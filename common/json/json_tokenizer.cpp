#include "common/json/json_tokenizer.h"

#include <algorithm>
#include <memory>

#include "common/json/unit_escape.h"
#include "platform/errors/errors.h"

namespace common::json {


// The scan keeps the open objects and arrays as frames; the members and
// elements of open ones wait on two stacks and move into the arena, in one
// block each, when their object or array closes. Inner ones close first, so
// every open frame's entries stay contiguous at the top of its stack.
class DeserializationTree::Scan {
public:
    Scan(DeserializationTree& tree, std::string_view text) : tree_(tree), text_(text) {}

    void Run() {
        const std::string_view s = text_;
        const std::size_t n = s.size();
        for (std::size_t i = 0; i < n; ++i) {
            switch (s[i]) {
                case '"': {
                    bool escaped = false;
                    const std::size_t end = TextEnd(i + 1, escaped);
                    if (end >= n) {
                        i = n;  // a text that never ends holds nothing
                        break;
                    }
                    EndText(s.substr(i + 1, end - i - 1), escaped);
                    pending_ = false;
                    i = end;
                    break;
                }
                case ' ':
                case '\t':
                case '\n':
                case '\r':
                    if (pending_) {
                        if (i > word_start_) {
                            StoreWord(i);
                            pending_ = InOpenArray();
                        }
                        word_start_ = i + 1;
                    }
                    break;
                case ':':
                    Pend(i);
                    break;
                case ',':
                    if (pending_) {
                        if (i > word_start_)
                            StoreWord(i);
                        pending_ = InOpenArray();
                        word_start_ = i + 1;
                    } else {
                        Pend(i);
                    }
                    break;
                case '[':
                    if (!frames_.empty()) {
                        OpenMemberList();
                        Pend(i);
                    }
                    break;
                case ']':
                    if (InOpenArray()) {
                        if (pending_ && i > word_start_)
                            StoreWord(i);
                        pending_ = false;
                        CloseMemberList();
                    }
                    break;
                case '{':
                    if (frames_.empty()) {
                        auto* object = NewObject();
                        tree_.objects_.push_back(
                            NodeValue{NodeValue::Kind::Object, {}, object, nullptr});
                        PushFrame(Frame::Object, object);
                        pending_ = false;
                    } else if (CurrentObject().editing_member || InOpenArray()) {
                        auto* object = NewObject();
                        SetMemberValue(NodeValue{NodeValue::Kind::Object, {}, object, nullptr});
                        PushFrame(Frame::Object, object);
                        pending_ = false;
                    }
                    break;
                case '}':
                    if (pending_) {
                        StoreWord(i);  // even an empty one
                        pending_ = false;
                    }
                    if (!frames_.empty())
                        CloseObject();
                    break;
                default:
                    break;  // part of the pending word, if any
            }
        }
        while (!frames_.empty()) {
            if (frames_.back().kind == Frame::Object) {
                CloseObject();
            } else {
                CloseMemberList();
            }
        }
    }

private:
    struct Frame {
        enum Kind : std::uint8_t { Object, List } kind;
        bool editing_member = false;  // Object: its last member awaits its value
        std::size_t start = 0;        // first entry on the member or element stack
        std::size_t object = 0;       // List: index of the frame of its object
        void* node = nullptr;
    };

    // The closing quote of the text whose content starts at `from` (a
    // backslash steps over the character after it); the text's size when none.
    std::size_t TextEnd(std::size_t from, bool& escaped) const {
        const std::string_view s = text_;
        std::size_t j = from;
        while (j < s.size() && s[j] != '"') {
            if (s[j] == '\\') {
                escaped = true;
                ++j;
            }
            ++j;
        }
        return std::min(j, s.size());
    }

    void Pend(std::size_t i) {
        pending_ = true;
        word_start_ = i + 1;
    }

    Frame& CurrentObject() { return frames_[current_object_]; }
    // The current object has an open array (the innermost is the top frame).
    bool InOpenArray() const { return !frames_.empty() && frames_.back().kind == Frame::List; }

    template <class T>
    T* Allocate(std::size_t n) {
        return static_cast<T*>(tree_.arena_.allocate(n * sizeof(T), alignof(T)));
    }
    DeserializationObject* NewObject() {
        return new (Allocate<DeserializationObject>(1)) DeserializationObject();
    }

    void PushFrame(Frame::Kind kind, void* node) {
        if (frames_.size() == DeserializationObject::kMaxDepth) {
            throw platform::errors::FormatError(
                "The JSON text nests objects and arrays deeper than " +
                std::to_string(DeserializationObject::kMaxDepth) + " levels.");
        }
        Frame f{kind};
        f.node = node;
        if (kind == Frame::Object) {
            f.start = members_.size();
            f.object = current_object_;  // restored when it closes
            current_object_ = frames_.size();
        } else {
            f.start = elements_.size();
        }
        frames_.push_back(f);
    }

    void StoreWord(std::size_t end) {
        const std::string_view word = text_.substr(word_start_, end - word_start_);
        SetMemberValue(word == "null" ? NodeValue{}
                                      : NodeValue{NodeValue::Kind::Text, word, nullptr, nullptr});
    }

    void EndText(std::string_view content, bool escaped) {
        if (frames_.empty())
            return;  // outside every object
        if (escaped) {
            scratch_.clear();
            AppendTextContent(content, scratch_);
            char* copy = Allocate<char>(scratch_.size());
            std::copy(scratch_.begin(), scratch_.end(), copy);
            content = std::string_view(copy, scratch_.size());
        }
        if (!CurrentObject().editing_member && !InOpenArray()) {
            AddNewMember(content);
        } else {
            SetMemberValue(NodeValue{NodeValue::Kind::Text, content, nullptr, nullptr});
        }
    }

    void AddNewMember(std::string_view name) {
        members_.push_back(Member{name, {}});
        CurrentObject().editing_member = true;
    }

    // To the open array, else to the member in progress (which it ends);
    // dropped when there is neither.
    void SetMemberValue(const NodeValue& value) {
        if (frames_.empty())
            return;
        if (InOpenArray()) {
            elements_.push_back(value);
        } else if (Frame& object = CurrentObject(); object.editing_member) {
            members_.back().Value = value;
            object.editing_member = false;
        }
    }

    void OpenMemberList() {
        auto* list = new (Allocate<MemberList>(1)) MemberList();
        const NodeValue value{NodeValue::Kind::List, {}, nullptr, list};
        if (InOpenArray()) {
            elements_.push_back(value);
        } else if (Frame& object = CurrentObject(); object.editing_member) {
            members_.back().Value = value;
            object.editing_member = false;
        }
        PushFrame(Frame::List, list);
    }

    void CloseMemberList() {
        const Frame f = frames_.back();
        frames_.pop_back();
        static_cast<MemberList*>(f.node)->Objects = Take(elements_, f.start);
    }

    void CloseObject() {
        while (frames_.back().kind == Frame::List) CloseMemberList();
        const Frame f = frames_.back();
        frames_.pop_back();
        static_cast<DeserializationObject*>(f.node)->Members = Take(members_, f.start);
        current_object_ = f.object;
    }

    // Moves the entries from `start` up into one arena block.
    template <class T>
    std::span<const T> Take(std::vector<T>& stack, std::size_t start) {
        const std::size_t n = stack.size() - start;
        if (n == 0)
            return {};
        T* block = Allocate<T>(n);
        std::uninitialized_copy(stack.begin() + static_cast<std::ptrdiff_t>(start), stack.end(),
                                block);
        stack.resize(start);
        return {block, n};
    }

    DeserializationTree& tree_;
    const std::string_view text_;
    bool pending_ = false;
    std::size_t word_start_ = 0;
    std::size_t current_object_ = 0;  // frame index; meaningful while frames_ is not empty
    std::vector<Frame> frames_;
    std::vector<Member> members_;
    std::vector<NodeValue> elements_;
    std::string scratch_;
};

DeserializationTree::DeserializationTree(std::string_view text)
    : arena_(std::max<std::size_t>(1024, text.size() * 2)) {
    Scan(*this, text).Run();
}

}  // namespace common::json
