#include "TableFormat.h"

#include <bit>
#include <charconv>

#include "Extended.h"
#include "HeightToColour.h"
#include "JsonEscape.h"
#include "NumberText.h"

namespace vantrel::table {
namespace {

bool needsCsvQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

void appendInteger(std::string& out, int value) {
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// The colour of segment i in the wave-height plot, "#RRGGBB".
std::string segmentColour(const TWaveResponse& r, int i) {
    return ColourHex(HeightToColour(Trunc(r.MaxShoreWaveHeight), Trunc(r.ShoreWaveHeight[static_cast<std::size_t>(i)])));
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
    if (!needsCsvQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

TableFormatter::TableFormatter(Format format, std::string_view separator)
    : format_(format),
      separator_(separator),
      escaped_(format == Format::Jsonl ? tools::NeedsJsonEscape(separator) : needsCsvQuotes(separator)) {}

void TableFormatter::AppendHeader(std::string& out) const {
    if (format_ == Format::Csv) out += "wave,wind,segment,radians,degrees,difference,height,max,colour\n";
}

void TableFormatter::AppendUpdate(std::string& out, int wave, int wind, const TCoastline& coast,
                                  const TWaveResponse& response) {
    if (format_ == Format::Jsonl)
        appendJson(out, wave, wind, coast, response);
    else
        appendCsv(out, wave, wind, coast, response);
}

// A number's text holds digits, '-', 'E' and the separator, so only the
// separator can need escaping or quoting: the common case appends directly.
void TableFormatter::appendNumber(std::string& out, double value) const {
    if (!escaped_) {
        AppendNumberText(out, value, separator_);
        return;
    }
    const std::string text = NumberText(value, separator_);
    if (format_ == Format::Jsonl)
        tools::AppendJsonEscaped(out, text);
    else
        AppendCsvField(out, text);
}

void TableFormatter::appendCached(std::string& out, CachedText& cache, double value) const {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (!cache.valid || cache.bits != bits) {
        cache.text.clear();
        appendNumber(cache.text, value);
        cache.bits = bits;
        cache.valid = true;
    }
    out += cache.text;
}

void TableFormatter::appendJson(std::string& out, int wave, int wind, const TCoastline& c, const TWaveResponse& r) {
    out += "{\"wave\":";
    appendInteger(out, wave);
    out += ",\"wind\":";
    appendInteger(out, wind);
    out += ",\"max\":\"";
    appendNumber(out, r.MaxShoreWaveHeight);
    out += "\",\"segments\":[";
    for (int i = 0; i < SegmentCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        out += i == 0 ? "{\"segment\":" : ",{\"segment\":";
        appendInteger(out, i);
        out += ",\"radians\":\"";
        appendCached(out, radians_[s], c.SegmentAngleRad[s]);
        out += "\",\"degrees\":\"";
        appendCached(out, degrees_[s], c.SegmentAngleDeg[s]);
        out += "\",\"difference\":\"";
        appendNumber(out, r.WindDifference[s]);
        out += "\",\"height\":\"";
        appendNumber(out, r.ShoreWaveHeight[s]);
        out += "\",\"colour\":\"";
        out += segmentColour(r, i);
        out += "\"}";
    }
    out += "]}\n";
}

void TableFormatter::appendCsv(std::string& out, int wave, int wind, const TCoastline& c, const TWaveResponse& r) {
    maxText_.clear();
    appendNumber(maxText_, r.MaxShoreWaveHeight);
    for (int i = 0; i < SegmentCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        appendInteger(out, wave);
        out += ',';
        appendInteger(out, wind);
        out += ',';
        appendInteger(out, i);
        out += ',';
        appendCached(out, radians_[s], c.SegmentAngleRad[s]);
        out += ',';
        appendCached(out, degrees_[s], c.SegmentAngleDeg[s]);
        out += ',';
        appendNumber(out, r.WindDifference[s]);
        out += ',';
        appendNumber(out, r.ShoreWaveHeight[s]);
        out += ',';
        out += maxText_;
        out += ',';
        out += segmentColour(r, i);
        out += '\n';
    }
}

}  // namespace vantrel::table
