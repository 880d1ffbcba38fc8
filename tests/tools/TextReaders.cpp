#include "TextReaders.h"

#include <cstdint>

namespace vantrel::testing {

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    for (const auto& member : members) keys.push_back(member.first);
    return keys;
}

namespace {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document(std::string* error) {
        JsonValue value;
        if (!Value(value) || (SkipSpace(), pos_ != text_.size())) {
            if (error) *error = (problem_.empty() ? std::string{"trailing text"} : problem_) + " at offset " + std::to_string(pos_);
            return std::nullopt;
        }
        return value;
    }

private:
    bool Fail(const char* why) {
        if (problem_.empty()) problem_ = why;
        return false;
    }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return Fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& v) {
        if (++depth_ > 64) return Fail("nesting too deep");
        SkipSpace();
        if (pos_ == text_.size()) return Fail("value expected");
        bool ok;
        switch (text_[pos_]) {
            case '{': ok = Object(v); break;
            case '[': ok = Array(v); break;
            case '"': v.kind = JsonValue::Kind::String; ok = String(v.text); break;
            case 't': v.kind = JsonValue::Kind::Bool; v.boolean = true; ok = Word("true"); break;
            case 'f': v.kind = JsonValue::Kind::Bool; ok = Word("false"); break;
            case 'n': ok = Word("null"); break;
            default: ok = Number(v);
        }
        --depth_;
        return ok;
    }

    bool Object(JsonValue& v) {
        v.kind = JsonValue::Kind::Object;
        ++pos_;
        SkipSpace();
        if (Take('}')) return true;
        do {
            SkipSpace();
            std::string key;
            if (!String(key)) return Fail("member name expected");
            SkipSpace();
            if (!Take(':')) return Fail("':' expected");
            JsonValue member;
            if (!Value(member)) return false;
            v.members.emplace_back(std::move(key), std::move(member));
            SkipSpace();
        } while (Take(','));
        return Take('}') || Fail("'}' expected");
    }

    bool Array(JsonValue& v) {
        v.kind = JsonValue::Kind::Array;
        ++pos_;
        SkipSpace();
        if (Take(']')) return true;
        do {
            JsonValue item;
            if (!Value(item)) return false;
            v.items.push_back(std::move(item));
            SkipSpace();
        } while (Take(','));
        return Take(']') || Fail("']' expected");
    }

    bool Hex4(std::uint32_t& code) {
        if (text_.size() - pos_ < 4) return Fail("short \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return Fail("bad \\u escape");
        }
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool String(std::string& out) {
        if (!Take('"')) return Fail("string expected");
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("raw control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ == text_.size()) break;
            switch (text_[pos_++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code;
                    if (!Hex4(code)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low;
                        if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                            return Fail("lone surrogate");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        return Fail("lone surrogate");
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return Fail("unknown escape");
            }
        }
        return Fail("unterminated string");
    }

    bool Digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    bool Number(JsonValue& v) {
        const std::size_t start = pos_;
        Take('-');
        if (Take('0')) {
            // no further integer digits after a leading zero
        } else if (!Digits()) {
            return Fail("value expected");
        }
        if (Take('.') && !Digits()) return Fail("digits expected after '.'");
        if ((Take('e') || Take('E')) && (Take('+') || Take('-') || true) && !Digits()) return Fail("exponent digits expected");
        v.kind = JsonValue::Kind::Number;
        v.text = std::string{text_.substr(start, pos_ - start)};
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string problem_;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) { return JsonParser(text).Document(error); }

std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(record));
        record.clear();
    };
    while (i < text.size()) {
        if (text[i] == '"') {
            if (!field.empty()) return std::nullopt;  // a quote inside an unquoted field
            ++i;
            for (;;) {
                if (i == text.size()) return std::nullopt;  // unterminated
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') return std::nullopt;
            continue;
        }
        const char c = text[i++];
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            endRecord();
        } else if (c == '\r') {
            if (i == text.size() || text[i] != '\n') return std::nullopt;  // a bare CR must be quoted
            ++i;
            endRecord();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !record.empty()) return std::nullopt;  // the last record must end its line
    return records;
}

}  // namespace vantrel::testing
