/*
 * Converts between texts and numbers, splits and edits byte strings, and translates between wide
 * text and UTF-8. The `toString` and `toScienceString` families build their text with `format`.
 * List parsing runs `split` first, then passes each piece to a single-value converter through
 * `convertEach`. Unreadable numbers give 0 and malformed wide or UTF-8 text gives U+FFFD, so
 * callers get no error signal.
 */
#include "framework/tools/StringTools.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace ruvo {

namespace {

// Keeps the order and the count: a piece that holds no number still yields an element, 0 or false,
// so indexes match the pieces.
template <class Number, class Convert>
std::vector<Number> convertEach(const std::vector<std::string>& pieces, Convert convert)
{
    std::vector<Number> numbers;
    numbers.reserve(pieces.size());
    for (const std::string& piece : pieces) {
        numbers.push_back(convert(piece));
    }
    return numbers;
}

// One band of the short number texts: the largest magnitude it covers and its suffix.
struct ScienceBand
{
    unsigned long long upTo;
    const char* suffix;
};

// Tried from the first entry on, so the limits must ascend. The last limit is the type's maximum,
// which is what ends the open loops in `toScienceString`. The factor tables there use the same
// index and need one entry per band.
constexpr ScienceBand kBands[] = {{999999ULL, "K"}, {999999999ULL, "M"}, {ULLONG_MAX, "KM"}};

} // namespace

// [SECTION] Conversions

std::string StringTools::toString(const int& value)
{
    return format("%d", value);
}

std::string StringTools::toString(const long& value)
{
    return format("%ld", value);
}

std::string StringTools::toString(const unsigned int& value)
{
    return format("%u", value);
}

std::string StringTools::toString(const unsigned long& value)
{
    return format("%lu", value);
}

std::string StringTools::toString(const float& value)
{
    return format("%f", static_cast<double>(value));
}

int StringTools::toInt(const std::string& text)
{
    // The clamp comes before the narrowing cast: with a 64-bit long, '3000000000' is read whole
    // and becomes 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<long>(toLong(text), INT_MIN, INT_MAX));
}

long StringTools::toLong(const std::string& text)
{
    // strtol saturates where atol's result would be undefined.
    return std::strtol(text.c_str(), nullptr, 10);
}

float StringTools::toFloat(const std::string& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    // NaN has to be caught first, since it compares false with both limits and would pass through
    // the clamp.
    if (std::isnan(value)) {
        return 0.0f;
    }
    // Infinity and values such as '1e50' land on the nearest float limit before the cast, because
    // converting an out-of-range double to float is undefined.
    return static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX));
}

int StringTools::getStringCount(const std::string& text)
{
    return static_cast<int>(text.size());
}

std::string StringTools::toLowerString(const std::string& text)
{
    std::string lowered = text;
    for (char& c : lowered) {
        // The plain range test leaves bytes of 0x80 and above alone, so multi-byte UTF-8
        // characters survive whatever the locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

std::string StringTools::toLuUpperString(const std::string& text)
{
    std::string raised = text;
    for (char& c : raised) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return raised;
}

std::string StringTools::format(const char* fmt, ...)
{
    char buffer[10240];
    va_list arguments;
    va_start(arguments, fmt);
    const int length = std::vsnprintf(buffer, sizeof buffer, fmt, arguments);
    va_end(arguments);
    if (length < 0) {
        return {};
    }
    // vsnprintf returns the length the full text would have had, so it is capped at what the
    // buffer holds without the terminator: 12,000 becomes 10,239.
    return std::string(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
}

// [SECTION] Splitting

std::vector<std::string> StringTools::split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    // An empty separator would match at `start` forever without advancing, so the text is returned
    // as one piece.
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.push_back(text);
        }
        return pieces;
    }
    std::size_t start = 0;
    // For 'a,,b' the matches at 1 and 2 give 'a' and '', and `start` ends at 3, leaving 'b' for
    // the tail.
    for (std::size_t match = text.find(separator); match != std::string::npos;
         match = text.find(separator, start)) {
        pieces.push_back(text.substr(start, match - start));
        start = match + separator.size();
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

std::vector<int> StringTools::toIntVector(const std::vector<std::string>& pieces)
{
    return convertEach<int>(pieces, toInt);
}

std::vector<long> StringTools::toLongVector(const std::vector<std::string>& pieces)
{
    return convertEach<long>(pieces, toLong);
}

std::vector<float> StringTools::toFloatVector(const std::vector<std::string>& pieces)
{
    return convertEach<float>(pieces, toFloat);
}

std::vector<bool> StringTools::toBoolVector(const std::vector<std::string>& pieces)
{
    // Goes through the number parser, so '2' and '-1' are true while 'true' and 'yes' are false.
    return convertEach<bool>(pieces, [](const std::string& piece) { return toInt(piece) != 0; });
}

std::vector<int> StringTools::splitToIntVector(const std::string& text, const std::string& separator)
{
    return toIntVector(split(text, separator));
}

std::vector<long> StringTools::splitToLongVector(const std::string& text, const std::string& separator)
{
    return toLongVector(split(text, separator));
}

std::vector<float> StringTools::splitToFloatVector(const std::string& text, const std::string& separator)
{
    return toFloatVector(split(text, separator));
}

std::vector<bool> StringTools::splitToBoolVector(const std::string& text, const std::string& separator)
{
    return toBoolVector(split(text, separator));
}

// [SECTION] Editing and comparing

std::string StringTools::replace(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result = text;
    if (from.empty()) {
        return result;
    }
    // Resuming behind the inserted text keeps 'a' to 'aa' from looping. A new match that begins
    // before a removal's seam is not taken: removing 'ab' from 'aabb' leaves 'ab'.
    for (std::size_t pos = result.find(from); pos != std::string::npos; pos = result.find(from, pos + to.size())) {
        result.replace(pos, from.size(), to);
    }
    return result;
}

int StringTools::compare(const std::string& a, const std::string& b, const bool& ignoreCase)
{
    if (!ignoreCase) {
        return a.compare(b);
    }
    const std::string left = toLowerString(a);
    const std::string right = toLowerString(b);
    for (std::size_t i = 0;; ++i) {
        const bool leftEnded = i == left.size();
        const bool rightEnded = i == right.size();
        if (leftEnded || rightEnded) {
            return leftEnded == rightEnded ? 0 : (leftEnded ? -1 : 1);
        }
        // Signed bytes put 0x80 and above below ASCII, the reverse of the case-sensitive order:
        // 0xC3 becomes -61 and sorts before 'z'.
        const auto l = static_cast<signed char>(left[i]);
        const auto r = static_cast<signed char>(right[i]);
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
}

bool StringTools::isEqual(const std::string& a, const std::string& b, const bool& ignoreCase)
{
    return compare(a, b, ignoreCase) == 0;
}

std::string StringTools::removeString(const std::string& text, const std::string& piece)
{
    return replace(text, piece, "");
}

// [SECTION] Short number texts

std::string StringTools::toScienceString(const int& value)
{
    // Widened before taking the absolute value, because the magnitude of INT_MIN, 2147483648, does
    // not fit an int.
    const long long signedValue = value;
    const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(signedValue));
    if (magnitude <= 999) {
        return toString(value);
    }
    // The bands scale to tenths of their unit, truncate, then print one decimal.
    constexpr float kTenthsFactors[] = {0.01f, 0.001f, 0.000001f};
    const float sign = value < 0 ? -1.0f : 1.0f;
    for (std::size_t band = 0;; ++band) {
        if (magnitude <= kBands[band].upTo) {
            // 1,999 × 0.01 is 19.99, cut to 19 and printed as 1.9K. In the last band 2,147,483,647
            // gives 2147 tenths, printed as 214.7KM. The sign is applied after the cut, so
            // negative values also shorten toward zero.
            const float tenths = std::trunc(static_cast<float>(magnitude) * kTenthsFactors[band]);
            return format("%.1f%s", static_cast<double>(tenths * 0.1f * sign), kBands[band].suffix);
        }
    }
}

std::string StringTools::toScienceString(const long& value)
{
    // Negating in unsigned arithmetic gives the right magnitude even for LONG_MIN, which has no
    // positive long.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (magnitude <= 999) {
        return toString(value);
    }
    constexpr float kUnitFactors[] = {0.001f, 0.0001f, 0.0000001f};
    const float sign = value < 0 ? -1.0f : 1.0f;
    for (std::size_t band = 0;; ++band) {
        if (magnitude <= kBands[band].upTo) {
            // No cut is made here, so `%.1f` rounds: 1,999 becomes 1.999 and prints as 2.0K, and
            // 999,999 stays in its band as 1000.0K.
            const float scaled = static_cast<float>(magnitude) * kUnitFactors[band];
            return format("%.1f%s", static_cast<double>(scaled * sign), kBands[band].suffix);
        }
    }
}

// [SECTION] Less used helpers

bool StringTools::isCanToNum(const std::string& text)
{
    if (text.empty() || text[0] == '.') {
        return false;
    }
    int dots = 0;
    for (const char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots <= 1;
}

float StringTools::stringToPerceFloat(const std::string& text)
{
    const std::size_t percent = text.find('%');
    if (percent == std::string::npos) {
        return toFloat(text);
    }
    std::string number = text;
    number.erase(percent, 1);
    return toFloat(number) / 100.0f;
}

int StringTools::countUTF8(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const std::string bytes(text);
    int counted = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        // Counts the leading one bits of the byte: 0xE4 is 11100100, giving 3. ASCII gives 0 and a
        // continuation byte 1, and both are stepped over uncounted.
        while (length < 8 && (lead & (0x80u >> length)) != 0) {
            ++length;
        }
        if (length < 2) {
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(length) > bytes.size()) {
            break;
        }
        bool complete = true;
        for (int k = 1; k < length; ++k) {
            complete = complete && (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x80u) != 0;
        }
        if (complete) {
            counted += length;
            i += static_cast<std::size_t>(length);
        } else {
            // Moves one byte only, so a sequence starting inside the broken one is still found.
            ++i;
        }
    }
    return counted;
}

int StringTools::countGBK(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const std::string bytes(text);
    int doubleByte = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead >= 0xA1 && lead <= 0xF7) {
            ++doubleByte;
            // Skips the second byte, which may itself lie in the lead range and would be counted
            // again.
            ++i;
        }
    }
    return doubleByte * 2;
}

char StringTools::char_to_hex(unsigned char value)
{
    return "0123456789ABCDEF"[value & 0x0F];
}

std::string StringTools::getFilePath(const std::string& path)
{
    std::string result = path;
    for (std::size_t up = result.find("/.."); up != std::string::npos; up = result.find("/../")) {
        // Position 0 is tested apart because `up - 1` would wrap round and make the search start
        // from the end.
        const std::size_t folderStart = up == 0 ? std::string::npos : result.rfind('/', up - 1);
        if (folderStart == std::string::npos) {
            // The first folder goes with its "/../", so the rest stays relative.
            const std::size_t end = up + 3 < result.size() && result[up + 3] == '/' ? up + 4 : up + 3;
            result.erase(0, end);
        } else {
            result.erase(folderStart, up + 3 - folderStart);
        }
    }
    return result;
}

std::string StringTools::getFileName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(separator);
}

std::string StringTools::toFilePathString(const std::string& path)
{
    std::string joined;
    const std::vector<std::string> pieces = split(path, "/");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // `split` keeps a leading empty piece but drops a trailing one, so a path's first '/' is
        // converted and its last one disappears.
        joined += (i == 0 ? "" : "\\") + pieces[i];
    }
    return joined;
}

std::string StringTools::wstringToString(const std::wstring& text)
{
    std::string utf8;
    for (const wchar_t wide : text) {
        auto code = static_cast<unsigned long>(wide);
        // A negative wchar_t turns into a huge unsigned value here, so it is replaced like
        // surrogates and code points past the Unicode limit.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // U+20AC shows the split: its top 4 bits give 0xE2, the next 6 give 0x82 and the last
            // 6 give 0xAC.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

std::wstring StringTools::stringToWString(const std::string& text)
{
    constexpr wchar_t kReplacement = 0xFFFD;
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Zero marks bytes that cannot start a character: 0x80-0xBF are continuations, 0xC0 and
        // 0xC1 would only begin overlong forms, and 0xF5 upward exceeds U+10FFFF.
        const int length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            wide += kReplacement;
            ++i;
            continue;
        }
        unsigned long code = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Indexed by length; a code below its entry was written with more bytes than it needs and
        // is refused.
        const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            wide += kReplacement;
            // Only the lead is consumed, so the following bytes are tried again: E0 80 80 gives
            // three U+FFFD.
            ++i;
            continue;
        }
        wide += static_cast<wchar_t>(code);
        i += static_cast<std::size_t>(length);
    }
    return wide;
}

} // namespace ruvo
