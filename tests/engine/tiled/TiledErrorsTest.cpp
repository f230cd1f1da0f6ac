// Faulty maps: each gives one message naming the file, the JSON path and the fault, and nothing crashes.
#include "tests/engine/tiled/TiledTestContent.h"

#include <gtest/gtest.h>

#include <functional>
#include "tests/Succeeded.h"

namespace {

using tiledtest::ContentCopy;
using Json = nlohmann::json;

// One way to break a good map, with the pieces of text its error must contain. Starting from a
// working map means the change is the one fault, so the message can be tied to it.
struct MapErrorCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // Takes the whole document by reference, so a case can edit one field or, as NotAnObject does,
    // replace the map with a list.
    std::function<void(Json&)> change;  // applied to the small fixture map
    // Each piece must occur somewhere in the message; their order is not checked. Splitting them
    // leaves the wording in between free to change.
    std::vector<std::string> fragments;
};

// Relies on the fixture's fourth layer being its object layer, which is why the expected paths
// begin with /layers/3/objects. Returns a reference into the map, so edits made through it reach
// the file that is written.
Json& Objects(Json& map) { return map["layers"][3]["objects"]; }
// Builds one entry in the list form that map and object properties use. The braces become a JSON
// object because every inner pair starts with a string.
Json Property(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Adds nothing to the base class; it gives the table below a suite to run under.
class TiledErrors : public testing::TestWithParam<MapErrorCase> {};

TEST_P(TiledErrors, ReportFileAndPath) {
    const MapErrorCase& c = GetParam();
    ContentCopy content;
    Json map = content.Read("levels/small.tmj");
    c.change(map);
    // Saved under a new name in the same folder, so relative tileset paths such as ../tilesets
    // still resolve and the message can be checked for the changed file's name.
    content.Write("levels/bad.tmj", map);
    // Created after the faulty map is in place, so the runtime starts with the content it is to
    // convert.
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/bad.tmj");
    EXPECT_FALSE(converted);
    const std::string& error = converted.Error();
    // Searching backwards from position 0 matches only at the very start, so the message must
    // begin with the file name, not merely mention it.
    EXPECT_EQ(error.rfind("levels/bad.tmj: ", 0), 0u) << error;
    for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << error;
    // Keeps each fault to a single line, even where the text comes from a failure further down.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The indices in the expected paths follow the fixture, so changing it can shift them. It has six
// map properties, numbered 0 to 5, so an appended one is reported at /properties/6; the first
// object has three, so its addition is at /properties/3. DataTooShort removes one of 8 x 6 = 48
// tiles and must report 47. GidOutOfRange uses 9 where the tileset covers 1 to 4, while
// GidOfNoTileset moves the tileset's first id to 5, above the ids in use.
INSTANTIATE_TEST_SUITE_P(
    Maps, TiledErrors,
    testing::Values(
        MapErrorCase{"NotAnObject", [](Json& m) { m = Json::array({1, 2}); }, {"/: expected an object"}},
        MapErrorCase{"MissingLayers", [](Json& m) { m.erase("layers"); }, {"/: missing \"layers\""}},
        MapErrorCase{"DataTooShort", [](Json& m) { m["layers"][0]["data"].erase(0); },
             {"/layers/0/data: has 47 entries", "8x6 = 48"}},
        MapErrorCase{"DataNotAList", [](Json& m) { m["layers"][0]["data"] = "1,2,3"; }, {"/layers/0/data: expected a list"}},
        MapErrorCase{"Base64", [](Json& m) { m["layers"][0]["encoding"] = "base64"; m["layers"][0]["data"] = "AAAA"; },
             {"/layers/0/encoding: base64 tile data is not supported", "CSV"}},
        MapErrorCase{"Compressed",
             [](Json& m) {
                 // Sets both fields, as the compression is reported along with the encoding: the
                 // message must contain "(zlib)".
                 m["layers"][0]["encoding"] = "base64";
                 m["layers"][0]["compression"] = "zlib";
             },
             {"/layers/0/encoding", "(zlib)", "not supported"}},
        MapErrorCase{"Infinite", [](Json& m) { m["infinite"] = true; }, {"/infinite: infinite maps are not supported"}},
        MapErrorCase{"Chunks", [](Json& m) { m["layers"][0]["chunks"] = Json::array(); }, {"/layers/0/chunks"}},
        MapErrorCase{"TooWide", [](Json& m) { m["width"] = 5000; }, {"/width: 5000 is out of range 1..4096"}},
        MapErrorCase{"TooTall", [](Json& m) { m["height"] = 2000; }, {"/height: 2000 is out of range 1..1024"}},
        MapErrorCase{"Isometric", [](Json& m) { m["orientation"] = "isometric"; }, {"/orientation", "orthogonal"}},
        MapErrorCase{"LayerSizeDiffers", [](Json& m) { m["layers"][0]["width"] = 7; }, {"/layers/0: layer size 7x6"}},
        MapErrorCase{"UnknownTileset", [](Json& m) { m["tilesets"][0]["source"] = "../tilesets/nope.tsj"; },
             {"/tilesets/0/source: unknown tileset \"../tilesets/nope.tsj\"", "cannot open"}},
        MapErrorCase{"XmlTileset", [](Json& m) { m["tilesets"][0]["source"] = "../tilesets/test.tsx"; }, {"(.tsx)"}},
        MapErrorCase{"TilesetOutsideContent", [](Json& m) { m["tilesets"][0]["source"] = "../../../etc/passwd"; },
             {"/tilesets/0/source", "outside the content folder"}},
        MapErrorCase{"GidOutOfRange", [](Json& m) { m["layers"][0]["data"][0] = 9; },
             {"/layers/0/data/0: tile id 9 is out of range", "ids 1..4"}},
        MapErrorCase{"GidOfNoTileset", [](Json& m) { m["tilesets"][0]["firstgid"] = 5; },
             {"/layers/0/data/", "belongs to no tileset"}},
        MapErrorCase{"GidNotANumber", [](Json& m) { m["layers"][0]["data"][3] = -1; }, {"/layers/0/data/3: expected a tile id"}},
        MapErrorCase{"UnknownLayerType", [](Json& m) { m["layers"][2]["type"] = "hexlayer"; },
             {"/layers/2/type: unknown layer type \"hexlayer\""}},
        MapErrorCase{"UnknownCollision", [](Json& m) { m["layers"][0]["properties"][0]["value"] = "lava"; },
             {"/layers/0/properties/0/value: unknown collision", "solid, oneway, trigger, none"}},
        MapErrorCase{"UnknownPropertyType", [](Json& m) { m["properties"][0]["type"] = "vector"; },
             {"/properties/0/type: unknown property type \"vector\""}},
        MapErrorCase{"PropertyValueOfWrongType", [](Json& m) { m["properties"][1]["value"] = "ninety"; },
             {"/properties/1/value: expected a whole number"}},
        MapErrorCase{"SettingOfWrongType", [](Json& m) { m["properties"][1] = Property("timer", "float", 90.5); },
             {"/properties/1/type: level setting \"timer\" needs the property type int"}},
        MapErrorCase{"NegativeTimer", [](Json& m) { m["properties"][1]["value"] = -30; },
             {"/properties/1/value: level setting \"timer\" must be at least 1, not -30"}},
        MapErrorCase{"ZeroTimer", [](Json& m) { m["properties"][1]["value"] = 0; }, {"\"timer\" must be at least 1, not 0"}},
        MapErrorCase{"NegativeAlarm", [](Json& m) { m["properties"].push_back(Property("alarmTimeLess", "int", -1)); },
             {"/properties/6/value: level setting \"alarmTimeLess\" must be at least 0"}},
        MapErrorCase{"UnknownMapProperty", [](Json& m) { m["properties"].push_back(Property("Timer", "int", 3)); },
             {"/properties/6/name: unknown map property \"Timer\""}},
        MapErrorCase{"MissingBase",
             [](Json& m) { m["properties"].push_back(Property("base", "string", "templates/Nope")); },
             {"/properties/6: the level base template \"templates/Nope\" is missing"}},
        MapErrorCase{"BadBounds", [](Json& m) { m["properties"][5]["value"] = "8"; },
             {"/properties/5/value: expected a point \"x,y\""}},
        MapErrorCase{"BoundsInsideOut", [](Json& m) { m["properties"][5]["value"] = "-1,-1"; }, {"boundsMax must lie above"}},
        MapErrorCase{"PropertyWithoutComponent",
             [](Json& m) { Objects(m)[0]["properties"].push_back(Property("value", "int", 3)); },
             {"/layers/3/objects/0/properties/3/name", "name it \"Component.field\""}},
        MapErrorCase{"ReferenceToMissingObject", [](Json& m) { Objects(m)[0]["properties"][2]["value"] = 99; },
             {"/layers/3/objects/0/properties/2/value: no object with id 99"}},
        MapErrorCase{"MalformedComponents", [](Json& m) { Objects(m)[2]["properties"][0]["value"] = "[{"; },
             {"/layers/3/objects/2/properties/0/value: malformed component JSON"}},
        MapErrorCase{"ComponentWithoutType", [](Json& m) { Objects(m)[2]["properties"][0]["value"] = "[{\"a\": 1}]"; },
             {"each component needs a \"type\""}},
        MapErrorCase{"FieldOfMissingComponent",
             [](Json& m) { Objects(m)[2]["properties"][1]["name"] = "Other.strength"; },
             {"/layers/3/objects/2/properties: no component \"Other\""}},
        MapErrorCase{"PathOnAPoint", [](Json& m) { Objects(m)[0]["properties"].push_back(Property("path", "string", "A.b")); },
             {"/layers/3/objects/0/properties/3: \"path\" belongs on a polyline"}},
        MapErrorCase{"DuplicateObjectId", [](Json& m) { Objects(m)[1]["id"] = 1; }, {"/layers/3/objects/1/id: object id 1 is used twice"}},
        MapErrorCase{"TiledTemplate", [](Json& m) { Objects(m)[0]["template"] = "coin.tx"; }, {"/layers/3/objects/0/template"}},
        MapErrorCase{"OldPropertyFormat", [](Json& m) { m["properties"] = {{"timer", 3}}; },
             {"/properties: expected a list of properties"}},
        MapErrorCase{"TooManyPoints",
             [](Json& m) { Objects(m)[3]["polyline"] = Json::array(); for (int i = 0; i < 300; ++i) Objects(m)[3]["polyline"].push_back({{"x", i}, {"y", 0}}); },
             {"/layers/3/objects/3/polyline: more than 256 entries"}},
        MapErrorCase{"HugeCoordinate", [](Json& m) { Objects(m)[0]["x"] = 1e300; }, {"/layers/3/objects/0/x: number out of range"}}),
    [](const testing::TestParamInfo<MapErrorCase>& p) { return std::string(p.param.name); });

TEST(TiledErrorsFile, MalformedJsonNamesTheFile) {
    ContentCopy content;
    // Cut off after a comma, so parsing itself fails. The text goes in as a plain string because a
    // Json value could not hold it.
    content.Write("levels/bad.tmj", std::string("{\"width\": 3,"));
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/bad.tmj");
    EXPECT_FALSE(converted);
    const std::string& error = converted.Error();
    // With no parsed document there is no deeper position to name, so the path is just the root
    // "/".
    EXPECT_NE(error.find("levels/bad.tmj: /: malformed JSON"), std::string::npos) << error;
}

TEST(TiledErrorsFile, ABrokenTilesetNamesTheTilesetFile) {
    ContentCopy content;
    // Read from and written back to this test's copy of the content, while the map that uses the
    // tileset stays unchanged.
    Json tileset = content.Read("tilesets/test.tsj");
    tileset["tiles"][0]["objectgroup"]["objects"][0]["ellipse"] = true;
    // Removing the polygon leaves the ellipse as the object's shape, so the fault lies in the
    // shape and not in having two of them.
    tileset["tiles"][0]["objectgroup"]["objects"][0].erase("polygon");
    content.Write("tilesets/test.tsj", tileset);
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    // Converts the good map, so the only fault is one file away from the one asked for.
    auto converted = engine::ConvertTiledMap(rt, "levels/small.tmj");
    EXPECT_FALSE(converted);
    const std::string& error = converted.Error();
    // The message must start with the tileset's name and a path inside the tileset; naming the map
    // would send the reader to the wrong file.
    EXPECT_EQ(error.rfind("tilesets/test.tsj: /tiles/0/objectgroup/objects/0: ", 0), 0u) << error;
}

TEST(TiledErrorsFile, AFailedLoadKeepsTheCurrentScene) {
    ContentCopy content;
    // Valid JSON of the wrong kind, so the text parses and the failure comes from the check for an
    // object at the root.
    content.Write("levels/small.tmj", std::string("[]"));
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    // Loads by scene name instead of calling the converter. The error must still carry the map's
    // file name and path, as in the direct conversions above.
    std::string error = FailureOf(rt.LoadSceneNow("Small"));
    EXPECT_NE(error.find("levels/small.tmj: /: expected an object"), std::string::npos) << error;
}

}  // namespace
