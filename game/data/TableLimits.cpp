/*
 * Brings the number columns of a freshly loaded table into the ranges listed here, so that later
 * reads need no range checks of their own for those columns. enforce finds the table by its path,
 * reads each listed cell as text, has strictNumber judge it, and writes a replacement back into
 * the row when the cell is unreadable or out of range. Each replacement is reported on the
 * console.
 */
#include "game/data/TableLimits.h"

#include "engine/host/Console.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Decides both how a cell is parsed and how its replacement is written. An Int cell takes decimal
// digits with an optional sign only, so "2.5" or "1e3" there counts as not a number.
enum class Kind { Int, Float };

/// A column the game reads as a number, and the range it can use. The bounds are far wider than
/// any shipped value; they stop what would loop, allocate or overflow (a fire speed is a count of
/// bullets per second, a price is added to a 64-bit balance, a chance lies in 0 .. 1).
struct Column
{
    const char* name;
    Kind kind;
    double lowest;
    double highest;
};

/// A table file and its number columns.
struct Table
{
    const char* file;
    std::vector<Column> columns;
};

constexpr double kPrice = 1.0e9;
constexpr double kSeconds = 3600.0;

// The file names must equal the paths given to enforce, character for character; a table or column
// that is not listed keeps its cells as they are. The lowest bound also serves unreadable cells
// when it lies above 0, as with Interval, where 0.05 keeps the time between balls from falling to
// nothing.
const Table kTables[] = {
    {"Text/FireSpeed.txt",
     {
         {"firespeed", Kind::Int, 0, 1000},
         {"coins", Kind::Int, 0, kPrice},
     }},
    {"Text/FirePower.txt",
     {
         {"firepower", Kind::Int, 0, 1.0e7},
         {"coins", Kind::Int, 0, kPrice},
     }},
    {"Text/CoinsUpgrade.txt",
     {
         {"bonus", Kind::Float, 0, 1000},
         {"coins", Kind::Int, 0, kPrice},
     }},
    {"Text/OfflineCoins.txt",
     {
         {"bonus", Kind::Float, 0, 1.0e6},
         {"coins", Kind::Int, 0, kPrice},
     }},
    {"Text/LeveStage.txt",
     {
         {"type", Kind::Int, -1000, 1000},
         {"Number", Kind::Int, 0, 100},
         {"balls", Kind::Int, 0, 100000},
         {"DPS", Kind::Int, 0, 10000},
         {"Interval", Kind::Float, 0.05, kSeconds},
         {"bounce_ball", Kind::Float, 0, 1},
         {"Special", Kind::Float, 0, 1},
         {"Prop_PR", Kind::Float, 0, 1},
         {"little_ball", Kind::Int, 0, 1000},
         {"normal_ball", Kind::Int, 0, 1000},
         {"big_ball", Kind::Int, 0, 1000},
         {"Schedule", Kind::Int, 0, 1.0e6},
     }},
    {"Text/StageList.txt",
     {
         {"type", Kind::Int, -1000, 1000},
         {"parm1", Kind::Int, 0, 100000},
         {"parm2", Kind::Float, 0, 10000},
         {"degree", Kind::Int, 0, 10000},
         {"hardrate", Kind::Float, 0, 1},
         {"stage_id", Kind::Int, 0, 1.0e6},
     }},
    {"Text/BonusBalls.txt",
     {
         {"times", Kind::Float, 0, 100},
         {"low_rate", Kind::Float, 0, 1000},
         {"high_rate", Kind::Float, 0, 1000},
         {"reward", Kind::Float, 0, 1000},
         {"param1", Kind::Float, 0, 1000},
         {"time", Kind::Float, 0, kSeconds},
     }},
    {"Text/BossConfig.txt",
     {
         {"cd", Kind::Float, 0, kSeconds},
         {"param1", Kind::Float, -10000, 10000},
         {"param2", Kind::Float, -10000, 10000},
     }},
    {"Text/BossSkill.txt",
     {
         {"time", Kind::Int, 0, 3600},
         {"param1", Kind::Float, 0.05, kSeconds},
         {"param2", Kind::Int, 0, 101},
         {"low_rate", Kind::Float, 0, 1000},
         {"high_rate", Kind::Float, 0, 1000},
     }},
    {"Text/CarList.txt",
     {
         {"car_id", Kind::Int, 0, 10000},
         {"star_level", Kind::Int, 0, 5},
         {"shape_level", Kind::Int, 0, 100},
         {"gold_level", Kind::Float, 0, 100},
         {"parm1", Kind::Int, 0, kPrice},
     }},
    {"Text/SceneList.txt",
     {
         {"scene_id", Kind::Int, 0, 10000},
     }},
    {"Text/EndlessProp.txt",
     {
         {"Prop_ID", Kind::Int, 0, 1000},
         {"independent_PR1", Kind::Float, 0, 100},
         {"parm1", Kind::Float, 0, kSeconds},
         {"parm2", Kind::Float, 0, 1000},
     }},
};

/// The whole text as a number of the column's kind: no spaces, nothing after it, finite.
std::optional<double> strictNumber(const std::string& text, Kind kind)
{
    // strtoll and strtod skip leading white space, so it has to be refused before they run.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    // The conversions set errno on a range error but do not clear it, so an old value would be
    // mistaken for a failure of this one.
    errno = 0;
    const double value = kind == Kind::Int ? static_cast<double>(std::strtoll(text.c_str(), &end, 10))
                                           : std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "12abc". The finite test is
    // needed because strtod accepts "inf" and "nan" as numbers.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string numberText(double value, Kind kind)
{
    // Going through long long gives "1000"; to_string on the double would give "1000.000000",
    // which strictNumber refuses for an Int.
    if (kind == Kind::Int) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace

namespace TableLimits {

void enforce(const std::string& path, ruvo::ConfigFile& table)
{
    const auto* limits = std::find_if(std::begin(kTables), std::end(kTables),
                                      [&path](const Table& known) { return path == known.file; });
    if (limits == std::end(kTables)) {
        return;
    }
    for (const Column& column : limits->columns) {
        for (const auto& [key, row] : table.getAllTables()) {
            const std::string text = row->getString(column.name, "");
            // An absent or empty cell is left alone, so whoever reads it still gets the fallback
            // of that read.
            if (text.empty()) {
                continue;
            }
            const std::optional<double> number = strictNumber(text, column.kind);
            // An unreadable cell starts from 0 and is then clamped like any other. A firespeed of
            // "5000" becomes 1000 and "abc" becomes 0, while an Interval of "abc" becomes 0.05.
            const double safe = std::clamp(number.value_or(0.0), column.lowest, column.highest);
            // A number already in range keeps its original text, so its digits are not rewritten.
            if (number && *number == safe) {
                continue;
            }
            const std::string replacement = numberText(safe, column.kind);
            engine::writeConsoleLine(path + " row " + key + " column " + column.name + ": \"" + text + "\" is " +
                                     (number ? "outside what the game can use" : "not a number") + "; read as " +
                                     replacement);
            // The row itself is changed in memory, so every later read of this cell sees the
            // replacement.
            row->setString(column.name, replacement);
        }
    }
}

} // namespace TableLimits
