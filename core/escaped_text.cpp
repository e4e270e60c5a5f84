/*
 * Makes text printable by escaping control bytes, and can shorten it without splitting a UTF-8
 * character.
 */
#include "core/escaped_text.h"

std::string EscapedText(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte would otherwise be negative and get escaped.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= ' ' && c != 127) {
      out += ch;
    } else {
      out += "\\x";
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}

std::string EscapedStart(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return EscapedText(text);
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a UTF-8 continuation byte
  return EscapedText(text.substr(0, cut)) + "...";
}
