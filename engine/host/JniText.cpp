/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, with no shared state. One
 * direction loops decodeOne into appendUtf16; the other joins surrogate pairs itself and passes
 * the result to appendUtf8. Neither direction reports failure, since malformed input turns into
 * U+FFFD. The append helpers check nothing and rely on their callers for a valid code point.
 */
#include "engine/host/JniText.h"

#include <cstddef>

namespace engine::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }
bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

/// The length of the sequence that a lead byte opens, or 0 for a byte that cannot lead one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80U) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only open overlong forms of codes below 0x80.
    if (lead >= 0xC2U && lead <= 0xDFU) {
        return 2;
    }
    if (lead >= 0xE0U && lead <= 0xEFU) {
        return 3;
    }
    if (lead >= 0xF0U && lead <= 0xF4U) {
        return 4;
    }
    return 0;
}

char32_t smallestCodeOfLength(std::size_t length)
{
    switch (length) {
    case 2: return 0x80;
    case 3: return 0x800;
    case 4: return 0x10000;
    default: return 0;
    }
}

/// Decodes one character at `at`, moving `at` past it; a malformed sequence consumes its lead byte
/// and the continuation bytes that follow it, and decodes as U+FFFD.
char32_t decodeOne(const std::string& text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = sequenceLength(lead);
    if (length == 0) {
        ++at;
        return kReplacement;
    }
    if (length == 1) {
        ++at;
        return lead;
    }
    // The shift leaves just the payload bits of the lead byte, and each later byte adds six more.
    // For E2 82 AC the mask is 0x0F, and the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0xFFU >> (length + 1));
    std::size_t next = at + 1;
    for (; next < at + length; ++next) {
        if (next >= text.size() || !isContinuation(static_cast<unsigned char>(text[next]))) {
            // The byte that broke the sequence is not consumed, so E2 41 gives U+FFFD and then
            // "A".
            at = next;
            return kReplacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3FU);
    }
    at = next;
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90 80
    // 80 to 0x110000.
    if (code < smallestCodeOfLength(length) || code > 0x10FFFF || isSurrogate(code)) {
        return kReplacement;
    }
    return code;
}

void appendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // For 0x1F600 the remainder is 0xF600, which splits into 0x3D and 0x200 and gives the pair
    // D83D DE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::u16string utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    // No sequence yields more units than it has bytes, so this is enough room.
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        appendUtf16(out, decodeOne(utf8, at));
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t unit = utf16[at];
        if (isHighSurrogate(unit) && at + 1 < utf16.size() && isLowSurrogate(utf16[at + 1])) {
            const char32_t code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10)
                + (static_cast<char32_t>(utf16[at + 1]) - 0xDC00);
            appendUtf8(out, code);
            // Steps over the low half, which would otherwise be read again as a lone surrogate.
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace engine::jni
