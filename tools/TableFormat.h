// The text of vantrel-table: one shore-model update as a JSON line, or as one
// CSV row per coast segment. Every number is its NumberText with the chosen
// decimal separator, quoted or escaped as the format requires.
//
// The text is written straight into the caller's buffer, which has Room()
// bytes free: a table writes hundreds of thousands of numbers, and none of
// them is built as a string of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Coastline.h"
#include "TableOptions.h"
#include "TextSlots.h"
#include "WaveResponse.h"

namespace vantrel::table {

class TableFormatter {
public:
    TableFormatter(Format format, std::string_view separator);

    // The most bytes that WriteHeader or one WriteUpdate writes.
    std::size_t Room() const { return room_; }

    // The CSV header line; nothing for jsonl. Returns the end of the text.
    char* WriteHeader(char* out) const;

    // The update for (wave, wind) on the coast, each line ending in '\n': one
    // JSON object, or one CSV row for each segment. Returns the end of the text.
    char* WriteUpdate(char* out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);

private:
    char* number(char* out, double value) const;
    char* kept(char* out, TextSlots& slots, std::size_t slot, double value) const;
    char* difference(char* out, int wind, std::size_t segment, double value);
    char* json(char* out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);
    char* csv(char* out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);

    Format format_;
    // A number's text holds digits, '-', 'E' and the separator, so only the
    // separator can need escaping (JSON) or make a CSV field need quotes: it
    // is kept as it stands inside a number, escaped or with quotes doubled.
    std::string separator_;
    bool quoted_;  // CSV: a number holding the separator goes in quotes
    std::size_t fieldRoom_;  // one number with its quotes
    std::size_t room_;
    // The directions are the same in every update, and a difference is the
    // same for every wave height at sea: their texts are kept, the
    // directions by segment, the differences by wind and segment.
    TextSlots radians_, degrees_, differences_;
};

}  // namespace vantrel::table
