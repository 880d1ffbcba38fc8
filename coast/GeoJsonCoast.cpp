#include "GeoJsonCoast.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoastPointList.h"
#include "CoastText.h"
#include "Coordinate.h"
#include "LongJsonToken.h"
#include "text/QuotedArgument.h"

namespace vantrel::coast {
namespace {

using Json = nlohmann::json;
using text::QuotedArgument;

constexpr std::string_view JsonBlanks = " \t\n\r";
constexpr std::string_view LineStringType = "LineString", FeatureType = "Feature",
                           FeatureCollectionType = "FeatureCollection";
// The types accepted where each object stands.
constexpr std::string_view DocumentTypes[] = {LineStringType, FeatureType, FeatureCollectionType};
constexpr std::string_view FeatureTypes[] = {FeatureType};
constexpr std::string_view GeometryTypes[] = {LineStringType};

// A position's coordinates: x and y, and an altitude that is ignored.
constexpr std::size_t LeastCoordinates = 2, MostCoordinates = 3;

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
enum class Name { Type, Coordinates, Geometry, Features, Other };
constexpr std::array<std::string_view, 4> Names = {"type", "coordinates", "geometry", "features"};

// Where an object stands decides which of those members count: the document
// may be any of the three shapes, so it reads all four.
enum class Role { Document, Feature, Geometry };

Name NameOf(std::string_view key, Role role) {
    const auto found = std::ranges::find(Names, key);
    const Name name = found == Names.end() ? Name::Other : static_cast<Name>(found - Names.begin());
    const bool read = name == Name::Type || role == Role::Document ||
                      (role == Role::Feature && name == Name::Geometry) ||
                      (role == Role::Geometry && name == Name::Coordinates);
    return read ? name : Name::Other;
}

struct MemberReading {
    bool present = false;
    Kind kind = Kind::Null;
    std::string found;  // the value described, for a fault
};

// One coordinates array: its points, or the first fault met in it, kept
// until the object's type says whether the array counts.
struct LineReading {
    CoastPointList points;
    std::string fault;
    std::size_t positions = 0;  // met so far; the last is the one being read
    std::size_t elements = 0;   // of that position
    Point point;
};

struct ObjectReading {
    ObjectReading(Role r, std::string p) : role(r), path(std::move(p)) {}

    MemberReading& Member(Name name) { return members[static_cast<std::size_t>(name)]; }

    Role role;
    std::string path;   // where the object stands, "" for the document
    std::string twice;  // the first member read that came a second time
    std::array<MemberReading, Names.size()> members;
    std::string type;
    std::unique_ptr<LineReading> line;
    std::unique_ptr<ObjectReading> geometry;
    std::size_t featureCount = 0;
    std::unique_ptr<ObjectReading> firstFeature;
    std::string firstFeatureFound;  // described, when it is not an object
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

// Follows the parse event by event, keeping only the members that make a
// coast: what it keeps is the points, whatever else the file holds.
class Reader final : public nlohmann::json_sax<Json> {
public:
    explicit Reader(std::string_view text) : text_(text) {}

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
            fault_ = At(PlaceOf(text_, position - std::min(token.size(), position)),
                        "the number " + QuotedArgument(token) + " is too large");
        else fault_ = At(PlaceOf(text_, position - 1), "JSON syntax error: " + SyntaxReason(error.what(), token));
        return false;
    }

    CoastFileResult Coast();

    // The bytes read when the parse failed, 0 when it has not.
    std::size_t ErrorAt() const { return errorAt_; }

private:
    enum class Frame { Object, Features, Coordinates, Position };
    struct Open {
        Frame frame;
        ObjectReading* object = nullptr;
        LineReading* line = nullptr;
    };

    bool Arrive(const Value& value) {
        if (skipped_ > 0) return Skip(value);
        if (open_.empty()) {
            if (value.kind != Kind::Object) return Skip(value);
            document_ = std::make_unique<ObjectReading>(Role::Document, "");
            open_.push_back({Frame::Object, document_.get()});
            return true;
        }
        const Open top = open_.back();
        switch (top.frame) {
            case Frame::Object: return InObject(*top.object, value);
            case Frame::Features: return InFeatures(*top.object, value);
            case Frame::Coordinates: return InCoordinates(*top.line, value);
            case Frame::Position: return InPosition(*top.line, value);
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
        if (closed.frame == Frame::Position) ClosePosition(*closed.line);
        return true;
    }

    bool InObject(ObjectReading& object, const Value& value) {
        if (member_ == Name::Other) return Skip(value);
        object.Member(member_) = {true, value.kind, Described(value)};
        if (member_ == Name::Type && value.kind == Kind::String) object.type = value.text;
        if (member_ == Name::Coordinates && value.kind == Kind::Array) {
            object.line = std::make_unique<LineReading>();
            open_.push_back({Frame::Coordinates, nullptr, object.line.get()});
            return true;
        }
        if (member_ == Name::Geometry && value.kind == Kind::Object) {
            object.geometry = std::make_unique<ObjectReading>(Role::Geometry, Join(object.path, "geometry"));
            open_.push_back({Frame::Object, object.geometry.get()});
            return true;
        }
        if (member_ == Name::Features && value.kind == Kind::Array) {
            open_.push_back({Frame::Features, &object});
            return true;
        }
        return Skip(value);
    }

    bool InFeatures(ObjectReading& collection, const Value& value) {
        if (++collection.featureCount != 1) return Skip(value);
        if (value.kind != Kind::Object) {
            collection.firstFeatureFound = Described(value);
            return Skip(value);
        }
        collection.firstFeature = std::make_unique<ObjectReading>(Role::Feature, "features[0]");
        open_.push_back({Frame::Object, collection.firstFeature.get()});
        return true;
    }

    bool InCoordinates(LineReading& line, const Value& value) {
        ++line.positions;
        if (value.kind != Kind::Array) {
            Fault(line, "expected a position [x, y], found " + Described(value));
            return Skip(value);
        }
        line.elements = 0;
        line.point = {};
        open_.push_back({Frame::Position, nullptr, &line});
        return true;
    }

    bool InPosition(LineReading& line, const Value& value) {
        const std::size_t index = line.elements++;
        if (!line.fault.empty() || index >= MostCoordinates) return Skip(value);
        if (value.kind != Kind::Number) {
            Fault(line, Described(value) + (index < LeastCoordinates ? " is not a whole number" : " is not a number"));
        } else if (index < LeastCoordinates) {
            const auto coordinate = ReadCoordinate(value.text);
            if (!coordinate) Fault(line, coordinate.error());
            else (index == 0 ? line.point.x : line.point.y) = *coordinate;
        }
        return Skip(value);
    }

    void ClosePosition(LineReading& line) {
        if (!line.fault.empty()) return;
        if (line.elements < LeastCoordinates || line.elements > MostCoordinates) {
            const std::string count =
                std::to_string(line.elements) + (line.elements == 1 ? " coordinate" : " coordinates");
            return Fault(line, count + ", expected " + std::to_string(LeastCoordinates) + " or " +
                                   std::to_string(MostCoordinates));
        }
        if (const auto added = line.points.Add(line.point); !added) Fault(line, added.error());
    }

    void Fault(LineReading& line, const std::string& fault) {
        if (line.fault.empty()) line.fault = "point " + std::to_string(line.positions) + ": " + fault;
    }

    std::string_view text_;
    std::vector<Open> open_;
    std::unique_ptr<ObjectReading> document_;
    Name member_ = Name::Other;  // whose value comes next in the innermost object
    std::size_t skipped_ = 0;    // depth inside containers nothing is read from
    std::string fault_;          // JSON that does not parse
    std::size_t errorAt_ = 0;
};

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

CoastFileResult LineOf(ObjectReading& geometry) {
    const MemberReading& coordinates = geometry.Member(Name::Coordinates);
    const std::string where = Join(geometry.path, "coordinates");
    if (!coordinates.present) return Refused(At(geometry.path, "no \"coordinates\" member"));
    if (coordinates.kind != Kind::Array)
        return Refused(At(where, "expected an array of positions, found " + coordinates.found));
    LineReading& line = *geometry.line;
    if (!line.fault.empty()) return Refused(line.fault);
    if (const auto enough = line.points.Enough(); !enough) return Refused(At(where, enough.error()));
    return line.points.Take();
}

CoastFileResult LineOfFeature(ObjectReading& feature) {
    const MemberReading& geometry = feature.Member(Name::Geometry);
    if (!geometry.present) return Refused(At(feature.path, "no \"geometry\" member"));
    if (geometry.kind != Kind::Object)
        return Refused(At(Join(feature.path, "geometry"), "expected a \"LineString\" object, found " + geometry.found));
    if (std::string fault = TypeFault(*feature.geometry, GeometryTypes); !fault.empty()) return Refused(fault);
    return LineOf(*feature.geometry);
}

CoastFileResult LineOfCollection(ObjectReading& collection) {
    const MemberReading& features = collection.Member(Name::Features);
    if (!features.present) return Refused("no \"features\" member");
    if (features.kind != Kind::Array)
        return Refused("features: expected an array of one Feature, found " + features.found);
    if (collection.featureCount != 1)
        return Refused("features: " + std::to_string(collection.featureCount) +
                       " elements, expected exactly one Feature");
    if (!collection.firstFeature)
        return Refused("features[0]: expected a \"Feature\" object, found " + collection.firstFeatureFound);
    if (std::string fault = TypeFault(*collection.firstFeature, FeatureTypes); !fault.empty()) return Refused(fault);
    return LineOfFeature(*collection.firstFeature);
}

CoastFileResult Reader::Coast() {
    if (!fault_.empty()) return Refused(fault_);
    if (!document_) return Refused("expected a GeoJSON object");
    ObjectReading& document = *document_;
    if (std::string fault = TypeFault(document, DocumentTypes); !fault.empty()) return Refused(fault);
    if (document.type == LineStringType) return LineOf(document);
    if (document.type == FeatureType) return LineOfFeature(document);
    return LineOfCollection(document);
}

// The first line from offset on, as a fault repeats what it found there.
std::string FoundAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return "the end of the file";
    std::string_view line = text.substr(offset, text.find('\n', offset) - offset);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return QuotedArgument(line);
}

}  // namespace

CoastFileResult ReadGeoJsonCoast(std::string_view text) {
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
    Reader reader(text);
    Json::sax_parse(text.data(), text.data() + cut, &reader);
    if (token.offset != std::string_view::npos && reader.ErrorAt() >= cut)
        return Refused(At(PlaceOf(text, token.offset), token.fault));
    return reader.Coast();
}

std::string GeoJsonCoastText(std::span<const Point> points) {
    std::string text =
        "{\n"
        "  \"type\": \"Feature\",\n"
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
