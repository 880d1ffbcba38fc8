#include "GeoJsonCoast.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "LineChoice.h"
#include "LineReading.h"
#include "CoastText.h"
#include "LongJsonToken.h"
#include "text/QuotedArgument.h"

namespace vantrel::coast {
namespace {

using Json = nlohmann::json;
using text::QuotedArgument;

constexpr std::string_view JsonBlanks = " \t\n\r";
constexpr std::string_view LineStringType = "LineString", PolygonType = "Polygon",
                           MultiLineStringType = "MultiLineString", FeatureType = "Feature",
                           FeatureCollectionType = "FeatureCollection";
// The types accepted where each object stands.
constexpr std::string_view DocumentTypes[] = {LineStringType, PolygonType, MultiLineStringType, FeatureType,
                                              FeatureCollectionType};
constexpr std::string_view FeatureTypes[] = {FeatureType};
constexpr std::string_view GeometryTypes[] = {LineStringType, PolygonType, MultiLineStringType};

// The frame a document names in its "crs" member: the window's pixels by our
// own name, longitude and latitude by the names GIS programs write for them.
constexpr std::string_view PixelFrameName = "urn:vantrel:pixels";
constexpr std::string_view GeographicFrameNames[] = {"urn:ogc:def:crs:OGC:1.3:CRS84", "urn:ogc:def:crs:OGC::CRS84",
                                                     "urn:ogc:def:crs:EPSG::4326", "EPSG:4326"};
constexpr std::string_view NamedFrameType = "name";

// A JSON value as the reader meets it.
enum class Kind { Null, Boolean, Number, String, Object, Array };

struct Value {
    Kind kind;
    std::string_view text = {};  // a number as written, a string's content, true or false
};

bool IsContainer(Kind kind) { return kind == Kind::Object || kind == Kind::Array; }

// The value as a fault names it.
std::string Described(const Value& value) {
    switch (value.kind) {
        case Kind::Null: return "null";
        case Kind::Boolean: return std::string{value.text};
        case Kind::Number: return "the number " + QuotedArgument(value.text);
        case Kind::String: return "the string " + QuotedArgument(value.text);
        case Kind::Object: return "an object";
        case Kind::Array: return "an array";
    }
    return {};
}

// The members the reader looks at; every other member is passed over.
enum class Name { Type, Coordinates, Geometry, Features, Crs, Properties, Title, Other };
constexpr std::array<std::string_view, 7> Names = {"type", "coordinates", "geometry", "features",
                                                   "crs",  "properties",  "name"};

// Where an object stands decides which of those members count: the document
// may be any of the shapes, so it reads all of theirs.
enum class Role { Document, Feature, Geometry, Crs, Properties };

Name NameOf(std::string_view key, Role role) {
    const auto found = std::ranges::find(Names, key);
    const Name name = found == Names.end() ? Name::Other : static_cast<Name>(found - Names.begin());
    bool read = false;
    switch (role) {
        case Role::Document: read = name != Name::Title; break;
        case Role::Feature: read = name == Name::Type || name == Name::Geometry || name == Name::Properties; break;
        case Role::Geometry: read = name == Name::Type || name == Name::Coordinates; break;
        case Role::Crs: read = name == Name::Type || name == Name::Properties; break;
        case Role::Properties: read = name == Name::Title; break;
    }
    return read ? name : Name::Other;
}

struct MemberReading {
    bool present = false;
    Kind kind = Kind::Null;
    std::string found;  // the value described, for a fault
    std::string text;   // a string's content
};

// A geometry's coordinates, read before its type may say how deep they go:
// as one line of positions (a LineString), and as lines of positions (the
// rings of a Polygon, the parts of a MultiLineString), of which only the
// first and the one that would be picked are kept.
struct CoordinatesReading {
    LineReading whole;
    std::size_t parts = 0;
    std::size_t chosenPart = 0;  // the part that is the line picked, if this geometry holds it
    std::unique_ptr<LineReading> first, chosen;

    LineReading* Kept(std::size_t part) {
        if (part == 0) return first.get();
        return part == chosenPart ? chosen.get() : nullptr;
    }
};

struct ObjectReading {
    ObjectReading(Role r, std::string p) : role(r), path(std::move(p)) {}

    MemberReading& Member(Name name) { return members[static_cast<std::size_t>(name)]; }

    Role role;
    std::string path;   // where the object stands, "" for the document
    std::string twice;  // the first member read that came a second time
    std::array<MemberReading, Names.size()> members;
    std::string type;
    std::unique_ptr<CoordinatesReading> coordinates;
    std::unique_ptr<ObjectReading> geometry, crs, properties;
    std::size_t featureCount = 0;
};

std::string At(const std::string& path, std::string_view fault) {
    return path.empty() ? std::string{fault} : path + ": " + std::string{fault};
}

std::string Join(const std::string& path, std::string_view member) {
    return path.empty() ? std::string{member} : path + "." + std::string{member};
}

std::string At(TextPlace place, std::string_view fault) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " +
           std::string{fault};
}

Unexpected Refused(std::string fault) { return Unexpected(std::move(fault)); }

// nlohmann's message without its prefix, context and last token: "syntax
// error while parsing array - unexpected number literal; expected ']'"
// becomes "unexpected number literal; expected ']'". The place is ours, and
// the token, which may run to the whole file, is never copied.
std::string SyntaxReason(std::string_view what, std::string_view token) {
    const std::size_t dash = what.find(" - ");
    std::string_view reason = dash == std::string_view::npos ? what : what.substr(dash + 3);
    const std::string_view lastRead = "; last read: '";
    const std::size_t at = reason.find(lastRead);
    if (at == std::string_view::npos || reason.substr(at + lastRead.size()).substr(0, token.size()) != token)
        return std::string{reason};
    return std::string{reason.substr(0, at)} + std::string{reason.substr(at + lastRead.size() + token.size() + 1)};
}

// "LineString", "Feature" or "FeatureCollection"
std::string Listed(std::span<const std::string_view> types) {
    std::string list;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) list += i + 1 == types.size() ? " or " : ", ";
        list += "\"" + std::string{types[i]} + "\"";
    }
    return list;
}

// Why object's type is none of the accepted ones; empty when it is one.
std::string TypeFault(ObjectReading& object, std::span<const std::string_view> accepted) {
    if (!object.twice.empty()) return At(object.path, "the member " + QuotedArgument(object.twice) + " is given twice");
    const MemberReading& type = object.Member(Name::Type);
    if (!type.present) return At(object.path, "no \"type\" member, expected " + Listed(accepted));
    if (type.kind != Kind::String)
        return At(object.path, "\"type\" is " + type.found + ", expected " + Listed(accepted));
    if (std::ranges::find(accepted, object.type) == accepted.end())
        return At(object.path, "type " + QuotedArgument(object.type) + ", expected " + Listed(accepted));
    return {};
}

// The line picked, kept until the frame is known.
struct PickedLine {
    std::unique_ptr<LineReading> line;
    std::string place;  // where its points' faults are
    std::string where;  // where its count's fault is
    bool ring = false;
};

// Follows the parse event by event, keeping only the members that make a
// coast: what it keeps is the line picked, whatever else the file holds.
class Reader final : public nlohmann::json_sax<Json> {
public:
    Reader(std::string_view text, std::optional<std::size_t> feature)
        : text_(text), feature_(feature), picked_(feature ? *feature - 1 : 0) {}

    bool null() override { return Arrive({Kind::Null}); }
    bool boolean(bool value) override { return Arrive({Kind::Boolean, value ? "true" : "false"}); }
    bool number_integer(number_integer_t value) override { return Arrive({Kind::Number, std::to_string(value)}); }
    bool number_unsigned(number_unsigned_t value) override { return Arrive({Kind::Number, std::to_string(value)}); }
    bool number_float(number_float_t, const string_t& written) override { return Arrive({Kind::Number, written}); }
    bool string(string_t& value) override { return Arrive({Kind::String, value}); }
    bool binary(binary_t&) override { return true; }  // JSON text has none
    bool start_object(std::size_t) override { return Arrive({Kind::Object}); }
    bool start_array(std::size_t) override { return Arrive({Kind::Array}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        if (skipped_ > 0) return true;
        ObjectReading& object = *open_.back().object;
        member_ = NameOf(key, object.role);
        if (member_ != Name::Other && object.Member(member_).present && object.twice.empty()) object.twice = key;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) override {
        errorAt_ = position;
        // position counts the bytes read, the one where the parser stopped included.
        // A number beyond a double is the one fault the parser tells as out of range.
        if (dynamic_cast<const Json::out_of_range*>(&error))
            syntaxFault_ = At(PlaceOf(text_, position - std::min(token.size(), position)),
                              "the number " + QuotedArgument(token) + " is too large");
        else syntaxFault_ = At(PlaceOf(text_, position - 1), "JSON syntax error: " + SyntaxReason(error.what(), token));
        return false;
    }

    CoastFileResult Coast();

    // The bytes read when the parse failed, 0 when it has not.
    std::size_t ErrorAt() const { return errorAt_; }

private:
    enum class Frame { Object, Features, Coordinates, Part, PartPosition };
    struct Open {
        Frame frame;
        ObjectReading* object = nullptr;
        LineReading* line = nullptr;  // the part being read, when it is kept
    };

    bool Arrive(const Value& value) {
        if (skipped_ > 0) return Skip(value);
        if (open_.empty()) {
            if (value.kind != Kind::Object) return Skip(value);
            document_ = std::make_unique<ObjectReading>(Role::Document, "");
            BeginGeometry(*document_, 0);
            open_.push_back({Frame::Object, document_.get()});
            return true;
        }
        const Open top = open_.back();
        switch (top.frame) {
            case Frame::Object: return InObject(*top.object, value);
            case Frame::Features: return InFeatures(*top.object, value);
            case Frame::Coordinates: return InCoordinates(*top.object->coordinates, value);
            case Frame::Part: return InPart(*top.object->coordinates, top.line, value);
            case Frame::PartPosition: return InPosition(*top.line, value);
        }
        return true;
    }

    // A container nothing is read from is followed only to find its end.
    bool Skip(const Value& value) {
        if (IsContainer(value.kind)) ++skipped_;
        return true;
    }

    bool Close() {
        if (skipped_ > 0) {
            --skipped_;
            return true;
        }
        const Open closed = open_.back();
        open_.pop_back();
        if (closed.frame == Frame::PartPosition) closed.line->EndPosition();
        if (closed.frame == Frame::Part) closed.object->coordinates->whole.EndPosition();
        if (closed.frame == Frame::Object && closed.object->role == Role::Feature && closed.object != document_.get())
            FeatureEnded(*closed.object);
        return true;
    }

    // Lines are numbered in the order they end, so the one picked is known
    // relative to where this object's own lines begin.
    void BeginGeometry(ObjectReading& object, std::size_t linesBefore) {
        object.coordinates = std::make_unique<CoordinatesReading>();
        CoordinatesReading& c = *object.coordinates;
        c.first = std::make_unique<LineReading>();
        if (picked_ > linesBefore) {
            c.chosenPart = picked_ - linesBefore;
            c.chosen = std::make_unique<LineReading>();
        }
    }

    ObjectReading& Child(std::unique_ptr<ObjectReading>& slot, Role role, const std::string& path) {
        slot = std::make_unique<ObjectReading>(role, path);
        open_.push_back({Frame::Object, slot.get()});
        return *slot;
    }

    bool InObject(ObjectReading& object, const Value& value) {
        if (member_ == Name::Other) return Skip(value);
        object.Member(member_) = {true, value.kind, Described(value),
                                  value.kind == Kind::String ? std::string{value.text} : std::string{}};
        if (member_ == Name::Type && value.kind == Kind::String) object.type = value.text;
        if (value.kind == Kind::Array && member_ == Name::Coordinates) {
            open_.push_back({Frame::Coordinates, &object});
            return true;
        }
        if (value.kind == Kind::Array && member_ == Name::Features) {
            open_.push_back({Frame::Features, &object});
            return true;
        }
        if (value.kind != Kind::Object) return Skip(value);
        switch (member_) {
            case Name::Geometry:
                BeginGeometry(Child(object.geometry, Role::Geometry, Join(object.path, "geometry")),
                              object.role == Role::Document ? 0 : lines_);
                return true;
            case Name::Crs: Child(object.crs, Role::Crs, "crs"); return true;
            case Name::Properties:
                Child(object.properties, Role::Properties, Join(object.path, "properties"));
                return true;
            default: return Skip(value);
        }
    }

    bool InFeatures(ObjectReading& collection, const Value& value) {
        const std::size_t index = collection.featureCount++;
        const std::string path = "features[" + std::to_string(index) + "]";
        if (value.kind != Kind::Object) {
            Fault(At(path, "expected a \"Feature\" object, found " + Described(value)));
            return Skip(value);
        }
        feature_in_ = std::make_unique<ObjectReading>(Role::Feature, path);
        open_.push_back({Frame::Object, feature_in_.get()});
        return true;
    }

    // An element of coordinates: a position of the one line, or a line of them.
    bool InCoordinates(CoordinatesReading& c, const Value& value) {
        LineReading* kept = c.Kept(c.parts++);
        if (value.kind != Kind::Array) {
            c.whole.NotAPosition(Described(value));
            if (kept) kept->Refuse("expected an array of positions, found " + Described(value));
            return Skip(value);
        }
        c.whole.BeginPosition();
        open_.push_back({Frame::Part, open_.back().object, kept});
        return true;
    }

    // An element of an element of coordinates: a coordinate of the one
    // line's position, or a position of a part.
    bool InPart(CoordinatesReading& c, LineReading* kept, const Value& value) {
        if (value.kind == Kind::Number) c.whole.Number(value.text);
        else c.whole.NotANumber(Described(value));
        if (!kept) return Skip(value);
        if (value.kind != Kind::Array) {
            kept->NotAPosition(Described(value));
            return Skip(value);
        }
        kept->BeginPosition();
        open_.push_back({Frame::PartPosition, open_.back().object, kept});
        return true;
    }

    bool InPosition(LineReading& line, const Value& value) {
        if (value.kind == Kind::Number) line.Number(value.text);
        else line.NotANumber(Described(value));
        return Skip(value);
    }

    void Fault(std::string fault) {
        if (fault_.empty()) fault_ = std::move(fault);
    }

    void FeatureEnded(ObjectReading& feature);
    std::string TakeLines(ObjectReading& geometry, const std::string& title);
    std::string FeatureLines(ObjectReading& feature);
    Result<CoastFrame> FrameOf(ObjectReading& document);

    std::string_view text_;
    std::optional<std::size_t> feature_;
    std::size_t picked_;  // the number of the line picked, from 0
    std::vector<Open> open_;
    std::unique_ptr<ObjectReading> document_, feature_in_;
    Name member_ = Name::Other;        // whose value comes next in the innermost object
    std::size_t skipped_ = 0;          // depth inside containers nothing is read from
    std::size_t lines_ = 0;            // lines met so far
    std::vector<std::string> titles_;  // of the first NamedLines lines, "" for none
    PickedLine pickedLine_;
    std::string syntaxFault_;  // JSON that does not parse
    std::string fault_;        // the first fault of a feature of a collection
    std::size_t errorAt_ = 0;
};

// Counts geometry's lines, takes the one picked if it is among them, and
// names them; or says why geometry holds no lines.
std::string Reader::TakeLines(ObjectReading& geometry, const std::string& title) {
    const MemberReading& coordinates = geometry.Member(Name::Coordinates);
    const std::string where = Join(geometry.path, "coordinates");
    if (!coordinates.present) return At(geometry.path, "no \"coordinates\" member");
    if (coordinates.kind != Kind::Array) {
        const std::string expected = geometry.type == LineStringType ? "positions" : "lines of positions";
        return At(where, "expected an array of " + expected + ", found " + coordinates.found);
    }
    CoordinatesReading& c = *geometry.coordinates;
    const bool multi = geometry.type == MultiLineStringType;
    const std::size_t count = multi ? c.parts : 1;
    if (geometry.type == PolygonType && c.parts == 0) return At(where, "no rings; a Polygon needs its exterior ring");
    if (picked_ >= lines_ && picked_ < lines_ + count) {
        const std::size_t part = picked_ - lines_;
        PickedLine& p = pickedLine_;
        if (geometry.type == LineStringType) {
            p.line = std::make_unique<LineReading>(std::move(c.whole));
            p.place = geometry.path;
            p.where = where;
        } else {
            p.line = part == 0 ? std::move(c.first) : std::move(c.chosen);
            p.where = where + "[" + std::to_string(part) + "]";
            p.place = p.where;
            p.ring = geometry.type == PolygonType;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (titles_.size() < NamedLines)
            titles_.push_back(title.empty() || !multi ? title : title + " (part " + std::to_string(k + 1) + ")");
    }
    lines_ += count;
    return {};
}

// The lines of a Feature, or why it has none.
std::string Reader::FeatureLines(ObjectReading& feature) {
    const MemberReading& geometry = feature.Member(Name::Geometry);
    if (!geometry.present) return At(feature.path, "no \"geometry\" member");
    if (geometry.kind != Kind::Object)
        return At(Join(feature.path, "geometry"),
                  "expected a " + Listed(GeometryTypes) + " object, found " + geometry.found);
    if (std::string fault = TypeFault(*feature.geometry, GeometryTypes); !fault.empty()) return fault;
    std::string title;
    if (feature.properties) {
        if (!feature.properties->twice.empty())
            return At(feature.properties->path,
                      "the member " + QuotedArgument(feature.properties->twice) + " is given twice");
        const MemberReading& name = feature.properties->Member(Name::Title);
        if (name.kind == Kind::String) title = name.text;
    }
    return TakeLines(*feature.geometry, title);
}

void Reader::FeatureEnded(ObjectReading& feature) {
    if (fault_.empty()) {
        if (std::string fault = TypeFault(feature, FeatureTypes); !fault.empty()) Fault(std::move(fault));
        else if (std::string lines = FeatureLines(feature); !lines.empty()) Fault(std::move(lines));
    }
    feature_in_.reset();
}

// The frame the document names, pixels or longitude and latitude.
Result<CoastFrame> Reader::FrameOf(ObjectReading& document) {
    const MemberReading& crs = document.Member(Name::Crs);
    if (!crs.present || crs.kind == Kind::Null) return CoastFrame::Geographic;
    const std::string expected = "expected {\"type\": \"name\", \"properties\": {\"name\": \"" +
                                 std::string{PixelFrameName} + "\"}} or a name of longitude and latitude";
    if (crs.kind != Kind::Object) return Refused("crs: " + expected + ", found " + crs.found);
    ObjectReading& named = *document.crs;
    if (!named.twice.empty())
        return Refused(At("crs", "the member " + QuotedArgument(named.twice) + " is given twice"));
    if (named.type != NamedFrameType || !named.properties ||
        named.properties->Member(Name::Title).kind != Kind::String || !named.properties->twice.empty())
        return Refused("crs: " + expected);
    const std::string& name = named.properties->Member(Name::Title).text;
    if (name == PixelFrameName) return CoastFrame::Pixels;
    if (std::ranges::find(GeographicFrameNames, name) != std::end(GeographicFrameNames)) return CoastFrame::Geographic;
    return Refused("crs: the frame " + QuotedArgument(name) + " is not read; " + expected);
}

CoastFileResult Reader::Coast() {
    if (!syntaxFault_.empty()) return Refused(syntaxFault_);
    if (!document_) return Refused("expected a GeoJSON object");
    ObjectReading& document = *document_;
    if (std::string fault = TypeFault(document, DocumentTypes); !fault.empty()) return Refused(fault);
    const Result<CoastFrame> frame = FrameOf(document);
    if (!frame) return Unexpected(frame.error());
    if (document.type == FeatureCollectionType) {
        const MemberReading& features = document.Member(Name::Features);
        if (!features.present) return Refused("no \"features\" member");
        if (features.kind != Kind::Array)
            return Refused("features: expected an array of Features, found " + features.found);
        if (!fault_.empty()) return Refused(fault_);
    } else {
        // A features member of another shape counted lines that are not its own.
        lines_ = 0;
        titles_.clear();
        pickedLine_ = {};
        const std::string fault = document.type == FeatureType ? FeatureLines(document) : TakeLines(document, "");
        if (!fault.empty()) return Refused(fault);
    }
    if (std::string fault = ChoiceFault(feature_, lines_, titles_); !fault.empty())
        return Refused(document.type == FeatureCollectionType ? "features: " + fault : fault);
    PickedLine& p = pickedLine_;
    return p.line->Points(*frame, p.place, p.where, p.ring);
}

// The first line from offset on, as a fault repeats what it found there.
std::string FoundAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return "the end of the file";
    std::string_view line = text.substr(offset, text.find('\n', offset) - offset);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return QuotedArgument(line);
}

}  // namespace

CoastFileResult ReadGeoJsonCoast(std::string_view text, std::optional<std::size_t> feature) {
    // Only an object can be GeoJSON; saying so here, not as a syntax error,
    // names what a misnamed file was expected to hold.
    const std::size_t start = std::min(text.find_first_not_of(JsonBlanks), text.size());
    if (start == text.size() || text[start] != '{')
        return Refused(At(PlaceOf(text, start), "expected a GeoJSON object, found " + FoundAt(text, start)));
    // The parse stops just past the most a token may have, so the parser
    // never holds more than that of it; a fault before it is still the one told.
    const LongJsonToken token = FirstLongJsonToken(text);
    const std::size_t cut =
        token.offset == std::string_view::npos ? text.size() : std::min(text.size(), token.offset + token.allowed + 1);
    Reader reader(text, feature);
    Json::sax_parse(text.data(), text.data() + cut, &reader);
    if (token.offset != std::string_view::npos && reader.ErrorAt() >= cut)
        return Refused(At(PlaceOf(text, token.offset), token.fault));
    return reader.Coast();
}

std::string GeoJsonCoastText(std::span<const Point> points) {
    std::string text =
        "{\n"
        "  \"type\": \"Feature\",\n"
        "  \"crs\": {\"type\": \"name\", \"properties\": {\"name\": \"" +
        std::string{PixelFrameName} +
        "\"}},\n"
        "  \"properties\": {},\n"
        "  \"geometry\": {\n"
        "    \"type\": \"LineString\",\n"
        "    \"coordinates\": [";
    for (std::size_t i = 0; i < points.size(); ++i)
        text += (i == 0 ? "\n      [" : ",\n      [") + std::to_string(points[i].x) + ", " +
                std::to_string(points[i].y) + "]";
    text += "\n    ]\n  }\n}\n";
    return text;
}

}  // namespace vantrel::coast
