/*
 * Converts between UTF-8 bytes and UTF-16 code units. decodeOne checks and decodes one code point
 * at a time, and appendUtf16 and appendUtf8 write one code point out; the public functions loop
 * over their input with these helpers. The strict decoder stops at the first ill-formed sequence
 * and reports its offset. The lenient one writes U+FFFD for each bad byte and tries again one byte
 * later. encodeUtf8 joins surrogate pairs back into code points, and isPlainAscii is a separate
 * check that shares nothing with the rest.
 */
#include "Utf8.h"

namespace {

constexpr char16_t replacementCharacter = 0xFFFD;

// Decodes one code point at `i`; answers it and advances `i`, or answers none and leaves `i`
// at the bad byte.
std::optional<char32_t> decodeOne(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t extra;
    char32_t value;
    char32_t minimum;
    // Lead bytes 0xC0 and 0xC1 are left out because they can only start an overlong two-byte form,
    // and 0xF5 and above would pass U+10FFFF; a continuation byte (0x80–0xBF) used as a lead falls
    // to the final branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // The remaining byte count must exceed `extra`: for "\xE2\x82" at i = 0 the size is 2 and 2 <=
    // 2, so the truncated sequence is rejected before any byte past the end is read.
    if (s.size() - i <= extra)
        return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits; E2 82 AC gives 0x2, then 0x2<<6|0x02 = 0x82, then
        // 0x82<<6|0x2C = 0x20AC.
        value = value << 6 | (next & 0x3F);
    }
    // This rejects overlong forms (E0 80 80 decodes to 0, which is below 0x800), values above
    // U+10FFFF that F4 90 .. can reach, and surrogates reached through ED A0 ... `i` moves only
    // after every check passes.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    i += extra + 1;
    return value;
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // A supplementary code point splits into a pair. For U+1F600: 0x1F600 − 0x10000 = 0xF600, so
    // the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is 0xDC00 + 0x200 = 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// Callers pass only BMP units or code points rebuilt from a valid pair, so values stay at or below
// U+10FFFF and four bytes are enough.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::optional<std::size_t> decodeUtf8Strict(std::string_view utf8, std::u16string& out) {
    out.clear();
    // Each input byte yields at most one UTF-16 unit (a four-byte sequence yields two), so the
    // byte count is an upper bound.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        const std::optional<char32_t> c = decodeOne(utf8, i);
        if (!c)
            return at;
        appendUtf16(out, *c);
    }
    return std::nullopt;
}

bool isPlainAscii(std::string_view text) {
    // Bytes are OR-ed a block at a time so the compiler can vectorise; NUL is looked for only
    // when the block is ASCII.
    std::size_t i = 0;
    constexpr std::size_t block = 64;
    for (; i + block <= text.size(); i += block) {
        unsigned char high = 0;
        bool nul = false;
        for (std::size_t k = 0; k < block; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            high |= c;
            nul |= c == 0;
        }
        if (high >= 0x80 || nul)
            return false;
    }
    // The tail shorter than one block is checked byte by byte; empty text answers true.
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == 0)
            return false;
    }
    return true;
}

std::u16string decodeUtf8Lenient(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::optional<char32_t> c = decodeOne(utf8, i)) {
            appendUtf16(out, *c);
        } else {
            out.push_back(replacementCharacter);
            // Only one byte is skipped, so each stray byte of a broken sequence becomes its own
            // replacement: "\xE2\x82A" decodes to U+FFFD, U+FFFD, 'A'.
            ++i;
        }
    }
    return out;
}

std::string encodeUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // A high surrogate followed directly by a low one is one code point: D83D DE00 gives
        // 0x10000 + (0x3D<<10) + 0x200 = 0x1F600, written as four bytes.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}
