// LevelQuickReader.cpp -- the level's fields pulled from the text one by one, under the limits
// the loader holds levels to.
#include "game/content/LevelQuickReader.hpp"

#include <string>

#include "game/content/ContentLoader.hpp"
#include "game/content/QuickFields.hpp"

namespace game {

namespace {

constexpr int kMaxHatLevel = ContentLoader::kMaxHatLevel;

// Good for one pass over one text, since the cursor only moves forward. It keeps a reference to
// the content, which must outlive it.
class Reader {
public:
    Reader(std::string_view text, const GameContent& content) : _fields(text), _content(content) {}

    // Keys may come in any order; each flag records that its key was met. The four fields are
    // required at the end, while `schema` is only there to refuse a second "$schema".
    bool Level(LevelDataSo& out) {
        bool schema = false, layout = false, groups = false, goals = false, weights = false;
        // The case numbers below are places in this key list, so the two must change together.
        const bool read = _fields.Members(
            {"$schema", "gridControllerDataSo", "hatGroupPropertiesList", "levelRequirementsList", "hatProbabilities"},
            [&](int field) {
                switch (field) {
                    // Once runs before the value is read, so a repeated key stops the read before
                    // it can append to or overwrite the first value.
                    case 0: return Once(schema) && _fields.String(_text);
                    case 1: return Once(layout) && Layout(out.gridControllerDataSo);
                    case 2: return Once(groups) && Groups(out.hatGroupPropertiesList);
                    case 3: return Once(goals) && Goals(out.levelRequirementsList);
                    default: return Once(weights) && Weights(out.hatProbabilities);
                }
            });
        // AtEnd refuses a text that goes on after the closing brace.
        return read && layout && groups && goals && weights && _fields.AtEnd();
    }

private:
    static bool Once(bool& seen) { return QuickFields::Once(seen); }

    // The level gets a pointer to the content's layout, not a layout of its own. An unknown name
    // gives null and ends the quick read.
    bool Layout(const GridControllerDataSo*& out) {
        if (!_fields.String(_text)) return false;
        out = _content.FindLayout(_text);
        return out != nullptr;
    }

    // An empty list of groups passes, but an empty group object does not: Members accepts "{}",
    // and the `levels` flag then refuses it.
    bool Groups(std::vector<HatGroupProperties>& out) {
        return _fields.List(out, ContentLoader::kMaxHatGroupsPerLevel, [&](HatGroupProperties& group) {
            bool levels = false;
            return _fields.Members({"hatLevels"}, [&](int) { return Once(levels) && HatLevels(group.hatLevels); }) && levels;
        });
    }

    // At least one entry, and no more hats in all than a group holds.
    bool HatLevels(std::vector<HatLevel>& out) {
        int hats = 0;
        // Each entry holds at least one hat, so capping the entries at the hat limit turns away no
        // valid group. The cap does not replace the sum: two entries with counts 6 and 7 are 2
        // entries but 13 hats.
        const bool read = _fields.List(out, ContentLoader::kMaxHatsPerGroup, [&](HatLevel& entry) {
            bool level = false, count = false;
            const bool whole = _fields.Members({"level", "count"}, [&](int field) {
                if (field == 0) return Once(level) && _fields.Int(entry.level, 0, kMaxHatLevel);
                return Once(count) && _fields.Int(entry.count, 1, 10);
            });
            // Added even when the entry failed, which is harmless: Int stores only values in
            // range, so the count is then still its default 0 or a valid 1 to 10, and `read` is
            // false anyway.
            hats += entry.count;
            return whole && level && count;
        });
        return read && !out.empty() && hats <= static_cast<int>(ContentLoader::kMaxHatsPerGroup);
    }

    // max_size() as the limit means no limit in practice; an empty list passes. Both keys are
    // required in each goal.
    bool Goals(std::vector<LevelRequirement>& out) {
        return _fields.List(out, out.max_size(), [&](LevelRequirement& goal) {
            bool level = false, count = false;
            return _fields.Members({"hatLevel", "hatCount"},
                                   [&](int field) {
                                       if (field == 0) return Once(level) && _fields.Int(goal.hatLevel, 0, kMaxHatLevel);
                                       return Once(count) && _fields.Int(goal.hatCount, 1, 100);
                                   }) &&
                   level && count;
        });
    }

    // The two bounds are optional and keep the defaults of HatProbability when left out. They are
    // read as floats with no range of their own, and their order is not compared here.
    bool Weights(std::vector<HatProbability>& out) {
        return _fields.List(out, out.max_size(), [&](HatProbability& weight) {
            bool level = false, probability = false, min = false, max = false;
            return _fields.Members({"level", "probability", "minProbability", "maxProbability"},
                                   [&](int field) {
                                       switch (field) {
                                           case 0: return Once(level) && _fields.Int(weight.level, 0, kMaxHatLevel);
                                           case 1: return Once(probability) && _fields.Int(weight.probability, 0, 100);
                                           case 2: return Once(min) && _fields.Float(weight.minProbability);
                                           default: return Once(max) && _fields.Float(weight.maxProbability);
                                       }
                                   }) &&
                   level && probability;
        });
    }

    QuickFields _fields;
    const GameContent& _content;
    // Scratch shared by "$schema" and the layout name; String clears it first, and the name is
    // looked up before anything else is read.
    std::string _text;
};

}  // namespace

// The level is filled in place as the text is read, so a failed read leaves it half built; it is
// local and dropped, and the caller sees only a whole level or nothing.
std::optional<LevelDataSo> LevelQuickReader::Read(std::string_view text, const GameContent& content) {
    LevelDataSo level;
    if (!Reader(text, content).Level(level)) return std::nullopt;
    return level;
}

}  // namespace game
