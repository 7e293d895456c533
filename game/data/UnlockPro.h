#pragma once

#include <optional>
#include <string>
#include <vector>

/// The unlock state of one vehicle or map: progress -1 means owned (vehicle) or unlocked (map);
/// otherwise the progress counts toward the target (for maps, the general stage reached).
/// Its saved form is "%d,%d,%d,%d" of the four fields in order.
class UnlockPro {
public:
    UnlockPro() = default;
    UnlockPro(int progress, int target);

    std::string toString() const;
    /// Applies a saved text: two numbers set progress and target, four also the thresholds.
    /// A text with fewer than two numbers, or with a piece that is not a whole number, changes
    /// nothing (a damaged entry must not turn an owned vehicle into a locked one).
    void setUnlockPro(const std::string& text);

    int m_nProgress = 0;
    int m_nTarget = 100;
    int m_nPrevThreshold = 0;
    int m_nThreshold = 0;
};

/// The whole numbers of a comma-separated text such as "3,-1,100", or nothing when any piece is
/// empty, not a decimal number or outside the int range. Saved records are read with it.
std::optional<std::vector<int>> parseIntList(const std::string& text);
