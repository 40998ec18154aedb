// Writes the Qt translation source of one language from the text table: the catalogue the Linux
// edition loads is made from the same strings the Windows resources are checked against.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/text/UiText.h"

namespace {

// Takes each wchar_t as one whole code point, as fits Linux, where it has 32 bits. The text must
// be non-null and end in a zero. The code point 0x3042 falls in the three-byte range and becomes
// E3 81 82.
std::string Utf8(const wchar_t* text) {
    std::string out;
    for (; *text; ++text) {
        const auto c = static_cast<unsigned long>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Working byte by byte is enough, since all bytes of a multi-byte UTF-8 character are 0x80 or
// above and cannot match the marks. A single pass never escapes an ampersand it has just added.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// Exits with 2 for wrong arguments, 1 when the output cannot be opened or closed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "ja") != 0 && std::strcmp(argv[1], "en") != 0)) {
        std::fprintf(stderr, "usage: %s ja|en OUTPUT.ts\n", argv[0]);
        return 2;
    }
    const bool japanese = std::strcmp(argv[1], "ja") == 0;
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out)
        return 1;
    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                 "<TS version=\"2.1\" language=\"%s\">\n<context>\n<name></name>\n",
                 japanese ? "ja_JP" : "en_GB");
    // The source is the English text for either language, so for "en" source and translation are
    // equal. The key is written unescaped and must hold no XML marks.
    for (const UiTextEntry& entry : UiTextTable()) {
        const std::string text =
            XmlEscaped(Utf8(japanese ? entry.m_pszJapanese : entry.m_pszEnglish));
        std::fprintf(out,
                     "<message id=\"%s\">\n<source>%s</source>\n<translation>%s</translation>\n"
                     "</message>\n",
                     entry.m_pszKey, XmlEscaped(Utf8(entry.m_pszEnglish)).c_str(), text.c_str());
    }
    std::fprintf(out, "</context>\n</TS>\n");
    // Closing writes out what is still buffered, so a failure there, such as a full disk, must
    // count as failure too.
    return std::fclose(out) == 0 ? 0 : 1;
}
