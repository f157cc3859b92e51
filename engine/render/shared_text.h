// A label's text as a draw command carries it: one copy made when the text changes, shared by every frame's
// command and every backend's cache after it, its hash taken once. Comparing two that share the copy looks
// at the pointer, not the bytes, so a frame costs the same however long the text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine::render {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text)  // NOLINT: a plain string is a text of its own
        : body_(text.empty() ? nullptr : std::make_shared<const Body>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT

    const std::string& str() const { return body_ ? body_->text : none(); }
    operator const std::string&() const { return str(); }  // NOLINT
    bool empty() const { return !body_; }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    size_t hash() const { return body_ ? body_->hash : 0; }
    // Whether the two share one copy: then they are equal without a look at the bytes.
    bool sameCopy(const SharedText& o) const { return body_ == o.body_; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.body_ == b.body_ || (a.size() == b.size() && a.hash() == b.hash() && a.str() == b.str());
    }

private:
    struct Body {
        explicit Body(std::string t) : text(std::move(t)), hash(std::hash<std::string>{}(text)) {}
        std::string text;
        size_t hash;
    };
    static const std::string& none() {
        static const std::string nothing;
        return nothing;
    }
    std::shared_ptr<const Body> body_;
};

}  // namespace engine::render
