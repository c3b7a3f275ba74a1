#pragma once
// Conversions between the host's UTF-8 strings and the engine's UTF-16, done here rather than by
// the engine so that bad bytes are found and reported (the engine turns them into an empty
// string without a word) and embedded NUL bytes survive. Pure functions; any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Strict: answers the byte offset of the first ill-formed sequence (bad lead byte, bad or
// missing continuation, overlong form, surrogate, beyond U+10FFFF), or none when `utf8` is well
// formed and `out` holds its UTF-16 form.
std::optional<std::size_t> decodeUtf8Strict(std::string_view utf8, std::u16string& out);

// True when every byte of `text` is ASCII other than NUL: such text is its own UTF-8 and fits
// the engine's 8-bit strings.
bool isPlainAscii(std::string_view text);

// Lenient: each ill-formed sequence becomes U+FFFD.
std::u16string decodeUtf8Lenient(std::string_view utf8);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string encodeUtf8(std::u16string_view utf16);
