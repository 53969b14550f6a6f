#pragma once
// The teacher's code as the store keeps it: in reglages.ini, group [verrou], key code, the value
// SALT:DIGEST (32 hexadecimal digits of random salt, then the SHA-256 of the salt followed by the
// code's digits), never the code itself. The file is read and written here line by line, not
// through QSettings, so the groups, keys and comments the program does not know keep their text
// and their place. Other installations ignore the file, and a puzzle archive never carries it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tivane {

class PuzzleStore;

namespace LockFile {
inline const QString Name = QStringLiteral("reglages.ini");
inline const QString Group = QStringLiteral("verrou");
inline const QString Key = QStringLiteral("code");
// Far above any settings file; a larger one is not the program's.
inline constexpr qint64 MaxBytes = 64 * 1024;
inline constexpr int MinDigits = 4;
inline constexpr int MaxDigits = 8;
inline constexpr int SaltHexDigits = 32;
} // namespace LockFile

// A settings file as its lines: a key is found, changed or removed where it stands. Group and
// key names are compared without regard to case; lines before the first group are in group "".
// A group written twice (a file edited by hand) is one group, its first key line the one read.
class SettingsText
{
public:
    // Text without its byte-order mark; its line ends (CR LF or LF) are kept for writing back.
    static SettingsText parse(QStringView text);

    std::optional<QString> value(const QString &group, const QString &key) const;
    // Replaces the key's first line in the group, else adds it after the last key of the group's
    // first header, else adds the group at the end.
    void setValue(const QString &group, const QString &key, const QString &value);
    // Removes every line of the key in the group; each header of it left with no key and no
    // comment goes.
    void remove(const QString &group, const QString &key);

    // UTF-8, with the byte-order mark when the file had one.
    QByteArray toBytes() const;
    void setByteOrderMark(bool on) { m_byteOrderMark = on; }

private:
    // The first line of each group's lines, and where its lines end.
    struct Section
    {
        qsizetype header = -1;  // -1 for the lines before the first group
        qsizetype begin = 0;    // the first line after the header
        qsizetype end = 0;      // one past the group's last line
    };
    std::optional<Section> section(const QString &group) const;
    // The lines of the key in every part of the group, in file order.
    QList<qsizetype> keyLines(const QString &group, const QString &key) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_endsWithLineEnd = true;
    bool m_byteOrderMark = false;
};

// A code kept as salt and digest, both in lower-case hexadecimal.
struct LockCode
{
    QByteArray salt;
    QByteArray digest;

    bool operator==(const LockCode &) const = default;
};

// The SHA-256, in lower-case hexadecimal, of the salt's text followed by the code's digits.
QByteArray codeDigest(const QByteArray &saltHex, const QString &code);

// Why a new code cannot be taken (French), or none: 4 to 8 digits 0-9.
std::optional<QString> codeProblem(const QString &code);

// A code kept with the given salt, or with 16 bytes from the system's secure generator.
LockCode makeLockCode(const QString &code, const QByteArray &saltHex = {});

// Whether `code` is the kept one; the digests are compared in constant time.
bool matchesCode(const LockCode &kept, const QString &code);

// SALT:DIGEST, hexadecimal of either case; none for any other value.
std::optional<LockCode> parseLockValue(QStringView value);
QString formatLockValue(const LockCode &code);

// What the store's settings say about the lock.
struct LockReading
{
    std::optional<LockCode> code;
    // Why the file or its code did not read (French); nothing is locked then.
    QString problem;
};

// Turns the bytes of a settings file into text; throws Error naming the file for bytes that are
// not UTF-8 text.
SettingsText decodeSettings(const QByteArray &bytes);

// No file, no [verrou] group or an empty code: no code.
LockReading readLockCode(const PuzzleStore &store);

// Keeps the new code, or removes it (nullopt), under the store's lock and through its writer,
// every other line of the file kept. Throws Error: a code that is not 4 to 8 digits, a file that
// does not read (it is left as it is), a store that cannot be written.
void saveLockCode(PuzzleStore &store, const std::optional<QString> &code);

} // namespace tivane
