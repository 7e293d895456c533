#include "game/data/TableLimits.h"

#include "engine/host/Console.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

enum class Kind { Int, Float };

/// A column the game reads as a number, and the range it can use. The bounds are far wider than
/// any shipped value; they stop what would loop, allocate or overflow (a fire speed is a count of
/// bullets per second, a price is added to a 64-bit balance, a chance lies in 0 .. 1).
struct Column
{
    const char* file;
    const char* name;
    Kind kind;
    double lowest;
    double highest;
};

constexpr double kPrice = 1.0e9;
constexpr double kSeconds = 3600.0;

const Column kColumns[] = {
    {"Text/FireSpeed.txt", "firespeed", Kind::Int, 0, 1000},
    {"Text/FireSpeed.txt", "coins", Kind::Int, 0, kPrice},
    {"Text/FirePower.txt", "firepower", Kind::Int, 0, 1.0e7},
    {"Text/FirePower.txt", "coins", Kind::Int, 0, kPrice},
    {"Text/CoinsUpgrade.txt", "bonus", Kind::Float, 0, 1000},
    {"Text/CoinsUpgrade.txt", "coins", Kind::Int, 0, kPrice},
    {"Text/OfflineCoins.txt", "bonus", Kind::Float, 0, 1.0e6},
    {"Text/OfflineCoins.txt", "coins", Kind::Int, 0, kPrice},
    {"Text/LeveStage.txt", "type", Kind::Int, -1000, 1000},
    {"Text/LeveStage.txt", "Number", Kind::Int, 0, 100},
    {"Text/LeveStage.txt", "balls", Kind::Int, 0, 100000},
    {"Text/LeveStage.txt", "DPS", Kind::Int, 0, 10000},
    {"Text/LeveStage.txt", "Interval", Kind::Float, 0.05, kSeconds},
    {"Text/LeveStage.txt", "bounce_ball", Kind::Float, 0, 1},
    {"Text/LeveStage.txt", "Special", Kind::Float, 0, 1},
    {"Text/LeveStage.txt", "Prop_PR", Kind::Float, 0, 1},
    {"Text/LeveStage.txt", "little_ball", Kind::Int, 0, 1000},
    {"Text/LeveStage.txt", "normal_ball", Kind::Int, 0, 1000},
    {"Text/LeveStage.txt", "big_ball", Kind::Int, 0, 1000},
    {"Text/LeveStage.txt", "Schedule", Kind::Int, 0, 1.0e6},
    {"Text/StageList.txt", "type", Kind::Int, -1000, 1000},
    {"Text/StageList.txt", "parm1", Kind::Int, 0, 100000},
    {"Text/StageList.txt", "parm2", Kind::Float, 0, 10000},
    {"Text/StageList.txt", "degree", Kind::Int, 0, 10000},
    {"Text/StageList.txt", "hardrate", Kind::Float, 0, 1},
    {"Text/StageList.txt", "stage_id", Kind::Int, 0, 1.0e6},
    {"Text/BonusBalls.txt", "times", Kind::Float, 0, 100},
    {"Text/BonusBalls.txt", "low_rate", Kind::Float, 0, 1000},
    {"Text/BonusBalls.txt", "high_rate", Kind::Float, 0, 1000},
    {"Text/BonusBalls.txt", "reward", Kind::Float, 0, 1000},
    {"Text/BonusBalls.txt", "param1", Kind::Float, 0, 1000},
    {"Text/BonusBalls.txt", "time", Kind::Float, 0, kSeconds},
    {"Text/BossConfig.txt", "cd", Kind::Float, 0, kSeconds},
    {"Text/BossConfig.txt", "param1", Kind::Float, -10000, 10000},
    {"Text/BossConfig.txt", "param2", Kind::Float, -10000, 10000},
    {"Text/BossSkill.txt", "time", Kind::Int, 0, 3600},
    {"Text/BossSkill.txt", "param1", Kind::Float, 0.05, kSeconds},
    {"Text/BossSkill.txt", "param2", Kind::Int, 0, 101},
    {"Text/BossSkill.txt", "low_rate", Kind::Float, 0, 1000},
    {"Text/BossSkill.txt", "high_rate", Kind::Float, 0, 1000},
    {"Text/CarList.txt", "car_id", Kind::Int, 0, 10000},
    {"Text/CarList.txt", "star_level", Kind::Int, 0, 5},
    {"Text/CarList.txt", "shape_level", Kind::Int, 0, 100},
    {"Text/CarList.txt", "gold_level", Kind::Float, 0, 100},
    {"Text/CarList.txt", "parm1", Kind::Int, 0, kPrice},
    {"Text/SceneList.txt", "scene_id", Kind::Int, 0, 10000},
    {"Text/EndlessProp.txt", "Prop_ID", Kind::Int, 0, 1000},
    {"Text/EndlessProp.txt", "independent_PR1", Kind::Float, 0, 100},
    {"Text/EndlessProp.txt", "parm1", Kind::Float, 0, kSeconds},
    {"Text/EndlessProp.txt", "parm2", Kind::Float, 0, 1000},
};

/// The whole text as a number of the column's kind: no spaces, nothing after it, finite.
std::optional<double> strictNumber(const std::string& text, Kind kind)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = kind == Kind::Int ? static_cast<double>(std::strtoll(text.c_str(), &end, 10))
                                           : std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string numberText(double value, Kind kind)
{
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
    for (const Column& column : kColumns) {
        if (path != column.file) {
            continue;
        }
        for (const auto& [key, row] : table.getAllTables()) {
            const std::string text = row->getString(column.name, "");
            if (text.empty()) {
                continue;
            }
            const std::optional<double> number = strictNumber(text, column.kind);
            const double safe = std::clamp(number.value_or(0.0), column.lowest, column.highest);
            if (number && *number == safe) {
                continue;
            }
            const std::string replacement = numberText(safe, column.kind);
            engine::writeConsoleLine(path + " row " + key + " column " + column.name + ": \"" + text + "\" is " +
                                     (number ? "outside what the game can use" : "not a number") + "; read as " +
                                     replacement);
            row->setString(column.name, replacement);
        }
    }
}

} // namespace TableLimits
