#pragma once
// JSON string texts, the one encoding of every JSON output. Texts are bytes:
// a valid UTF-8 sequence of two to four bytes is written as it is; every
// other byte from 0x7F up (a file name or time text in an 8-bit code page, a
// lone continuation byte, a sequence cut short, an overlong form, a
// surrogate) becomes \u00XX, the character of its Latin-1 reading. Quote and
// backslash are escaped, newline and carriage return as \n and \r, the other
// control characters and DEL as \u00XX. So the output is always valid
// UTF-8 and valid JSON, whatever the bytes.
#include <cstddef>
#include <string_view>

namespace vantrel {

// Room for PutJsonString's text of text: at most six characters a byte, and
// the quotes.
constexpr std::size_t MaxJsonStringChars(std::string_view text) { return 6 * text.size() + 2; }

// Writes text as a quoted JSON string at out, which has room for
// MaxJsonStringChars(text); returns its end.
char* PutJsonString(char* out, std::string_view text);

}  // namespace vantrel
