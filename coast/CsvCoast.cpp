#include "CsvCoast.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "CoastPointList.h"
#include "Coordinate.h"
#include "LineChoice.h"
#include "LineReading.h"
#include "text/QuotedArgument.h"

namespace vantrel::coast {
namespace {

constexpr std::string_view Header[] = {"x", "y"};
constexpr std::string_view LongitudeNames[] = {"lon", "longitude"}, LatitudeNames[] = {"lat", "latitude"};
constexpr std::string_view Blanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos; line.remove_prefix(comma + 1))
        fields.push_back(Trimmed(line.substr(0, comma)));
    fields.push_back(Trimmed(line));
    return fields;
}

// The text's lines, numbered from 1, without their LF or CRLF, or the lone CR
// that may end the last. Text that ends in a newline has an empty last line,
// so the end of the text has a line too.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> Next() {
        if (done_) return std::nullopt;
        ++number_;
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        if (end == std::string_view::npos) done_ = true;
        else rest_.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    std::size_t Number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
    bool done_ = false;
};

Unexpected Refused(std::size_t line, std::string_view fault) {
    return Unexpected("line " + std::to_string(line) + ": " + std::string{fault});
}

std::string HeaderFault(std::string_view text, std::string_view line) {
    std::string found = text.empty()            ? "the end of the file"
                        : Trimmed(line).empty() ? "a blank line"
                                                : text::QuotedArgument(line);
    return "expected the CSV header \"x,y\" or \"lon,lat\", found " + found;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char p, char q) { return std::tolower(p) == std::tolower(q); });
}

bool Names(std::string_view field, std::span<const std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view n) { return SameNoCase(field, n); });
}

// What the header says of the columns: pixels x then y, or longitude and
// latitude in the order it names them.
struct Columns {
    CoastFrame frame;
    std::size_t longitude = 0;  // the other column is the latitude
};

std::optional<Columns> ColumnsOf(const std::vector<std::string_view>& fields) {
    if (std::ranges::equal(fields, Header)) return Columns{CoastFrame::Pixels};
    if (fields.size() != 2) return std::nullopt;
    for (std::size_t lon = 0; lon < 2; ++lon)
        if (Names(fields[lon], LongitudeNames) && Names(fields[1 - lon], LatitudeNames))
            return Columns{CoastFrame::Geographic, lon};
    return std::nullopt;
}

// One line's point in the header's frame, or why it is none.
Result<void> AddPoint(const std::vector<std::string_view>& fields, const Columns& columns, CoastPointList& pixels,
                      PositionList& places) {
    if (columns.frame == CoastFrame::Pixels) {
        const Result<std::int32_t> x = ReadCoordinate(fields[0]);
        if (!x) return Unexpected(x.error());
        const Result<std::int32_t> y = ReadCoordinate(fields[1]);
        if (!y) return Unexpected(y.error());
        return pixels.Add({*x, *y});
    }
    const Result<double> lon = ReadDegrees(fields[columns.longitude], Axis::Longitude);
    if (!lon) return Unexpected(lon.error());
    const Result<double> lat = ReadDegrees(fields[1 - columns.longitude], Axis::Latitude);
    if (!lat) return Unexpected(lat.error());
    return places.Add({*lon, *lat});
}

template <class P>
CoastFileResult Taken(PointListOf<P>& list, std::size_t lastLine) {
    if (const Result<void> enough = list.Enough(); !enough) return Refused(lastLine, enough.error());
    return CoastPoints{list.Take()};
}

std::string LineTooLong() { return "longer than the " + std::to_string(MaxLineLength) + " characters a line may have"; }

std::string FieldCountFault(std::string_view line, std::size_t count) {
    return text::QuotedArgument(line) + " has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
           ", expected " + std::to_string(std::size(Header));
}

}  // namespace

CoastFileResult ReadCsvCoast(std::string_view text, FeatureChoice feature) {
    Lines lines(text);
    const std::string_view header = *lines.Next();
    // Judged before the fields are split, as each would cost more than its bytes.
    if (header.size() > MaxLineLength) return Refused(1, LineTooLong());
    const std::optional<Columns> columns = ColumnsOf(Fields(header));
    if (!columns) return Refused(1, HeaderFault(text, header));
    if (const std::string fault = ChoiceFault(feature, 1, {}); !fault.empty()) return Unexpected(fault);
    CoastPointList pixels;
    PositionList places;
    std::size_t blank = 0;  // the first of the blank lines since the last point
    while (const std::optional<std::string_view> line = lines.Next()) {
        if (line->size() > MaxLineLength) return Refused(lines.Number(), LineTooLong());
        if (Trimmed(*line).empty()) {
            if (blank == 0) blank = lines.Number();
            continue;
        }
        // Blank lines may end the file; between points they would hide a break in the coast.
        if (blank != 0) return Refused(blank, "a blank line between points");
        const std::vector<std::string_view> fields = Fields(*line);
        if (fields.size() != std::size(Header)) return Refused(lines.Number(), FieldCountFault(*line, fields.size()));
        if (const Result<void> added = AddPoint(fields, *columns, pixels, places); !added)
            return Refused(lines.Number(), added.error());
    }
    return columns->frame == CoastFrame::Pixels ? Taken(pixels, lines.Number()) : Taken(places, lines.Number());
}

std::string CsvCoastText(std::span<const Point> points) {
    std::string text = "x,y\n";
    for (const Point& p : points) text += std::to_string(p.x) + "," + std::to_string(p.y) + "\n";
    return text;
}

}  // namespace vantrel::coast
