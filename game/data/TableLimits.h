#pragma once
// What the game can use of each number its tables give. The tables are data supplied with the
// game, but a damaged file must not make a rule loop two billion times or overflow an int.
#include <string>

namespace ruvo {
class ConfigFile;
}

namespace TableLimits {

/// Checks every cell of the columns the game reads as numbers in the table loaded from `path`
/// ("Text/FireSpeed.txt" ...). A cell that is not a number of its column's kind, or lies outside
/// what the game can use, is logged (file, row, column, text) and replaced in the table: a number
/// beyond the bounds by the nearest bound, any other text by the bounded 0. Empty cells stay.
void enforce(const std::string& path, ruvo::ConfigFile& table);

} // namespace TableLimits
