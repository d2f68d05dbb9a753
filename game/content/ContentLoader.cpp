// ContentLoader.cpp -- one reader per file kind, then the references between them.
#include "game/content/ContentLoader.hpp"

#include <algorithm>

#include "engine/tween/Ease.hpp"
#include "game/content/ContentDocument.hpp"
#include "game/content/ContentFiles.hpp"
#include "game/content/ContentFolder.hpp"
#include "game/content/JsonChecker.hpp"
#include "game/content/LayoutQuickReader.hpp"
#include "game/content/LayoutValidation.hpp"
#include "game/content/LevelQuickReader.hpp"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::json;
// Members are looked up by string_view: a const char* key would be copied into a std::string.
using namespace std::string_view_literals;

namespace {

// Inclusive bound: the checks below accept 0..10, so there are eleven hat levels, not ten.
constexpr int kMaxHatLevel = ContentLoader::kMaxHatLevel;

// The result tests false when no document could be had. The callers then return without an error
// of their own, so their table stays as it was and the report rests on folder.ReadJson.
ContentDocument ReadJson(ContentFolder& folder, const std::string& relative, ContentDiagnostics& diagnostics) {
    return ContentDocument(folder.ReadJson(relative, diagnostics));
}

engine::Ease Ease(JsonChecker& c, const Json& j, const JsonPath& path) {
    auto name = c.String(j, path);
    if (!name) return engine::Ease::Linear;
    const engine::EaseParse parsed = engine::ParseEase(*name);
    if (!parsed) c.Error(path, JsonChecker::Show(j) + " is not the name of an easing curve");
    return parsed.ease.value_or(engine::Ease::Linear);
}

// A bad entry is skipped and the loop goes on, so one run reports the problems of the whole list.
// The table filled here must be complete before ReadStickmanMaterials looks names up in it.
void ReadMaterials(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "materials.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    if (!c.Object(*doc, "", {"materials"})) return;
    const JsonPath listPath("materials");
    const Json* list = c.Array((*doc)["materials"sv], listPath);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& m = (*list)[i];
        const JsonPath path = listPath.Index(i);
        // Required keys come first, optional ones second. This test must precede the lookups
        // below: on a const Json, operator[] does not insert, and asking it for a key that is
        // absent is undefined behaviour.
        if (!c.Object(m, path, {"name", "color"}, {"emission", "smoothness"})) continue;
        auto name = c.String(m["name"sv], path.Field("name"));
        auto color = c.Color(m["color"sv], path.Field("color"));
        auto material = std::make_unique<engine::Material>();
        // An absent optional key leaves the default of engine::Material. Both optional fields are
        // read before the test of name and color, so an entry with several bad fields has them all
        // reported.
        if (m.contains("emission"))
            if (auto v = c.NonNegativeFloat(m["emission"sv], path.Field("emission"))) material->emission = *v;
        if (m.contains("smoothness"))
            if (auto v = c.NonNegativeFloat(m["smoothness"sv], path.Field("smoothness"))) material->smoothness = *v;
        if (!name || !color) continue;
        // On a duplicate the first definition stays in the table and the later one is dropped with
        // an error. Without the test, the assignment below would destroy a Material that is
        // already stored.
        if (content.materials.count(*name)) {
            c.Error(path.Field("name"), JsonChecker::Show(m["name"sv]) + " is already defined");
            continue;
        }
        material->name = *name;
        material->color = *color;
        // The table owns the material through a unique_ptr, so its address stays put while the map
        // grows. The plain pointers that Reference hands out depend on that.
        content.materials[*name] = std::move(material);
    }
    // Runs after the loop so that the order of entries in the file does not matter. It looks at
    // what was stored: a needed material that was skipped above for a bad color is listed here as
    // missing too.
    for (const std::string& needed : GameContent::SceneMaterialNames())
        if (!content.materials.count(needed)) c.Error("materials", "\"" + needed + "\" is missing; the game scene draws with it");
}

// Works as ReadMaterials does, but with no optional fields and no set of required names.
// ReadHatProperties resolves its names against this table, so it has to run later.
void ReadSprites(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "sprites.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    if (!c.Object(*doc, "", {"sprites"})) return;
    const JsonPath listPath("sprites");
    const Json* list = c.Array((*doc)["sprites"sv], listPath);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        const JsonPath path = listPath.Index(i);
        if (!c.Object(s, path, {"name", "color"})) continue;
        auto name = c.String(s["name"sv], path.Field("name"));
        auto color = c.Color(s["color"sv], path.Field("color"));
        if (!name || !color) continue;
        if (content.sprites.count(*name)) {
            c.Error(path.Field("name"), JsonChecker::Show(s["name"sv]) + " is already defined");
            continue;
        }
        // Name and color are both known to be present here; dereferencing either optional before
        // the test above would be undefined behaviour when its field was bad.
        content.sprites[*name] = std::make_unique<SpriteAsset>(SpriteAsset{*name, *color});
    }
}

// A name that must be a key of `table`; null after recording an error.
template <class T>
const T* Reference(JsonChecker& c, const Json& j, const JsonPath& path, const std::map<std::string, std::unique_ptr<T>>& table,
                   const std::string& where) {
    auto name = c.String(j, path);
    if (!name) return nullptr;
    // The table must already be filled when this runs, since a name that is merely not loaded yet
    // looks the same as a wrong one.
    auto it = table.find(*name);
    if (it == table.end()) {
        c.Error(path, JsonChecker::Show(j) + " names nothing in " + where);
        return nullptr;
    }
    // The pointer is borrowed: the table keeps ownership, and the pointer is good only while that
    // entry lives.
    return it->second.get();
}

void ReadStickmanMaterials(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "stickman_materials.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    if (!c.Object(*doc, "", {"stickmanMaterials", "stickmanSelectedMaterial", "stickmanDisabledMaterial"})) return;
    // Names that do not resolve are left out of the list, and the two single materials become
    // null. Each such case has recorded an error, so a load that succeeds has neither gaps nor
    // nulls here.
    StickmanMaterialsScriptableObject& so = content.stickmanMaterialsScriptableObject;
    const JsonPath listPath("stickmanMaterials");
    if (const Json* list = c.Array((*doc)["stickmanMaterials"sv], listPath))
        for (std::size_t i = 0; i < list->size(); ++i)
            if (auto* m = Reference(c, (*list)[i], listPath.Index(i), content.materials, "materials.json"))
                so.stickmanMaterials.push_back(m);
    so.stickmanSelectedMaterial = Reference(c, (*doc)["stickmanSelectedMaterial"sv], "stickmanSelectedMaterial", content.materials, "materials.json");
    so.stickmanDisabledMaterial = Reference(c, (*doc)["stickmanDisabledMaterial"sv], "stickmanDisabledMaterial", content.materials, "materials.json");
}

void ReadHatProperties(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "hat_properties.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    if (!c.Object(*doc, "", {"hatSprites"})) return;
    const JsonPath listPath("hatSprites");
    const Json* list = c.Array((*doc)["hatSprites"sv], listPath);
    if (!list) return;
    // The position in hatSprites is the hat level, so a skipped name would move later pictures
    // down by one level. That does not reach a caller of Load, because Reference has recorded an
    // error for the skipped name.
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto* s = Reference(c, (*list)[i], listPath.Index(i), content.sprites, "sprites.json"))
            content.hatPropertiesSo.hatSprites.push_back(s);
    // Levels 0..10 need 11 pictures. A list of 10 gets the warning, as level 10 has no picture,
    // while 11 or more pass. It counts the entries in the file, not those that resolved, and being
    // a warning it does not fail the load.
    if (list->size() < kMaxHatLevel + 1)
        c.Warning("hatSprites", "holds " + std::to_string(list->size()) + " pictures; hat levels go up to " + std::to_string(kMaxHatLevel));
}

void ReadHatAnimations(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "hat_animations.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    // Every tuning value is required, so a forgotten one is an error instead of a silent default.
    // The unconditional lookups below rely on this check having passed.
    if (!c.Object(*doc, "", {"hatTransferJumpForce", "transferDurationPerHat", "transferDelayPerHat", "transferEase",
                             "scaleDownDurationForReqSlot", "scaleDownEaseForReqSlot", "hatImgScaleUpDurationForReqSlot",
                             "delayPerHatForReqSlot", "hatImgMovementDurationInterval", "hatImgMovementEaseForReqSlot",
                             "hatMergeWithScaleDuration", "hatMergeWithScaleDelayPerHat", "hatPlacementDuration",
                             "hatPlacementDelayPerHat", "hatPlacementEase"}))
        return;
    const Json& j = *doc;
    HatAnimationsSo& a = content.hatAnimationsSo;
    // The fields sit at the top level of the document, so the key also serves as the path in
    // messages. On a bad value `out` keeps the default it had.
    auto time = [&](const char* key, float& out) {
        if (auto v = c.NonNegativeFloat(j[key], key)) out = *v;
    };
    // Read with Float, not through `time`, so a negative force is accepted; the durations and
    // delays must be zero or more.
    if (auto v = c.Float(j["hatTransferJumpForce"sv], "hatTransferJumpForce")) a.hatTransferJumpForce = *v;
    time("transferDurationPerHat", a.transferDurationPerHat);
    time("transferDelayPerHat", a.transferDelayPerHat);
    a.transferEase = Ease(c, j["transferEase"sv], "transferEase");
    time("scaleDownDurationForReqSlot", a.scaleDownDurationForReqSlot);
    a.scaleDownEaseForReqSlot = Ease(c, j["scaleDownEaseForReqSlot"sv], "scaleDownEaseForReqSlot");
    time("hatImgScaleUpDurationForReqSlot", a.hatImgScaleUpDurationForReqSlot);
    time("delayPerHatForReqSlot", a.delayPerHatForReqSlot);
    if (auto v = c.Vec2(j["hatImgMovementDurationInterval"sv], "hatImgMovementDurationInterval")) {
        // Only the minimum is compared with zero, since x <= y then covers the maximum. So (0.2,
        // 0.5) and (0.3, 0.3) pass, while (0.5, 0.2) and (-0.1, 0.5) are errors and leave the
        // default interval.
        if (v->x < 0.0f || v->x > v->y)
            c.Error("hatImgMovementDurationInterval", JsonChecker::Show(j["hatImgMovementDurationInterval"sv]) +
                                                          " must hold 0 <= x (minimum) <= y (maximum)");
        else a.hatImgMovementDurationInterval = *v;
    }
    a.hatImgMovementEaseForReqSlot = Ease(c, j["hatImgMovementEaseForReqSlot"sv], "hatImgMovementEaseForReqSlot");
    time("hatMergeWithScaleDuration", a.hatMergeWithScaleDuration);
    time("hatMergeWithScaleDelayPerHat", a.hatMergeWithScaleDelayPerHat);
    time("hatPlacementDuration", a.hatPlacementDuration);
    time("hatPlacementDelayPerHat", a.hatPlacementDelayPerHat);
    a.hatPlacementEase = Ease(c, j["hatPlacementEase"sv], "hatPlacementEase");
}

void ReadUIEvent(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "ui_event.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    if (!c.Object(*doc, "", {"transitionColor"})) return;
    // With a bad color the default transitionColor stays in place.
    if (auto color = c.Color((*doc)["transitionColor"sv], "transitionColor")) content.uiEventSo.transitionColor = *color;
}

// All or nothing: a cell with one bad field is not returned in part. The fields are all read
// before that is decided, so each bad one gets its message.
std::optional<SingleGridData> ReadCell(JsonChecker& c, const Json& j, const JsonPath& path) {
    if (!c.Object(j, path, {"gridCoordinate", "gridId", "gridLocalPosition", "gridLocalEulerAngle"}, {"allNeighbours"}))
        return std::nullopt;
    SingleGridData cell;
    auto coordinate = c.Vec2i(j["gridCoordinate"sv], path.Field("gridCoordinate"));
    auto id = c.Int(j["gridId"sv], path.Field("gridId"));
    auto position = c.Vec3(j["gridLocalPosition"sv], path.Field("gridLocalPosition"));
    auto euler = c.Vec3(j["gridLocalEulerAngle"sv], path.Field("gridLocalEulerAngle"));
    bool ok = coordinate && id && position && euler;
    // A missing list means a cell with no neighbours and is fine; a list that is present but is
    // not an array spoils the cell.
    if (j.contains("allNeighbours")) {
        const JsonPath listPath = path.Field("allNeighbours");
        if (const Json* list = c.Array(j["allNeighbours"sv], listPath)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                auto n = c.Vec2i((*list)[i], listPath.Index(i));
                if (n) cell.allNeighbours.push_back(*n);
                // Kept apart from the read above, so a bad neighbour does not stop the later ones
                // from being checked.
                ok = ok && n;
            }
        } else {
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    cell.gridCoordinate = *coordinate;
    cell.gridId = *id;
    cell.gridLocalPosition = *position;
    cell.gridLocalEulerAngle = *euler;
    return cell;
}

// Neighbours are allowed to name missing cells (they are ignored at play); say so all the same.
void WarnAboutMissingNeighbours(JsonChecker& c, const Json& cells, const GridControllerData& layout) {
    // The index pairs are found in `layout` but used to look into `cells`, so the two must match
    // entry for entry. ReadLayout calls this only when no cell was dropped, and ReadCell gives up
    // a cell rather than drop one of its neighbours.
    const JsonPath cellsPath("gridControllerData.allGridDatas");
    for (const auto& [i, k] : LayoutValidation::NeighboursWithNoCell(layout)) {
        const JsonPath cellPath = cellsPath.Index(i);
        const JsonPath listPath = cellPath.Field("allNeighbours");
        c.Warning(listPath.Index(k), JsonChecker::Show(cells[i]["allNeighbours"sv][k]) + " names no cell of this layout; it is ignored at play");
    }
}

void ReadLayoutFile(ContentFolder& folder, const std::string& name, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "layouts/" + name + ".json";
    // Listed even when broken, so references to it are not reported as errors of their own.
    content.layouts[name] = std::make_unique<GridControllerDataSo>();
    // Taken as text, not as a document, so that the quick reader can try it first and the full
    // parse can work on the same bytes without a second read.
    const auto text = folder.ReadText(file, d);
    if (!text) return;
    // Plain layouts skip the document; any other goes the full way, which says what is wrong.
    auto layout = LayoutQuickReader::Read(*text);
    if (!layout) {
        const ContentDocument doc(ContentFiles::Parse(*text, file, d));
        if (!doc) return;
        // This way records each problem under `file`. When it returns null the entry made above
        // keeps its default data.
        layout = ContentLoader::ReadLayout(*doc, file, d);
    }
    // Both ways of reading meet here, so a layout from the quick reader passes the same board
    // checks. Data that is not admitted is never moved into the entry.
    if (layout && LayoutValidation::Admit(*layout, file, d)) content.layouts[name]->gridControllerData = std::move(*layout);
}

// Both numbers are read before either is tested, so two bad ones give two messages. The count
// starts at 1, which lets ReadHatGroups treat the number of entries as a lower bound for the
// number of hats.
std::optional<HatLevel> ReadHatLevel(JsonChecker& c, const Json& j, const JsonPath& path) {
    if (!c.Object(j, path, {"level", "count"})) return std::nullopt;
    auto level = c.Int(j["level"sv], path.Field("level"), 0, kMaxHatLevel);
    auto count = c.Int(j["count"sv], path.Field("count"), 1, 10);
    if (!level || !count) return std::nullopt;
    return HatLevel{*level, *count};
}

// False, after an error, when `list` holds more than `most` entries.
bool WithinLimit(JsonChecker& c, const Json& list, const JsonPath& path, std::size_t most, const char* what, const char* holder) {
    // The limit itself is allowed: 100 hat groups pass and 101 do not. Callers test this before
    // their loop, so an oversized list costs no per-entry work or messages.
    if (list.size() <= most) return true;
    c.Error(path, "holds " + std::to_string(list.size()) + " " + what + "; " + holder + " holds at most " + std::to_string(most));
    return false;
}

// The limit is applied twice to each group, first to its number of entries and then to the sum of
// their counts, because one entry can stand for up to 10 hats.
void ReadHatGroups(JsonChecker& c, const Json& list, const JsonPath& path, LevelDataSo& level) {
    if (!WithinLimit(c, list, path, ContentLoader::kMaxHatGroupsPerLevel, "hat groups", "a level")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonPath groupPath = path.Index(i);
        if (!c.Object(list[i], groupPath, {"hatLevels"})) continue;
        const JsonPath levelsPath = groupPath.Field("hatLevels");
        const Json* entries = c.Array(list[i]["hatLevels"sv], levelsPath);
        // Every entry is at least one hat, so a longer list is over the limit without reading it.
        if (!entries || !WithinLimit(c, *entries, levelsPath, ContentLoader::kMaxHatsPerGroup, "entries", "a hat group")) continue;
        if (entries->empty()) {
            c.Error(levelsPath, "[] holds no hats; every group the tray offers needs at least one");
            continue;
        }
        HatGroupProperties group;
        // Cannot overflow: at most 50 entries of at most 10 hats make 500.
        int hats = 0;
        for (std::size_t k = 0; k < entries->size(); ++k)
            if (auto h = ReadHatLevel(c, (*entries)[k], levelsPath.Index(k))) {
                group.hatLevels.push_back(*h);
                hats += h->count;
            }
        // Catches what the entry limit lets through: six entries of 10 hats are only 6 entries but
        // 60 hats, over the limit of 50. The cast avoids comparing a signed with an unsigned
        // number.
        if (hats > static_cast<int>(ContentLoader::kMaxHatsPerGroup))
            c.Error(levelsPath, "holds " + std::to_string(hats) + " hats; a hat group holds at most " +
                                    std::to_string(ContentLoader::kMaxHatsPerGroup));
        // The group is added even when some of its entries were bad or it is too large. The
        // recorded error is what keeps it from play, so callers must look at the diagnostics and
        // not at the list.
        level.hatGroupPropertiesList.push_back(std::move(group));
    }
}

// A goal is added only when both its numbers are in range; a bad one is left out and the rest are
// still checked.
void ReadRequirements(JsonChecker& c, const Json& list, const JsonPath& path, LevelDataSo& level) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonPath p = path.Index(i);
        if (!c.Object(list[i], p, {"hatLevel", "hatCount"})) continue;
        auto hatLevel = c.Int(list[i]["hatLevel"sv], p.Field("hatLevel"), 0, kMaxHatLevel);
        auto hatCount = c.Int(list[i]["hatCount"sv], p.Field("hatCount"), 1, 100);
        if (hatLevel && hatCount) level.levelRequirementsList.push_back({*hatLevel, *hatCount});
    }
}

void ReadProbabilities(JsonChecker& c, const Json& list, const JsonPath& path, LevelDataSo& level) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonPath p = path.Index(i);
        // The two bounds are worked out at play; authored values are accepted and have no effect.
        if (!c.Object(list[i], p, {"level", "probability"}, {"minProbability", "maxProbability"})) continue;
        auto hatLevel = c.Int(list[i]["level"sv], p.Field("level"), 0, kMaxHatLevel);
        // A weight of 0 is allowed. Each weight is checked by itself, with no demand on what the
        // weights of a level add up to.
        auto weight = c.Int(list[i]["probability"sv], p.Field("probability"), 0, 100);
        HatProbability entry;
        if (list[i].contains("minProbability"))
            if (auto v = c.Float(list[i]["minProbability"sv], p.Field("minProbability"))) entry.minProbability = *v;
        if (list[i].contains("maxProbability"))
            if (auto v = c.Float(list[i]["maxProbability"sv], p.Field("maxProbability"))) entry.maxProbability = *v;
        // Tested only after the optional bounds, so their type errors are reported even for an
        // entry that is going to be dropped.
        if (!hatLevel || !weight) continue;
        entry.level = *hatLevel;
        entry.probability = *weight;
        level.hatProbabilities.push_back(entry);
    }
}

// Needs the layouts loaded first, since both ways of reading are given `content` to find the
// level's layout in.
void ReadLevel(ContentFolder& folder, const std::string& name, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "levels/" + name + ".json";
    content.levels[name] = std::make_unique<LevelDataSo>();  // listed even when broken, as layouts are
    const auto text = folder.ReadText(file, d);
    if (!text) return;
    // Plain levels skip the document, as layouts do.
    if (auto level = LevelQuickReader::Read(*text, content)) {
        *content.levels[name] = std::move(*level);
        return;
    }
    const ContentDocument doc(ContentFiles::Parse(*text, file, d));
    if (!doc) return;
    // Fills the entry already listed, in place. Sections that fail are missing from it, and the
    // errors recorded for them make Load return null.
    ContentLoader::ReadLevelDocument(*doc, file, content, *content.levels[name], d);
}

// Runs after the level files, because the names in it are looked up in content.levels. Broken
// levels are listed there too, so they are not reported a second time as unknown names.
void ReadLevelList(ContentFolder& folder, GameContent& content, ContentDiagnostics& d) {
    const std::string file = "levels.json";
    const auto doc = ReadJson(folder, file, d);
    if (!doc) return;
    JsonChecker c(file, d);
    if (!c.Object(*doc, "", {"levelDatas", "isTesting"}, {"testLevelDataSo"})) return;
    const Json& j = *doc;
    const JsonPath listPath("levelDatas");
    if (const Json* list = c.Array(j["levelDatas"sv], listPath)) {
        if (list->empty()) c.Error(listPath, "[] is empty; the game needs at least one level");
        for (std::size_t i = 0; i < list->size(); ++i)
            if (auto* level = Reference(c, (*list)[i], listPath.Index(i), content.levels, "levels/"))
                content.levelDatas.push_back(level);
    }
    if (auto testing = c.Bool(j["isTesting"sv], "isTesting")) content.isTesting = *testing;
    // A null counts as no test level. A name that is given must exist even when isTesting is
    // false; leaving it out is an error only when isTesting is true, which is why that flag is
    // read first.
    if (j.contains("testLevelDataSo") && !j["testLevelDataSo"sv].is_null())
        content.testLevelDataSo = Reference(c, j["testLevelDataSo"sv], "testLevelDataSo", content.levels, "levels/");
    else if (content.isTesting)
        c.Error("testLevelDataSo", "missing, but isTesting is true");
}

}  // namespace

std::optional<GridControllerData> ContentLoader::ReadLayout(const Json& doc, const std::string& file, ContentDiagnostics& d) {
    JsonChecker c(file, d);
    if (!c.Object(doc, "", {"gridControllerData"})) return std::nullopt;
    const Json& data = doc["gridControllerData"sv];
    const JsonPath root("gridControllerData");
    if (!c.Object(data, root, {"allGridDatas", "gridControllerPosition", "gridControllerEulerAngle"})) return std::nullopt;
    GridControllerData layout;
    const JsonPath cellsPath = root.Field("allGridDatas");
    const Json* cells = c.Array(data["allGridDatas"sv], cellsPath);
    // Checked before the loop, so a layout of 10001 cells is refused without building any of them.
    if (cells && !WithinLimit(c, *cells, cellsPath, kMaxCellsPerLayout, "cells", "a layout")) return std::nullopt;
    // With no usable array the loop is skipped, but position and rotation are still read so that
    // their errors appear in the same run.
    bool ok = cells != nullptr;
    for (std::size_t i = 0; cells && i < cells->size(); ++i) {
        auto cell = ReadCell(c, (*cells)[i], cellsPath.Index(i));
        if (cell) layout.allGridDatas.push_back(std::move(*cell));
        ok = ok && cell;
    }
    auto position = c.Vec3(data["gridControllerPosition"sv], root.Field("gridControllerPosition"));
    auto rotation = c.Quat(data["gridControllerEulerAngle"sv], root.Field("gridControllerEulerAngle"));
    // The layout is given back whole or not at all. The neighbour warnings below depend on this,
    // as a dropped cell would shift the indexes they use.
    if (!ok || !position || !rotation) return std::nullopt;
    layout.gridControllerPosition = *position;
    layout.gridControllerEulerAngle = *rotation;
    WarnAboutMissingNeighbours(c, *cells, layout);
    return layout;
}

// The four sections are read independently, so a fault in one still lets the others be checked and
// filled. A layout that is not found leaves gridControllerDataSo null after an error. There is no
// return value: callers learn of failure from the diagnostics.
void ContentLoader::ReadLevelDocument(const Json& j, const std::string& file, const GameContent& content, LevelDataSo& level,
                                      ContentDiagnostics& d) {
    JsonChecker c(file, d);
    if (!c.Object(j, "", {"gridControllerDataSo", "hatGroupPropertiesList", "levelRequirementsList", "hatProbabilities"})) return;
    level.gridControllerDataSo = Reference(c, j["gridControllerDataSo"sv], "gridControllerDataSo", content.layouts, "layouts/");
    if (const Json* list = c.Array(j["hatGroupPropertiesList"sv], "hatGroupPropertiesList"))
        ReadHatGroups(c, *list, "hatGroupPropertiesList", level);
    if (const Json* list = c.Array(j["levelRequirementsList"sv], "levelRequirementsList"))
        ReadRequirements(c, *list, "levelRequirementsList", level);
    if (const Json* list = c.Array(j["hatProbabilities"sv], "hatProbabilities")) ReadProbabilities(c, *list, "hatProbabilities", level);
}

namespace {
// Tables first: later files refer to their entries by name.
void ReadShared(ContentFolder& folder, GameContent& content, ContentDiagnostics& diagnostics) {
    ReadMaterials(folder, content, diagnostics);
    ReadSprites(folder, content, diagnostics);
    // Looks in content.materials, as the next call looks in content.sprites. Moved above the two
    // reads that fill those tables, each of their names would be reported as naming nothing.
    ReadStickmanMaterials(folder, content, diagnostics);
    ReadHatProperties(folder, content, diagnostics);
    ReadHatAnimations(folder, content, diagnostics);
    ReadUIEvent(folder, content, diagnostics);
    // Layouts refer to none of the tables above, but levels refer to layouts, so they have to be
    // in place before Load reads its first level.
    for (const std::string& name : folder.JsonFilesIn("layouts")) ReadLayoutFile(folder, name, content, diagnostics);
}
}  // namespace

std::unique_ptr<GameContent> ContentLoader::LoadShared(const fs::path& path, ContentDiagnostics& diagnostics) {
    auto content = std::make_unique<GameContent>();
    ContentFolder folder(path);
    ReadShared(folder, *content, diagnostics);
    // This judges the whole diagnostics object, so errors it already held when passed in also give
    // null. Start each load with a fresh one.
    if (!diagnostics.ok()) return nullptr;
    return content;
}

// The order is tables, layouts, levels, level list, each looking up names in what came before.
// Errors do not stop the sequence; only the end tests them, so an author sees the problems of the
// whole folder in one run.
std::unique_ptr<GameContent> ContentLoader::Load(const fs::path& path, ContentDiagnostics& diagnostics) {
    auto content = std::make_unique<GameContent>();
    ContentFolder folder(path);
    ReadShared(folder, *content, diagnostics);
    for (const std::string& name : folder.JsonFilesIn("levels")) ReadLevel(folder, name, *content, diagnostics);
    ReadLevelList(folder, *content, diagnostics);
    if (!diagnostics.ok()) return nullptr;
    return content;
}

}  // namespace game

namespace game {

namespace {

// A layout that the content does not know is looked for beside the level: NAME.json, then
// layouts/NAME.json, inside the level's own folder.
void ReadLayoutBesideLevel(const fs::path& folder, const std::string& layout, const std::string& levelFile, GameContent& content,
                           ContentDiagnostics& diagnostics) {
    // The name comes out of the level file and is about to be joined to a folder path, so it is
    // judged first. A refused name leads to no file access.
    const std::string problem = ContentFiles::PlainNameProblem(layout);
    if (!problem.empty()) {
        diagnostics.errors.push_back(levelFile + ": gridControllerDataSo: " + JsonChecker::Show(layout) + " is not a layout name: it " +
                                     problem);
        return;
    }
    ContentFolder levelFolder(folder);
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as present and gets its
    // problem worded by the read, instead of being passed over for layouts/. With the error code
    // given, a failed lookup counts as not present and does not throw.
    if (fs::exists(fs::symlink_status(folder / (layout + ".json"), ec))) {
        // Listed before it is read, as ReadLayoutFile does, so a broken file is reported for its
        // own faults and not also as an unknown layout.
        content.layouts[layout] = std::make_unique<GridControllerDataSo>();
        if (auto layoutDoc = ReadJson(levelFolder, layout + ".json", diagnostics))
            if (auto data = ContentLoader::ReadLayout(*layoutDoc, (folder / (layout + ".json")).string(), diagnostics))
                if (LayoutValidation::Admit(*data, (folder / (layout + ".json")).string(), diagnostics))
                    content.layouts[layout]->gridControllerData = std::move(*data);
    } else if (fs::exists(fs::symlink_status(folder / "layouts" / (layout + ".json"), ec))) {
        // When neither file exists nothing is recorded here; ReadLevelDocument then finds no such
        // layout and reports the name.
        ReadLayoutFile(levelFolder, layout, content, diagnostics);
    }
}

}  // namespace

// The level is built outside the content and handed over only after the last check, so a failed
// call leaves testLevelDataSo, isTesting and the levels as they were. A layout found beside the
// file may already have been added to content.layouts by then.
bool ContentLoader::LoadTestLevel(const fs::path& file, GameContent& content, ContentDiagnostics& diagnostics) {
    const auto doc = ContentFiles::ReadJson(file, diagnostics);
    if (!doc) return false;
    // A bare file name has an empty parent path, so "level.json" is looked up in the current
    // folder, ".".
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Only a peek to get the layout in place. A document of another shape passes by without a
    // message here and gets its errors from ReadLevelDocument below.
    if (doc->is_object() && doc->contains("gridControllerDataSo") && (*doc)["gridControllerDataSo"sv].is_string()) {
        const std::string layout = (*doc)["gridControllerDataSo"sv].get<std::string>();
        // A layout already in the content wins over a file of the same name beside the level.
        if (!content.FindLayout(layout)) ReadLayoutBesideLevel(folder, layout, file.string(), content, diagnostics);
        if (!diagnostics.ok()) return false;
    }
    auto level = std::make_unique<LevelDataSo>();
    ReadLevelDocument(*doc, file.string(), content, *level, diagnostics);
    if (!diagnostics.ok()) return false;
    const std::string name = "test:" + file.string();
    // Taken before the move below, which empties `level` but leaves the object at the same
    // address.
    content.testLevelDataSo = level.get();
    content.isTesting = true;
    // The prefix keeps it apart from the folder's levels: levels/3.json is listed as "3", the same
    // file as a test level as "test:levels/3.json". Loading one file again under the same path
    // destroys the earlier LevelDataSo, so no other pointer to it may be kept across the call.
    content.levels[name] = std::move(level);
    return true;
}

}  // namespace game
