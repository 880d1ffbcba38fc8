#include "TableFormat.h"

#include <bit>
#include <charconv>

#include "Extended.h"
#include "HeightToColour.h"
#include "NumberText.h"

namespace vantrel::table {
namespace {

bool needsJsonEscape(std::string_view text) {
    for (const char ch : text)
        if (ch == '"' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20) return true;
    return false;
}

bool needsCsvQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

void appendInteger(std::string& out, int value) {
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// The colour of segment i in the wave-height plot, "#RRGGBB".
std::string segmentColour(const TShoreModel& m, int i) {
    return ColourHex(HeightToColour(Trunc(m.MaxShoreWaveHeight), Trunc(m.ShoreWaveHeight[static_cast<std::size_t>(i)])));
}

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (const auto c = static_cast<unsigned char>(ch); c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
}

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
      escaped_(format == Format::Jsonl ? needsJsonEscape(separator) : needsCsvQuotes(separator)) {}

void TableFormatter::AppendHeader(std::string& out) const {
    if (format_ == Format::Csv) out += "wave,wind,segment,radians,degrees,difference,height,max,colour\n";
}

void TableFormatter::AppendUpdate(std::string& out, int wave, int wind, const TShoreModel& model) {
    if (format_ == Format::Jsonl)
        appendJson(out, wave, wind, model);
    else
        appendCsv(out, wave, wind, model);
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
        AppendJsonEscaped(out, text);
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

void TableFormatter::appendJson(std::string& out, int wave, int wind, const TShoreModel& m) {
    out += "{\"wave\":";
    appendInteger(out, wave);
    out += ",\"wind\":";
    appendInteger(out, wind);
    out += ",\"max\":\"";
    appendNumber(out, m.MaxShoreWaveHeight);
    out += "\",\"segments\":[";
    for (int i = 0; i < SegmentCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        out += i == 0 ? "{\"segment\":" : ",{\"segment\":";
        appendInteger(out, i);
        out += ",\"radians\":\"";
        appendCached(out, radians_[s], m.SegmentAngleRad[s]);
        out += "\",\"degrees\":\"";
        appendCached(out, degrees_[s], m.SegmentAngleDeg[s]);
        out += "\",\"difference\":\"";
        appendNumber(out, m.WindDifference[s]);
        out += "\",\"height\":\"";
        appendNumber(out, m.ShoreWaveHeight[s]);
        out += "\",\"colour\":\"";
        out += segmentColour(m, i);
        out += "\"}";
    }
    out += "]}\n";
}

void TableFormatter::appendCsv(std::string& out, int wave, int wind, const TShoreModel& m) {
    maxText_.clear();
    appendNumber(maxText_, m.MaxShoreWaveHeight);
    for (int i = 0; i < SegmentCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        appendInteger(out, wave);
        out += ',';
        appendInteger(out, wind);
        out += ',';
        appendInteger(out, i);
        out += ',';
        appendCached(out, radians_[s], m.SegmentAngleRad[s]);
        out += ',';
        appendCached(out, degrees_[s], m.SegmentAngleDeg[s]);
        out += ',';
        appendNumber(out, m.WindDifference[s]);
        out += ',';
        appendNumber(out, m.ShoreWaveHeight[s]);
        out += ',';
        out += maxText_;
        out += ',';
        out += segmentColour(m, i);
        out += '\n';
    }
}

}  // namespace vantrel::table
