/*
 * Writes table text straight into caller buffers. TableFormatter fixes the format, delimiter,
 * prepared separator and per-piece room when it is built. BeginUpdate stores the wind and the
 * colour scale's top, and for CSV or tabs it prebuilds the repeated row start and the maximum's
 * text. Each WriteSegment then writes one JSON segment object or one row, taking direction and
 * difference texts from TextSlots where they are kept. EndUpdate closes the JSON line. Rows and
 * colours read what BeginUpdate stored, so it must come before its segments.
 */
#include "TableFormat.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "numerics/Extended.h"
#include "model/HeightToColour.h"
#include "text/JsonEscape.h"
#include "model/NumberText.h"

namespace vantrel::table {
namespace {

// A CSV field needs quotes when it holds a comma, a quote or a line break.
bool needsCsvQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

// RFC 4180 doubles a quote inside a quoted field.
std::string csvQuoted(std::string_view text) {
    // Only the inner text is returned; number adds the surrounding quotes.
    std::string out;
    for (const char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out;
}

std::string separatorInNumbers(Format format, std::string_view separator) {
    if (format == Format::Tabs) return std::string{separator};
    if (format == Format::Csv) return csvQuoted(separator);
    std::string escaped;
    // For jsonl the escaped separator ends up inside the quoted JSON strings that hold each
    // number.
    text::AppendJsonEscaped(escaped, separator);
    return escaped;
}

// Literal text, its length known at compile time.
template <std::size_t N>
char* put(char* out, const char (&text)[N]) {
    // N counts the literal's terminating zero, which is not copied.
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// to_chars is given eleven bytes, which fits any 32-bit int, such as -2147483648.
char* integer(char* out, int value) { return std::to_chars(out, out + 11, value).ptr; }

// Generous bounds of the fixed text around the numbers: keys, punctuation
// and whole numbers of up to 11 characters.
constexpr std::size_t UpdateFrame = 128, SegmentFrame = 128;

// The winds the sliders reach, each with its own kept differences.
constexpr auto WindSlots = static_cast<std::size_t>(WindDirectionMax - WindDirectionMin + 1);

}  // namespace

// fieldRoom_ adds two bytes for a number's quotes. room_ covers the larger of an update's
// beginning, which holds one number, and a row, which holds five: radians, degrees, difference,
// height and max. A negative keptSegments keeps none.
TableFormatter::TableFormatter(Format format, std::string_view separator, int keptSegments, bool keepDifferences)
    : format_(format), separator_(separatorInNumbers(format, separator)),
      delimiter_(format == Format::Tabs ? '\t' : ','), quoted_(format == Format::Csv && needsCsvQuotes(separator)),
      fieldRoom_(NumberTextRoom(separator_) + 2),
      room_(std::max(UpdateFrame + fieldRoom_, SegmentFrame + 5 * fieldRoom_)),
      keptSegments_(static_cast<std::size_t>(std::max(keptSegments, 0))), radians_(keptSegments_, fieldRoom_),
      degrees_(keptSegments_, fieldRoom_), differences_(keepDifferences ? WindSlots * keptSegments_ : 0, fieldRoom_),
      max_(fieldRoom_) {}

char* TableFormatter::WriteHeader(char* out) const {
    if (format_ == Format::Jsonl) return out;
    for (const std::string_view name :
         {"wave", "wind", "segment", "radians", "degrees", "difference", "height", "max", "colour"}) {
        out = put(out, name);
        *out++ = delimiter_;
    }
    // The last delimiter is overwritten with the newline, so the header has no trailing delimiter.
    out[-1] = '\n';
    return out;
}

char* TableFormatter::BeginUpdate(char* out, int wave, int wind, const TWaveResponse& r) {
    wind_ = wind;
    // The scale's top is the truncated maximum, which colour reuses for every segment of this
    // update.
    top_ = Trunc(r.MaxShoreWaveHeight);
    if (format_ == Format::Jsonl) {
        out = put(out, "{\"wave\":");
        out = integer(out, wave);
        out = put(out, ",\"wind\":");
        out = integer(out, wind);
        out = put(out, ",\"max\":\"");
        out = number(out, r.MaxShoreWaveHeight);
        return put(out, "\",\"segments\":[");
    }
    // Every row repeats these: written once here, copied after.
    char* const rowStart = rowStart_.data();
    char* at = integer(rowStart, wave);
    *at++ = delimiter_;
    at = integer(at, wind);
    *at++ = delimiter_;
    // With commas, wave 3 and wind 45 give "3,45," of size 5.
    rowStartSize_ = static_cast<std::size_t>(at - rowStart);
    // The maximum's text is written once into max_ and copied into every row.
    maxSize_ = static_cast<std::size_t>(number(max_.data(), r.MaxShoreWaveHeight) - max_.data());
    return out;
}

char* TableFormatter::WriteSegment(char* out, int segment, const TCoastline& coast, const TWaveResponse& response) {
    return format_ == Format::Jsonl ? jsonSegment(out, segment, coast, response) : row(out, segment, coast, response);
}

char* TableFormatter::EndUpdate(char* out) const { return format_ == Format::Jsonl ? put(out, "]}\n") : out; }

char* TableFormatter::WriteUpdate(char* out, int wave, int wind, const TCoastline& coast,
                                  const TWaveResponse& response) {
    out = BeginUpdate(out, wave, wind, response);
    for (int s = 0, n = coast.SegmentCount(); s < n; ++s) out = WriteSegment(out, s, coast, response);
    return EndUpdate(out);
}

char* TableFormatter::number(char* out, double value) const {
    if (!quoted_) return WriteNumberText(out, value, separator_);
    // A text without the separator (0, 30, 1E-5) is a plain field: written
    // after room for the opening quote, and moved back when none is needed.
    char* const end = WriteNumberText(out + 1, value, separator_);
    const std::string_view text(out + 1, static_cast<std::size_t>(end - out - 1));
    if (!needsCsvQuotes(text)) {
        std::memmove(out, text.data(), text.size());
        return end - 1;
    }
    *out = '"';
    *end = '"';
    return end + 1;
}

char* TableFormatter::kept(char* out, TextSlots& slots, std::size_t slot, double value) const {
    // A slot beyond those the slots hold is written fresh every time.
    if (slot >= slots.Count()) return number(out, value);
    return put(out, slots.Get(slot, value, [this](char* text, double v) { return number(text, v); }));
}

char* TableFormatter::difference(char* out, std::size_t segment, double value) {
    // The difference is written as a plain number when none are kept, the wind is outside the
    // slider range, or the segment lies past the kept ones.
    if (differences_.Count() == 0 || wind_ < WindDirectionMin || wind_ > WindDirectionMax || segment >= keptSegments_)
        return number(out, value);
    // Slots are grouped by wind, then segment: with keptSegments 10, wind WindDirectionMin + 2 and
    // segment 3 use slot 23.
    return kept(out, differences_, static_cast<std::size_t>(wind_ - WindDirectionMin) * keptSegments_ + segment, value);
}

// The colour of the segment in the wave-height plot, "#RRGGBB".
char* TableFormatter::colour(char* out, const TWaveResponse& r, int segment) const {
    return WriteColourHex(out, HeightToColour(top_, Trunc(r.ShoreWaveHeight[segment])));
}

char* TableFormatter::jsonSegment(char* out, int segment, const TCoastline& c, const TWaveResponse& r) {
    const auto s = static_cast<std::size_t>(segment);
    // Every object after the first is preceded by a comma inside the segments array.
    out = s == 0 ? put(out, "{\"segment\":") : put(out, ",{\"segment\":");
    out = integer(out, segment);
    // Numbers go into JSON strings, between quotes.
    out = put(out, ",\"radians\":\"");
    out = kept(out, radians_, s, c.SegmentAngleRad[s]);
    out = put(out, "\",\"degrees\":\"");
    out = kept(out, degrees_, s, c.SegmentAngleDeg[s]);
    out = put(out, "\",\"difference\":\"");
    out = difference(out, s, r.WindDifference[s]);
    out = put(out, "\",\"height\":\"");
    out = number(out, r.ShoreWaveHeight[s]);
    out = put(out, "\",\"colour\":\"");
    out = colour(out, r, segment);
    return put(out, "\"}");
}

char* TableFormatter::row(char* out, int segment, const TCoastline& c, const TWaveResponse& r) {
    const auto s = static_cast<std::size_t>(segment);
    // Each row begins with the "wave,wind," that BeginUpdate built.
    out = put(out, std::string_view(rowStart_.data(), rowStartSize_));
    out = integer(out, segment);
    *out++ = delimiter_;
    out = kept(out, radians_, s, c.SegmentAngleRad[s]);
    *out++ = delimiter_;
    out = kept(out, degrees_, s, c.SegmentAngleDeg[s]);
    *out++ = delimiter_;
    out = difference(out, s, r.WindDifference[s]);
    *out++ = delimiter_;
    out = number(out, r.ShoreWaveHeight[s]);
    *out++ = delimiter_;
    out = put(out, std::string_view(max_.data(), maxSize_));
    *out++ = delimiter_;
    out = colour(out, r, segment);
    *out++ = '\n';
    return out;
}

}  // namespace vantrel::table
