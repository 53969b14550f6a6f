/*
 * Converts between QString and single-byte Windows-1252 text, one byte per UTF-16 unit. Bytes 0x80
 * to 0x9F go through a 32-entry table; every other byte keeps its own value as a code point.
 * Characters with no byte become '?'.
 */
#include "store/Windows1252.h"

namespace tivane {

namespace {

// 0x80..0x9F; the other bytes are Latin-1.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeChar(char16_t c)
{
    // Example: U+00E9 becomes byte 0xE9 directly. Only code points outside these two ranges search
    // the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        // For a pair, c is the high surrogate, which no table entry holds, so one '?' stands for
        // both units.
        bytes.append(encodeChar(c.unicode()));
    }
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Each byte yields exactly one character, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(HighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

} // namespace tivane
