#include "TextReaders.h"

#include <csv.h>

#include <memory>
#include <nlohmann/json.hpp>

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

// nlohmann's parser decides what is JSON; its events build our tree, which
// keeps every member in the order written (a repeated key too) and every
// number as the literal written, so tests can check the text itself.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<JsonValue> root;
    std::string problem;

    bool null() override { return Add(JsonValue{}); }
    bool boolean(bool b) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = b;
        return Add(std::move(v));
    }
    bool number_integer(number_integer_t n) override { return Number(std::to_string(n)); }
    bool number_unsigned(number_unsigned_t n) override { return Number(std::to_string(n)); }
    bool number_float(number_float_t, const string_t& literal) override { return Number(literal); }
    bool string(string_t& s) override {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.text = s;
        return Add(std::move(v));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
    bool key(string_t& k) override {
        keys_.push_back(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        problem = std::string(e.what()) + " at offset " + std::to_string(position);
        return false;
    }

private:
    bool Number(std::string literal) {
        JsonValue v;
        v.kind = JsonValue::Kind::Number;
        v.text = std::move(literal);
        return Add(std::move(v));
    }
    bool Open(JsonValue::Kind kind) {
        JsonValue v;
        v.kind = kind;
        open_.push_back(std::move(v));
        return true;
    }
    bool Close() {
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        return Add(std::move(done));
    }
    bool Add(JsonValue v) {
        if (open_.empty()) {
            root = std::move(v);
        } else if (open_.back().kind == JsonValue::Kind::Object) {
            open_.back().members.emplace_back(std::move(keys_.back()), std::move(v));
            keys_.pop_back();
        } else {
            open_.back().items.push_back(std::move(v));
        }
        return true;
    }

    std::vector<JsonValue> open_;
    std::vector<std::string> keys_;
};

// libcsv's events, gathered into records of fields.
struct Records {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;

    static void Field(void* text, std::size_t size, void* self) {
        static_cast<Records*>(self)->record.emplace_back(text ? static_cast<const char*>(text) : "", size);
    }
    static void End(int, void* self) {
        auto& r = *static_cast<Records*>(self);
        r.records.push_back(std::move(r.record));
        r.record.clear();
    }
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
    TreeBuilder builder;
    const bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true);
    if (ok && builder.root) return builder.root;
    if (error) *error = builder.problem.empty() ? "not one JSON text" : builder.problem;
    return std::nullopt;
}

std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text) {
    // The table ends every record in LF, the last one too. Only LF ends a
    // record here: libcsv would also end one at a bare CR and pass over
    // blank lines, which would hide a fault in what the table writes.
    if (!text.empty() && text.back() != '\n') return std::nullopt;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) return std::nullopt;
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
    csv_set_term_func(&parser, [](unsigned char c) { return c == '\n' ? 1 : 0; });
    Records out;
    if (csv_parse(&parser, text.data(), text.size(), Records::Field, Records::End, &out) != text.size())
        return std::nullopt;
    if (csv_fini(&parser, Records::Field, Records::End, &out) != 0) return std::nullopt;
    return out.records;
}

}  // namespace vantrel::testing
