#pragma once
// Text conversion, splitting, comparison and short number texts. Texts are byte strings: UTF-8
// passes through untouched and "character" below means a byte. Nothing here keeps state or depends
// on the locale, so every function may run on any thread.
#include <string>
#include <vector>

namespace ruvo {

class StringTools
{
public:
    // [SECTION] Conversions
    static std::string toString(const int& value);
    static std::string toString(const long& value);
    static std::string toString(const unsigned int& value);
    static std::string toString(const unsigned long& value);
    /// Six decimals: 1.5 gives '1.500000'.
    static std::string toString(const float& value);
    /// As `atoi`: leading white space, an optional sign, digits up to the first other byte; 0 when
    /// none. A number beyond the type's range gives its nearest end instead of undefined behaviour.
    static int toInt(const std::string& text);
    static long toLong(const std::string& text);
    /// As `atof`, kept finite: beyond the float range gives its nearest end, "nan" gives 0.
    static float toFloat(const std::string& text);
    static int getStringCount(const std::string& text);
    /// Only A-Z change; every other byte is kept.
    static std::string toLowerString(const std::string& text);
    /// Only a-z change; every other byte is kept.
    static std::string toLuUpperString(const std::string& text);
    /// printf-style text of at most 10,239 bytes; longer output is cut there.
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // [SECTION] Splitting
    /// Pieces between whole matches of the separator, which must not be empty. Empty pieces between
    /// separators stay; a trailing separator adds no piece: 'a,,b' gives a, '', b and 'a,b,' gives
    /// a, b. An empty text gives no pieces.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    static std::vector<int> toIntVector(const std::vector<std::string>& pieces);
    static std::vector<long> toLongVector(const std::vector<std::string>& pieces);
    static std::vector<float> toFloatVector(const std::vector<std::string>& pieces);
    /// A piece is true when its `toInt` is not 0.
    static std::vector<bool> toBoolVector(const std::vector<std::string>& pieces);
    static std::vector<int> splitToIntVector(const std::string& text, const std::string& separator);
    static std::vector<long> splitToLongVector(const std::string& text, const std::string& separator);
    static std::vector<float> splitToFloatVector(const std::string& text, const std::string& separator);
    static std::vector<bool> splitToBoolVector(const std::string& text, const std::string& separator);

    // [SECTION] Editing and comparing
    /// Every occurrence of `from` (not empty) replaced by `to`; inserted text is never searched again.
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    /// Below, at or above 0. Case-sensitive: byte-wise as unsigned bytes, a prefix sorts first. Ignoring
    /// case: both texts lowered, then -1, 0 or 1 comparing the bytes as signed values.
    static int compare(const std::string& a, const std::string& b, const bool& ignoreCase);
    static bool isEqual(const std::string& a, const std::string& b, const bool& ignoreCase);
    /// Every occurrence of the piece removed; an empty piece leaves the text as it is.
    static std::string removeString(const std::string& text, const std::string& piece);

    // [SECTION] Short number texts
    /// '999', '1.9K' (thousands), '150.0M' (ten thousands), '214.7KM' (ten millions); the tenths are
    /// truncated: 1,999 gives '1.9K'.
    static std::string toScienceString(const int& value);
    /// The same bands with the tenths rounded: 1,999 gives '2.0K' and 1,050 gives '1.1K'.
    static std::string toScienceString(const long& value);

    // [SECTION] Less used helpers
    /// True for digits with at most one '.', not first; no sign: '12.' is true, '.5' and '' are not.
    static bool isCanToNum(const std::string& text);
    /// '50%' gives 0.5; a text without '%' is read as it stands.
    static float stringToPerceFloat(const std::string& text);
    /// Bytes that belong to complete multi-byte UTF-8 sequences; stops at one that runs past the end.
    static int countUTF8(const char* text);
    /// 2 × the double-byte characters of a GBK text (a lead byte 0xA1-0xF7 takes the next byte).
    static int countGBK(const char* text);
    /// The hex digit of 0-15, upper case.
    static char char_to_hex(unsigned char value);
    /// Each "/.." removed with the folder name before it: 'a/b/../c' gives 'a/c'.
    static std::string getFilePath(const std::string& path);
    /// The tail from the last '/' or '\\', the separator included; empty when there is none.
    static std::string getFileName(const std::string& path);
    /// The pieces between '/' joined with '\\'.
    static std::string toFilePathString(const std::string& path);
    /// Wide text (code points) to UTF-8 and back; a malformed sequence becomes U+FFFD.
    static std::string wstringToString(const std::wstring& text);
    static std::wstring stringToWString(const std::string& text);
};

} // namespace ruvo
