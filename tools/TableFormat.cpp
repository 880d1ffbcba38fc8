/*
 * Writes one shore-model update as text straight into a caller's buffer, either as a single JSON
 * line or as one CSV row for each coast segment. The constructor derives everything the output
 * depends on from the format and separator: the separator's form inside numbers, whether CSV
 * numbers may need quotes, and the byte bound Room(). WriteUpdate dispatches to json or csv. Both
 * write each number through number, or through kept for texts held in TextSlots. The direction and
 * difference slots are shared state that persists from one update to the next.
 */
#include "TableFormat.h"

#include <charconv>
#include <cstring>

#include "Extended.h"
#include "HeightToColour.h"
#include "JsonEscape.h"
#include "NumberText.h"

namespace vantrel::table {
namespace {

// A CSV field needs quotes when it holds a comma, a double quote, CR or LF.
bool needsCsvQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

// RFC 4180 doubles a quote inside a quoted field.
std::string csvQuoted(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // For example, a separator of " becomes "", the form it must take inside a quoted field.
        if (ch == '"') out += '"';
        out += ch;
    }
    return out;
}

// Gives the separator as it must appear inside a number's text: with its quotes doubled for CSV,
// and JSON-escaped otherwise, so a number can go into a JSON string unchanged.
std::string separatorInNumbers(Format format, std::string_view separator) {
    if (format == Format::Csv) return csvQuoted(separator);
    std::string escaped;
    text::AppendJsonEscaped(escaped, separator);
    return escaped;
}

// Literal text, its length known at compile time.
template <std::size_t N>
char* put(char* out, const char (&text)[N]) {
    // N - 1 leaves out the literal's terminating NUL.
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Eleven bytes hold any 32-bit int; the longest, -2147483648, is 11 characters. to_chars writes no
// NUL.
char* integer(char* out, int value) { return std::to_chars(out, out + 11, value).ptr; }

// The colour of segment i in the wave-height plot, "#RRGGBB".
char* segmentColour(char* out, const TWaveResponse& r, std::size_t i) {
    return WriteColourHex(out, HeightToColour(Trunc(r.MaxShoreWaveHeight), Trunc(r.ShoreWaveHeight[i])));
}

// Generous bounds of the fixed text around the numbers: keys, punctuation
// and whole numbers of up to 11 characters.
constexpr std::size_t UpdateFrame = 128, SegmentFrame = 128;

// One kept difference text for each wind the tools accept and each segment.
constexpr auto WindSlots = static_cast<std::size_t>(WindLimits.last - WindLimits.first + 1);

}  // namespace

TableFormatter::TableFormatter(Format format, std::string_view separator)
    : format_(format),
      separator_(separatorInNumbers(format, separator)),
      quoted_(format == Format::Csv && needsCsvQuotes(separator)),
      fieldRoom_(NumberTextRoom(separator_) + 2),
      room_(UpdateFrame + fieldRoom_ + SegmentCount * (SegmentFrame + 5 * fieldRoom_)),
      radians_(SegmentCount, fieldRoom_),
      degrees_(SegmentCount, fieldRoom_),
      differences_(WindSlots * SegmentCount, fieldRoom_) {}

char* TableFormatter::WriteHeader(char* out) const {
    // JSONL has no header, so out comes back unmoved.
    if (format_ == Format::Csv) out = put(out, "wave,wind,segment,radians,degrees,difference,height,max,colour\n");
    return out;
}

char* TableFormatter::WriteUpdate(char* out, int wave, int wind, const TCoastline& coast, const TWaveResponse& response) {
    return format_ == Format::Jsonl ? json(out, wave, wind, coast, response) : csv(out, wave, wind, coast, response);
}

char* TableFormatter::number(char* out, double value) const {
    if (!quoted_) return WriteNumberText(out, value, separator_);
    // A text without the separator (0, 30, 1E-5) is a plain field: written
    // after room for the opening quote, and moved back when none is needed.
    char* const end = WriteNumberText(out + 1, value, separator_);
    // For example, with separator ',', the value 0.5 gives 0,5 and is wrapped as "0,5", while 30
    // holds no comma and stays bare.
    const std::string_view text(out + 1, static_cast<std::size_t>(end - out - 1));
    if (!needsCsvQuotes(text)) {
        // The source and the destination overlap by one byte, so memmove is required here rather
        // than memcpy.
        std::memmove(out, text.data(), text.size());
        return end - 1;
    }
    *out = '"';
    *end = '"';
    return end + 1;
}

char* TableFormatter::kept(char* out, TextSlots& slots, std::size_t slot, double value) const {
    // The slot's text comes from slots.Get, which is handed number as the way to write it;
    // whatever Get returns is copied into out.
    return put(out, slots.Get(slot, value, [this](char* text, double v) { return number(text, v); }));
}

char* TableFormatter::difference(char* out, int wind, std::size_t segment, double value) {
    // A wind outside WindLimits has no slot, so its difference is written afresh each time.
    if (wind < WindLimits.first || wind > WindLimits.last) return number(out, value);
    // Slots are grouped by wind, then by segment: wind WindLimits.first + 2 at segment 3 uses slot
    // 2 * SegmentCount + 3.
    return kept(out, differences_, static_cast<std::size_t>(wind - WindLimits.first) * SegmentCount + segment, value);
}

char* TableFormatter::json(char* out, int wave, int wind, const TCoastline& c, const TWaveResponse& r) {
    out = put(out, "{\"wave\":");
    out = integer(out, wave);
    out = put(out, ",\"wind\":");
    out = integer(out, wind);
    // Every number is written as a JSON string, since its decimal separator need not be '.'.
    out = put(out, ",\"max\":\"");
    out = number(out, r.MaxShoreWaveHeight);
    out = put(out, "\",\"segments\":[");
    for (std::size_t s = 0; s < SegmentCount; ++s) {
        // Only objects after the first are preceded by a comma.
        out = s == 0 ? put(out, "{\"segment\":") : put(out, ",{\"segment\":");
        out = integer(out, static_cast<int>(s));
        out = put(out, ",\"radians\":\"");
        out = kept(out, radians_, s, c.SegmentAngleRad[s]);
        out = put(out, "\",\"degrees\":\"");
        out = kept(out, degrees_, s, c.SegmentAngleDeg[s]);
        out = put(out, "\",\"difference\":\"");
        out = difference(out, wind, s, r.WindDifference[s]);
        out = put(out, "\",\"height\":\"");
        out = number(out, r.ShoreWaveHeight[s]);
        out = put(out, "\",\"colour\":\"");
        out = segmentColour(out, r, s);
        out = put(out, "\"}");
    }
    return put(out, "]}\n");
}

char* TableFormatter::csv(char* out, int wave, int wind, const TCoastline& c, const TWaveResponse& r) {
    // The maximum repeats on every row: written once, copied after.
    std::string_view max;
    for (std::size_t s = 0; s < SegmentCount; ++s) {
        // The fields follow the header's nine columns in order.
        out = integer(out, wave);
        *out++ = ',';
        out = integer(out, wind);
        *out++ = ',';
        out = integer(out, static_cast<int>(s));
        *out++ = ',';
        out = kept(out, radians_, s, c.SegmentAngleRad[s]);
        *out++ = ',';
        out = kept(out, degrees_, s, c.SegmentAngleDeg[s]);
        *out++ = ',';
        out = difference(out, wind, s, r.WindDifference[s]);
        *out++ = ',';
        out = number(out, r.ShoreWaveHeight[s]);
        *out++ = ',';
        if (s == 0) {
            char* const start = out;
            out = number(out, r.MaxShoreWaveHeight);
            max = std::string_view(start, static_cast<std::size_t>(out - start));
        } else {
            out = put(out, max);
        }
        *out++ = ',';
        out = segmentColour(out, r, s);
        *out++ = '\n';
    }
    return out;
}

}  // namespace vantrel::table
