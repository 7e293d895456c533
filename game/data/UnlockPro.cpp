/*
 * Converts unlock states, and other comma-separated number records, between fields and text.
 * Reading goes through parseIntList, which cuts the text at its commas and hands each piece to
 * parseInt. One bad piece rejects the whole list, so setUnlockPro assigns its fields only after
 * everything has parsed.
 */
#include "game/data/UnlockPro.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

UnlockPro::UnlockPro(int progress, int target) : m_nProgress(progress), m_nTarget(target) {}

std::string UnlockPro::toString() const
{
    return std::to_string(m_nProgress) + "," + std::to_string(m_nTarget) + ","
        + std::to_string(m_nPrevThreshold) + "," + std::to_string(m_nThreshold);
}

void UnlockPro::setUnlockPro(const std::string& text)
{
    const std::optional<std::vector<int>> numbers = parseIntList(text);
    if (!numbers || numbers->size() < 2) {
        return;
    }
    m_nProgress = (*numbers)[0];
    m_nTarget = (*numbers)[1];
    if (numbers->size() >= 4) {
        m_nPrevThreshold = (*numbers)[2];
        m_nThreshold = (*numbers)[3];
    }
}

namespace {

std::optional<int> parseInt(const std::string& piece)
{
    const std::size_t digitsFrom = !piece.empty() && (piece[0] == '-' || piece[0] == '+') ? 1 : 0;
    if (piece.size() == digitsFrom) {
        return std::nullopt;
    }
    for (std::size_t i = digitsFrom; i < piece.size(); ++i) {
        if (piece[i] < '0' || piece[i] > '9') {
            return std::nullopt;
        }
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(piece.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

std::optional<std::vector<int>> parseIntList(const std::string& text)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    // With <=, a trailing comma still yields an empty last piece: "3," reaches start 2 at size 2
    // and is rejected.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::optional<int> value = parseInt(text.substr(start, end - start));
        if (!value) {
            return std::nullopt;
        }
        numbers.push_back(*value);
        start = end + 1;
    }
    return numbers;
}
