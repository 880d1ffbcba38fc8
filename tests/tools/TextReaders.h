// The table's two formats read as a consumer reads them, through libraries
// made for it (nlohmann's JSON parser, libcsv), so tests check what is
// decoded rather than searching the raw text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::testing {

// A JSON value; members keep their order so key order can be checked.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string text;  // a string's decoded content, or a number's literal
    bool boolean = false;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member called key; nullptr when absent.
    const JsonValue* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
};

// Parses exactly one JSON text (RFC 8259); nullopt with a reason in error
// when the text is not valid JSON.
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error = nullptr);

// Splits CSV text (RFC 4180, every record ending in LF as the table writes
// them) into records of decoded fields; nullopt when it is not well-formed CSV.
std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text);

}  // namespace vantrel::testing
