// The table's text, as vantrel-table prints it and the window copies it: one
// JSON line per update, or one CSV row per coast segment, or the same rows
// with tabs between the fields for a spreadsheet to paste. Every number is its NumberText with the chosen
// decimal separator, quoted or escaped as the format requires.
//
// An update is written in pieces, straight into the caller's buffer, each
// piece at most Room() bytes whatever the coast: its beginning, then each
// segment in order, then its end. A table writes millions of numbers, and
// none of them is built as a string of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Coastline.h"
#include "TextSlots.h"
#include "model/WaveResponse.h"

namespace vantrel::table {

// Tabs: the fields of Csv separated by tabs, never quoted, each number with
// the separator as it stands.
enum class Format { Jsonl, Csv, Tabs };

class TableFormatter {
public:
    // keptSegments: how many segments' direction texts are kept between
    // updates (0 keeps none); keepDifferences: each difference's text too,
    // by wind and segment, for a table whose wave heights repeat them.
    TableFormatter(Format format, std::string_view separator, int keptSegments = 0, bool keepDifferences = false);

    // The most bytes that WriteHeader or one piece of an update writes.
    std::size_t Room() const { return room_; }
    // The most bytes of a whole update (WriteUpdate) on a coast of that many segments.
    std::size_t UpdateRoom(int segments) const { return room_ * (static_cast<std::size_t>(segments) + 2); }

    // The header line of CSV or tabs; nothing for jsonl. Returns the end of the text.
    char* WriteHeader(char* out) const;

    // The update for (wave, wind) on the coast in pieces, each returning the
    // end of its text; lines end in '\n': one JSON object per update, one row
    // of CSV or tabs per segment.
    char* BeginUpdate(char* out, int wave, int wind, const TWaveResponse& response);
    char* WriteSegment(char* out, int segment, const TCoastline& coast, const TWaveResponse& response);
    char* EndUpdate(char* out) const;

    // The same pieces in one go, into UpdateRoom(segments) bytes.
    char* WriteUpdate(char* out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);

private:
    char* number(char* out, double value) const;
    char* kept(char* out, TextSlots& slots, std::size_t slot, double value) const;
    char* difference(char* out, std::size_t segment, double value);
    char* colour(char* out, const TWaveResponse& response, int segment) const;
    char* jsonSegment(char* out, int segment, const TCoastline& coast, const TWaveResponse& response);
    char* row(char* out, int segment, const TCoastline& coast, const TWaveResponse& response);

    Format format_;
    // A number's text holds digits, '-', 'E' and the separator, so only the
    // separator can need escaping (JSON) or make a CSV field need quotes: it
    // is kept as it stands inside a number, escaped or with quotes doubled.
    std::string separator_;
    char delimiter_;         // between the fields of a row
    bool quoted_;            // CSV: a number holding the separator goes in quotes
    std::size_t fieldRoom_;  // one number with its quotes
    std::size_t room_;
    std::size_t keptSegments_;
    // The directions are the same in every update, and a difference is the
    // same for every wave height at sea: their texts are kept where asked,
    // the directions by segment, the differences by wind and segment.
    TextSlots radians_, degrees_, differences_;

    // What every row of the update being written repeats: its wind, the
    // update's maximum and the top of its colour scale; and for rows the
    // row's start "wave,wind," and the maximum's text.
    int wind_ = 0;
    std::int32_t top_ = 0;
    std::array<char, 32> rowStart_{};
    std::size_t rowStartSize_ = 0;
    std::vector<char> max_;
    std::size_t maxSize_ = 0;
};

}  // namespace vantrel::table
