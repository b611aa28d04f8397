/*
 * Parses JSON text by letting the library's SAX parser feed a builder, which grows the value in
 * place and can stop the parse at once. The builder keeps pointers to the containers still open,
 * and a new value attaches to the innermost one. When parsing fails, the byte noted by the
 * builder, or found by a second scan for excess nesting, becomes the line and column of the
 * message.
 */
#include "platform/data/JsonText.hpp"

#include <vector>

namespace vl {

using nlohmann::json;

namespace {

// Builds the value while parsing, refusing to open a container past the depth limit, so
// no deep value ever exists to be walked.
class BoundedBuilder {
public:
    explicit BoundedBuilder(json& root) : root_(root) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Add(v); }
    bool string(json::string_t& v) { return Add(std::move(v)); }
    bool binary(json::binary_t& v) { return Add(std::move(v)); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        // Held until the value arrives. A nested object may overwrite it, because the outer key
        // was used up when that object was attached on opening.
        pendingKey_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        // 406 is the lexer's "number overflow", placed at the number's first digit; every
        // other fault is the text's syntax, placed where reading stopped.
        const bool overflow = e.id == 406;
        // With positions counted from 1, a five-byte number whose last byte is 9 starts at 9 - 5 +
        // 1 = 5.
        errorByte_ = overflow && token.size() < position ? position - token.size() + 1 : position;
        reason_ = overflow ? "number out of range" : "not valid JSON";
        return false;
    }

    bool TooDeep() const { return tooDeep_; }
    std::size_t ErrorByte() const { return errorByte_; }
    const std::string& Reason() const { return reason_; }

private:
    template <class V>
    json* Add(V&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        json& parent = *open_.back();
        // A repeated key overwrites the earlier value, so the last one wins.
        if (parent.is_object()) return &(parent[pendingKey_] = json(std::forward<V>(value)));
        parent.push_back(json(std::forward<V>(value)));
        return &parent.back();
    }
    bool Open(json empty) {
        // With 512 open, the 513th is refused before it is attached; returning false stops the
        // parser without a call to parse_error.
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        // The pointer stays good while the container is open: its parent gains no further element
        // until Close, so no array holding it can reallocate.
        open_.push_back(Add(std::move(empty)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> open_;
    std::string pendingKey_;
    bool tooDeep_ = false;
    std::size_t errorByte_ = 0;
    std::string reason_;
};

// The byte at which the text first opens more containers than the limit allows.
std::size_t FirstTooDeepByte(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose its brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// `byte` counts from 1 and columns count bytes. For "{\n x", byte 4 passes the brace, the line
// break and the space, giving 2:2.
std::string Place(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

Expected<json> ParseJsonText(const std::string& text, const std::string& file) {
    json root;
    BoundedBuilder builder(root);
    if (json::sax_parse(text, &builder)) return root;
    if (builder.TooDeep())
        return Expected<json>::Fail(file + ":" + Place(text, FirstTooDeepByte(text)) +
                                    ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return Expected<json>::Fail(file + ":" + Place(text, builder.ErrorByte()) + ": " + builder.Reason());
}

}  // namespace vl
