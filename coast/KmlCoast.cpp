/*
 * Streams KML text through Expat with namespace processing on. The Reader's start, end and text
 * handlers track nesting depth, the open Placemark and any innerBoundaryIs. Every LineString or
 * LinearRing outside an inner boundary counts as a line, and each Placemark's name becomes the
 * title of the lines it holds. Only the first coordinates element of the picked line is kept. Once
 * the parse ends, Coast checks that the root is kml and lets ChoiceFault judge the pick. It then
 * splits the kept text into tuples and adds each point to a PositionList.
 */
#include "KmlCoast.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "CoastPointList.h"
#include "CoastText.h"
#include "Coordinate.h"
#include "LineChoice.h"
#include "text/QuotedArgument.h"

namespace vantrel::coast {
namespace {

// Expat hands names as namespace, this separator, local name.
constexpr char NamespaceSeparator = '|';
// Tuples are separated by any run of these characters, so "1, 2" splits into "1," and "2", and the
// first of these then fails for its empty coordinate.
constexpr std::string_view TupleBlanks = " \t\r\n";
// A tuple is longitude,latitude with an optional altitude, so "1,2,3,4" is refused for its four
// parts.
constexpr std::size_t LeastCoordinates = 2, MostCoordinates = 3;
// Beyond any KML a program writes; deeper, the parser's own stack of open
// elements would cost many times the file.
constexpr std::size_t MaxDepth = 64;
// Of a Placemark's name, more than any refusal repeats (it cuts at 60).
constexpr std::size_t KeptTitleBytes = 256;

// Keeps what follows the last separator, so a namespaced Placemark and a plain one both match; a
// name without a separator is kept whole.
std::string_view LocalName(const XML_Char* name) {
    const std::string_view full = name;
    const std::size_t bar = full.rfind(NamespaceSeparator);
    return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

std::string At(TextPlace place, std::string_view fault) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " +
           std::string{fault};
}

// An altitude may be any number; only its form is judged.
bool IsNumber(std::string_view text) {
    // The whole text must be consumed, so "12m" stops at 'm' and is refused; a leading '+' is
    // refused as well.
    double ignored = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), ignored);
    return fault == std::errc{} && end == text.data() + text.size() && !text.starts_with('+');
}

// Holds the state that the Expat callbacks share during one parse; each Reader serves a single
// call of Coast.
class Reader {
public:
    // picked_ is the chosen line counted from 0, so --feature 3 gives 2; with no feature it is 0,
    // which is the lone line of a one-line file.
    Reader(std::string_view text, FeatureChoice feature)
        : text_(text), feature_(feature), picked_(feature ? *feature - 1 : 0) {}

    CoastFileResult Coast();

private:
    // Expat's C callbacks get this Reader back through the user data and pass on only local names;
    // attributes are ignored.
    static void OnStart(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<Reader*>(self)->Start(LocalName(name));
    }
    static void OnEnd(void* self, const XML_Char* name) { static_cast<Reader*>(self)->End(LocalName(name)); }
    static void OnText(void* self, const XML_Char* text, int length) {
        static_cast<Reader*>(self)->Text({text, static_cast<std::size_t>(length)});
    }

    void Start(std::string_view name);
    void End(std::string_view name);
    // Expat may deliver an element's text in several pieces, so both buffers append. A title stops
    // growing at KeptTitleBytes: with 250 bytes already kept, only 6 more are taken.
    void Text(std::string_view text) {
        if (inTitle_ && title_.size() < KeptTitleBytes) title_ += text.substr(0, KeptTitleBytes - title_.size());
        if (inCoordinates_) coordinates_ += text;
    }

    std::string_view text_;
    FeatureChoice feature_;
    std::size_t picked_;
    // Set by Coast before the parse starts; the handlers use it to read byte positions and to stop
    // the parse.
    XML_Parser parser_ = nullptr;
    std::size_t depth_ = 0;           // of the open elements
    std::size_t placemarkDepth_ = 0;  // of the Placemark open, 0 outside one
    std::string root_;
    std::string fault_;      // why the parse was stopped
    std::size_t inner_ = 0;  // depth inside innerBoundaryIs
    std::size_t lines_ = 0;  // met so far
    // The line count when the Placemark opened, so that its title can be given to each line it
    // holds.
    std::size_t placemarkFirstLine_ = 0;
    std::vector<std::string> titles_;
    std::string title_;
    bool inTitle_ = false;
    bool inCoordinates_ = false;  // of the line picked
    bool pickedRing_ = false;
    bool pickedOpen_ = false;  // and is the one picked
    bool pickedFound_ = false;
    std::size_t coordinatesLine_ = 0;
    std::string coordinates_;
};

// depth_ is raised before any check, so the root element has depth 1 and is the one remembered for
// the kml check.
void Reader::Start(std::string_view name) {
    if (depth_++ == 0) root_ = name;
    if (depth_ > MaxDepth) {
        fault_ = At(PlaceOf(text_, static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_))),
                    "elements nested deeper than " + std::to_string(MaxDepth));
        // Stopping makes XML_Parse fail, and Coast then returns fault_ in place of Expat's own
        // message.
        XML_StopParser(parser_, XML_FALSE);
        return;
    }
    if (name == "Placemark") {
        placemarkDepth_ = depth_;
        placemarkFirstLine_ = lines_;
        title_.clear();
    } else if (name == "name" && depth_ == placemarkDepth_ + 1) {
        inTitle_ = true;
        title_.clear();
    } else if (name == "innerBoundaryIs") {
        ++inner_;
    } else if ((name == "LineString" || name == "LinearRing") && inner_ == 0) {
        pickedOpen_ = lines_ == picked_;
        if (pickedOpen_) pickedRing_ = name == "LinearRing";
        ++lines_;
    } else if (name == "coordinates" && pickedOpen_ && !pickedFound_) {
        inCoordinates_ = true;
        pickedFound_ = true;
        coordinatesLine_ = PlaceOf(text_, static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_))).line;
    }
}

void Reader::End(std::string_view name) {
    // depth_ is compared before it drops, so closing the Placemark element itself clears
    // placemarkDepth_.
    if (depth_-- == placemarkDepth_) placemarkDepth_ = 0;
    if (name == "name") inTitle_ = false;
    if (name == "coordinates") inCoordinates_ = false;
    if (name == "innerBoundaryIs") --inner_;
    if (name == "LineString" || name == "LinearRing") pickedOpen_ = false;
    // Each line the Placemark held gets its title, empty when it had no name, until NamedLines
    // titles exist in all.
    if (name == "Placemark")
        for (std::size_t line = placemarkFirstLine_; line < lines_ && titles_.size() < NamedLines; ++line)
            titles_.push_back(title_);
}

Result<CoastPoints> Refused(std::size_t line, std::string_view fault) {
    return Unexpected("line " + std::to_string(line) + ": " + std::string{fault});
}

CoastFileResult Reader::Coast() {
    // The unique_ptr frees the parser on every return, including the early ones.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreateNS(nullptr, NamespaceSeparator), &XML_ParserFree);
    if (!parser) throw std::bad_alloc();
    parser_ = parser.get();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser_, &OnText);
    // XML_TRUE marks the text as the final piece, so elements left unclosed are reported as
    // errors.
    if (XML_Parse(parser_, text_.data(), static_cast<int>(text_.size()), XML_TRUE) != XML_STATUS_OK) {
        // A fault set by a handler explains the stop better than Expat's error code would.
        if (!fault_.empty()) return Unexpected(fault_);
        const auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_));
        return Unexpected(
            At(PlaceOf(text_, at), std::string{"XML error: "} + XML_ErrorString(XML_GetErrorCode(parser_))));
    }
    if (root_ != "kml") return Unexpected("expected a KML document, found the element " + text::QuotedArgument(root_));
    // Lines outside any Placemark have no title.
    while (titles_.size() < lines_ && titles_.size() < NamedLines) titles_.emplace_back();
    // Refuses zero lines, a feature out of range, or several lines with no feature; after this
    // check, picked_ names a line that exists.
    if (const std::string fault = ChoiceFault(feature_, lines_, titles_); !fault.empty()) return Unexpected(fault);
    if (!pickedFound_) return Unexpected("line " + std::to_string(lines_) + " of the file has no <coordinates>");
    PositionList places;
    std::string_view rest = coordinates_;
    std::size_t point = 0;
    // Splits at runs of blanks: "1,2 3,4\n" gives the tuples "1,2" and "3,4", numbered from 1 in
    // faults.
    while (true) {
        const std::size_t start = rest.find_first_not_of(TupleBlanks);
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::string_view tuple = rest.substr(0, rest.find_first_of(TupleBlanks));
        rest.remove_prefix(tuple.size());
        ++point;
        const auto fault = [&](std::string_view f) {
            return Refused(coordinatesLine_, "point " + std::to_string(point) + ": " + std::string{f});
        };
        std::vector<std::string_view> parts;
        // Empty parts are kept, so "1,,2" gives three parts with an empty middle one, which the
        // check below refuses.
        for (std::string_view t = tuple;;) {
            const std::size_t comma = t.find(',');
            parts.push_back(t.substr(0, comma));
            if (comma == std::string_view::npos) break;
            t.remove_prefix(comma + 1);
        }
        if (parts.size() < LeastCoordinates || parts.size() > MostCoordinates)
            return fault(text::QuotedArgument(tuple) + " has " + std::to_string(parts.size()) +
                         (parts.size() == 1 ? " coordinate" : " coordinates") +
                         ", expected longitude,latitude or longitude,latitude,altitude");
        if (std::ranges::any_of(parts, &std::string_view::empty))
            return fault(text::QuotedArgument(tuple) +
                         " has an empty coordinate; a tuple is longitude,latitude[,altitude] without blanks");
        const Result<double> lon = ReadDegrees(parts[0], Axis::Longitude);
        if (!lon) return fault(lon.error());
        const Result<double> lat = ReadDegrees(parts[1], Axis::Latitude);
        if (!lat) return fault(lat.error());
        // The altitude is checked for form only and then dropped.
        if (parts.size() == MostCoordinates && !IsNumber(parts[2]))
            return fault(text::QuotedArgument(parts[2]) + " is not a number");
        if (const Result<void> added = places.Add({*lon, *lat}); !added) return fault(added.error());
    }
    if (const Result<void> enough = places.Enough(); !enough) return Refused(coordinatesLine_, enough.error());
    // Closed is computed for every line, but only a LinearRing is refused when its last point is
    // not its first.
    if (const Result<void> closed = places.Closed(); pickedRing_ && !closed)
        return Refused(coordinatesLine_, closed.error());
    return CoastPoints{places.Take()};
}

}  // namespace

// Each call builds a fresh Reader, so no state carries over from one file to the next.
CoastFileResult ReadKmlCoast(std::string_view text, FeatureChoice feature) { return Reader(text, feature).Coast(); }

}  // namespace vantrel::coast
