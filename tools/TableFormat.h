// The text of vantrel-table: one shore-model update as a JSON line, or as one
// CSV row per coast segment. Every number is its NumberText with the chosen
// decimal separator, quoted or escaped as the format requires.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Coastline.h"
#include "TableOptions.h"
#include "WaveResponse.h"

namespace vantrel::table {

class TableFormatter {
public:
    TableFormatter(Format format, std::string_view separator);

    // The CSV header line; nothing for jsonl.
    void AppendHeader(std::string& out) const;

    // The update for (wave, wind) on the coast, each line ending in '\n': one
    // JSON object, or one CSV row for each segment.
    void AppendUpdate(std::string& out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);

private:
    // The text of a segment's direction, which is the same in every update:
    // kept per segment and made afresh whenever the stored double differs.
    struct CachedText {
        std::uint64_t bits = 0;
        bool valid = false;
        std::string text;
    };
    using SegmentTexts = std::array<CachedText, SegmentCount>;

    void appendNumber(std::string& out, double value) const;
    void appendCached(std::string& out, CachedText& cache, double value) const;
    void appendJson(std::string& out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);
    void appendCsv(std::string& out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response);

    Format format_;
    std::string separator_;
    bool escaped_;  // the separator needs escaping (JSON) or quoting (CSV)
    SegmentTexts radians_, degrees_;
    std::string maxText_;  // the maximum, repeated on every CSV row of an update
};

// One CSV field as RFC 4180 writes it: quoted, with quotes doubled, when it
// holds a comma, a quote, a CR or an LF; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace vantrel::table
