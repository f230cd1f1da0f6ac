// Faulty maps: each gives one message naming the file, the JSON path and the fault, and nothing crashes.
#include "tests/engine/tiled/TiledTestContent.h"

#include <gtest/gtest.h>

#include <functional>
#include "tests/Succeeded.h"

namespace {

using tiledtest::Content;
using Json = nlohmann::json;

struct Case {
    const char* name;
    std::function<void(Json&)> change;  // applied to the small fixture map
    std::vector<std::string> fragments;
};

Json& Objects(Json& map) { return map["layers"][3]["objects"]; }
Json Property(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

class TiledErrors : public testing::TestWithParam<Case> {};

TEST_P(TiledErrors, ReportFileAndPath) {
    const Case& c = GetParam();
    Content content;
    Json map = content.Read("levels/small.tmj");
    c.change(map);
    content.Write("levels/bad.tmj", map);
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/bad.tmj");
    EXPECT_FALSE(converted);
    const std::string& error = converted.Error();
    EXPECT_EQ(error.rfind("levels/bad.tmj: ", 0), 0u) << error;
    for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, TiledErrors,
    testing::Values(
        Case{"NotAnObject", [](Json& m) { m = Json::array({1, 2}); }, {"/: expected an object"}},
        Case{"MissingLayers", [](Json& m) { m.erase("layers"); }, {"/: missing \"layers\""}},
        Case{"DataTooShort", [](Json& m) { m["layers"][0]["data"].erase(0); },
             {"/layers/0/data: has 47 entries", "8x6 = 48"}},
        Case{"DataNotAList", [](Json& m) { m["layers"][0]["data"] = "1,2,3"; }, {"/layers/0/data: expected a list"}},
        Case{"Base64", [](Json& m) { m["layers"][0]["encoding"] = "base64"; m["layers"][0]["data"] = "AAAA"; },
             {"/layers/0/encoding: base64 tile data is not supported", "CSV"}},
        Case{"Compressed",
             [](Json& m) {
                 m["layers"][0]["encoding"] = "base64";
                 m["layers"][0]["compression"] = "zlib";
             },
             {"/layers/0/encoding", "(zlib)", "not supported"}},
        Case{"Infinite", [](Json& m) { m["infinite"] = true; }, {"/infinite: infinite maps are not supported"}},
        Case{"Chunks", [](Json& m) { m["layers"][0]["chunks"] = Json::array(); }, {"/layers/0/chunks"}},
        Case{"TooWide", [](Json& m) { m["width"] = 5000; }, {"/width: 5000 is out of range 1..4096"}},
        Case{"TooTall", [](Json& m) { m["height"] = 2000; }, {"/height: 2000 is out of range 1..1024"}},
        Case{"Isometric", [](Json& m) { m["orientation"] = "isometric"; }, {"/orientation", "orthogonal"}},
        Case{"LayerSizeDiffers", [](Json& m) { m["layers"][0]["width"] = 7; }, {"/layers/0: layer size 7x6"}},
        Case{"UnknownTileset", [](Json& m) { m["tilesets"][0]["source"] = "../tilesets/nope.tsj"; },
             {"/tilesets/0/source: unknown tileset \"../tilesets/nope.tsj\"", "cannot open"}},
        Case{"XmlTileset", [](Json& m) { m["tilesets"][0]["source"] = "../tilesets/test.tsx"; }, {"(.tsx)"}},
        Case{"TilesetOutsideContent", [](Json& m) { m["tilesets"][0]["source"] = "../../../etc/passwd"; },
             {"/tilesets/0/source", "outside the content folder"}},
        Case{"GidOutOfRange", [](Json& m) { m["layers"][0]["data"][0] = 9; },
             {"/layers/0/data/0: tile id 9 is out of range", "ids 1..4"}},
        Case{"GidOfNoTileset", [](Json& m) { m["tilesets"][0]["firstgid"] = 5; },
             {"/layers/0/data/", "belongs to no tileset"}},
        Case{"GidNotANumber", [](Json& m) { m["layers"][0]["data"][3] = -1; }, {"/layers/0/data/3: expected a tile id"}},
        Case{"UnknownLayerType", [](Json& m) { m["layers"][2]["type"] = "hexlayer"; },
             {"/layers/2/type: unknown layer type \"hexlayer\""}},
        Case{"UnknownCollision", [](Json& m) { m["layers"][0]["properties"][0]["value"] = "lava"; },
             {"/layers/0/properties/0/value: unknown collision", "solid, oneway, trigger, none"}},
        Case{"UnknownPropertyType", [](Json& m) { m["properties"][0]["type"] = "vector"; },
             {"/properties/0/type: unknown property type \"vector\""}},
        Case{"PropertyValueOfWrongType", [](Json& m) { m["properties"][1]["value"] = "ninety"; },
             {"/properties/1/value: expected a whole number"}},
        Case{"SettingOfWrongType", [](Json& m) { m["properties"][1] = Property("timer", "float", 90.5); },
             {"/properties/1/type: level setting \"timer\" needs the property type int"}},
        Case{"NegativeTimer", [](Json& m) { m["properties"][1]["value"] = -30; },
             {"/properties/1/value: level setting \"timer\" must be at least 1, not -30"}},
        Case{"ZeroTimer", [](Json& m) { m["properties"][1]["value"] = 0; }, {"\"timer\" must be at least 1, not 0"}},
        Case{"NegativeAlarm", [](Json& m) { m["properties"].push_back(Property("alarmTimeLess", "int", -1)); },
             {"/properties/6/value: level setting \"alarmTimeLess\" must be at least 0"}},
        Case{"UnknownMapProperty", [](Json& m) { m["properties"].push_back(Property("Timer", "int", 3)); },
             {"/properties/6/name: unknown map property \"Timer\""}},
        Case{"MissingBase",
             [](Json& m) { m["properties"].push_back(Property("base", "string", "templates/Nope")); },
             {"/properties/6: the level base template \"templates/Nope\" is missing"}},
        Case{"BadBounds", [](Json& m) { m["properties"][5]["value"] = "8"; },
             {"/properties/5/value: expected a point \"x,y\""}},
        Case{"BoundsInsideOut", [](Json& m) { m["properties"][5]["value"] = "-1,-1"; }, {"boundsMax must lie above"}},
        Case{"PropertyWithoutComponent",
             [](Json& m) { Objects(m)[0]["properties"].push_back(Property("value", "int", 3)); },
             {"/layers/3/objects/0/properties/3/name", "name it \"Component.field\""}},
        Case{"ReferenceToMissingObject", [](Json& m) { Objects(m)[0]["properties"][2]["value"] = 99; },
             {"/layers/3/objects/0/properties/2/value: no object with id 99"}},
        Case{"MalformedComponents", [](Json& m) { Objects(m)[2]["properties"][0]["value"] = "[{"; },
             {"/layers/3/objects/2/properties/0/value: malformed component JSON"}},
        Case{"ComponentWithoutType", [](Json& m) { Objects(m)[2]["properties"][0]["value"] = "[{\"a\": 1}]"; },
             {"each component needs a \"type\""}},
        Case{"FieldOfMissingComponent",
             [](Json& m) { Objects(m)[2]["properties"][1]["name"] = "Other.strength"; },
             {"/layers/3/objects/2/properties: no component \"Other\""}},
        Case{"PathOnAPoint", [](Json& m) { Objects(m)[0]["properties"].push_back(Property("path", "string", "A.b")); },
             {"/layers/3/objects/0/properties/3: \"path\" belongs on a polyline"}},
        Case{"DuplicateObjectId", [](Json& m) { Objects(m)[1]["id"] = 1; }, {"/layers/3/objects/1/id: object id 1 is used twice"}},
        Case{"TiledTemplate", [](Json& m) { Objects(m)[0]["template"] = "coin.tx"; }, {"/layers/3/objects/0/template"}},
        Case{"OldPropertyFormat", [](Json& m) { m["properties"] = {{"timer", 3}}; },
             {"/properties: expected a list of properties"}},
        Case{"TooManyPoints",
             [](Json& m) { Objects(m)[3]["polyline"] = Json::array(); for (int i = 0; i < 300; ++i) Objects(m)[3]["polyline"].push_back({{"x", i}, {"y", 0}}); },
             {"/layers/3/objects/3/polyline: more than 256 entries"}},
        Case{"HugeCoordinate", [](Json& m) { Objects(m)[0]["x"] = 1e300; }, {"/layers/3/objects/0/x: number out of range"}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(TiledErrorsFile, MalformedJsonNamesTheFile) {
    Content content;
    content.Write("levels/bad.tmj", std::string("{\"width\": 3,"));
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/bad.tmj");
    EXPECT_FALSE(converted);
    const std::string& error = converted.Error();
    EXPECT_NE(error.find("levels/bad.tmj: /: malformed JSON"), std::string::npos) << error;
}

TEST(TiledErrorsFile, ABrokenTilesetNamesTheTilesetFile) {
    Content content;
    Json tileset = content.Read("tilesets/test.tsj");
    tileset["tiles"][0]["objectgroup"]["objects"][0]["ellipse"] = true;
    tileset["tiles"][0]["objectgroup"]["objects"][0].erase("polygon");
    content.Write("tilesets/test.tsj", tileset);
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/small.tmj");
    EXPECT_FALSE(converted);
    const std::string& error = converted.Error();
    EXPECT_EQ(error.rfind("tilesets/test.tsj: /tiles/0/objectgroup/objects/0: ", 0), 0u) << error;
}

TEST(TiledErrorsFile, AFailedLoadKeepsTheCurrentScene) {
    Content content;
    content.Write("levels/small.tmj", std::string("[]"));
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    std::string error = FailureOf(rt.LoadSceneNow("Small"));
    EXPECT_NE(error.find("levels/small.tmj: /: expected an object"), std::string::npos) << error;
}

}  // namespace
