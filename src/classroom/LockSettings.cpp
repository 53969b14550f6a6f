/*
 * Reads and writes the teacher's code in the store's settings file while every other line keeps
 * its text and place. SettingsText::parse splits decoded text into lines and notes their line
 * ends. section and keyLines find a group's lines, so that value, setValue and remove act only
 * there, and toBytes joins the lines back. decodeSettings turns the file's bytes into a
 * SettingsText, and readLockCode and saveLockCode go from the store to it and back, saving under
 * the store's lock. A code is kept only as makeLockCode's salt and digest, and matchesCode checks
 * a typed code against them.
 */
#include "classroom/LockSettings.h"

#include "core/Error.h"
#include "store/FileReading.h"
#include "store/PuzzleStore.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace tivane {

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// A trimmed line starting with ';' or '#' is a comment, so keyName never takes it as a key.
bool isComment(QStringView trimmed) { return trimmed.startsWith(u';') || trimmed.startsWith(u'#'); }

// The group a header line opens, if it is one.
std::optional<QString> headerName(const QString &line)
{
    const QString trimmed = line.trimmed();
    // A bare "[]" passes with the empty name, so keyLines treats the lines after it as group "".
    if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// The key of a "key = value" line, if it is one.
std::optional<QString> keyName(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(u'=');
    // equals <= 0 turns away lines with no '=' and lines such as "=x" that start with it, since
    // they have no key.
    if (trimmed.isEmpty() || isComment(trimmed) || equals <= 0)
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Exactly count digits of either case; a sign, a space or a prefix fails.
bool isHexDigits(QStringView text, qsizetype count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
           });
}

} // namespace

SettingsText SettingsText::parse(QStringView text)
{
    SettingsText settings;
    // One "\r\n" anywhere keeps CR LF for the whole file, and text with no line end at all keeps
    // that default too; only text with LF alone is written back with LF.
    if (text.contains(u'\n') && !text.contains(QStringLiteral("\r\n")))
        settings.m_lineEnd = QStringLiteral("\n");
    // Empty text counts as ending with a line end, so a file built from nothing gets a final line
    // end.
    settings.m_endsWithLineEnd = text.isEmpty() || text.endsWith(u'\n');
    // Example: "a\n\n" splits into "a", "", ""; the last empty piece goes, leaving "a" and "" with
    // a final line end, so toBytes gives "a\n\n" again. Empty text leaves no line at all.
    for (QStringView line : text.split(u'\n')) {
        // The CR of a CR LF pair is dropped, so those lines are matched and rewritten like LF
        // ones.
        if (line.endsWith(u'\r'))
            line.chop(1);
        settings.m_lines << line.toString();
    }
    // The split leaves an empty line after the last line end.
    if (settings.m_lines.constLast().isEmpty())
        settings.m_lines.removeLast();
    return settings;
}

std::optional<SettingsText::Section> SettingsText::section(const QString &group) const
{
    std::optional<Section> found;
    // The lines before any header form the first section, with header -1; it can be found only
    // when group is "".
    Section current{-1, 0, 0};
    bool inGroup = group.isEmpty();
    // Runs one past the last line so the last section is closed at the end of the lines. Example:
    // "[a]", "x=1", "[b]", "[A]" give section("a") = {0, 1, 2}; the second "[A]" section is passed
    // over because found is already set.
    for (qsizetype i = 0; i <= m_lines.size(); ++i) {
        const std::optional<QString> header = i < m_lines.size() ? headerName(m_lines[i]) : std::nullopt;
        if (i == m_lines.size() || header) {
            current.end = i;
            // The first group of that name holds the keys, as QSettings reads them.
            if (inGroup && !found)
                found = current;
            if (header) {
                current = Section{i, i + 1, 0};
                // Every header resets inGroup, so only sections of that name can be found, and
                // only the first of them.
                inGroup = sameName(*header, group);
            }
        }
    }
    return found;
}

QList<qsizetype> SettingsText::keyLines(const QString &group, const QString &key) const
{
    QList<qsizetype> lines;
    bool inGroup = group.isEmpty();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Every part of a repeated group counts. Header lines are tested first, so "[a=b]" is a
        // header, not a key.
        if (const std::optional<QString> header = headerName(m_lines[i]))
            inGroup = sameName(*header, group);
        else if (const std::optional<QString> name = keyName(m_lines[i]); inGroup && name && sameName(*name, key))
            lines << i;
    }
    return lines;
}

std::optional<QString> SettingsText::value(const QString &group, const QString &key) const
{
    const QList<qsizetype> lines = keyLines(group, key);
    if (lines.isEmpty())
        return std::nullopt;
    const QString &line = m_lines[lines.constFirst()];
    // The value is everything after the first '=', trimmed: "code = ab=c" gives "ab=c".
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

void SettingsText::setValue(const QString &group, const QString &key, const QString &value)
{
    // Written with no spaces around '=', whatever the file's own style.
    const QString line = key + u'=' + value;
    if (const QList<qsizetype> lines = keyLines(group, key); !lines.isEmpty()) {
        // Only the first line changes; later duplicates stay, and since value reads the first they
        // have no effect.
        m_lines[lines.constFirst()] = line;
        return;
    }
    const std::optional<Section> s = section(group);
    // section("") always finds the lines before the first header, so only a named group that is
    // missing gets a new header.
    if (!s) {
        // A blank line parts the new group from the text before it, unless the file is empty or
        // already ends blank.
        if (!m_lines.isEmpty() && !m_lines.constLast().trimmed().isEmpty())
            m_lines << QString();
        m_lines << u'[' + group + u']' << line;
        return;
    }
    qsizetype lastKey = s->header;
    for (qsizetype i = s->begin; i < s->end; ++i)
        if (keyName(m_lines[i]))
            lastKey = i;
    m_lines.insert(lastKey < 0 ? s->begin : lastKey + 1, line);
}

void SettingsText::remove(const QString &group, const QString &key)
{
    const QList<qsizetype> lines = keyLines(group, key);
    // From the last index back, so the indices still to remove stay valid.
    for (auto i = lines.crbegin(); i != lines.crend(); ++i)
        m_lines.removeAt(*i);
    // Group "" has no header that could go.
    if (group.isEmpty())
        return;
    // The groups of that name left with nothing but blank lines go, from the last.
    qsizetype end = m_lines.size();
    // end is where the section of the header at i stops: the next header's line, or the end of the
    // lines.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        const std::optional<QString> header = headerName(m_lines[i]);
        if (!header)
            continue;
        // Comment lines are not blank, so a group that keeps a comment keeps its header.
        const bool empty = std::all_of(m_lines.cbegin() + i + 1, m_lines.cbegin() + end,
                                       [](const QString &line) { return line.trimmed().isEmpty(); });
        if (sameName(*header, group) && empty) {
            const bool last = end == m_lines.size();
            // Example: "[a]", "x=1", "", "[verrou]" once its key line is gone: the header at 3
            // goes, then the blank line at 2, leaving "[a]", "x=1".
            m_lines.remove(i, end - i);
            // The blank line that parted it from the group before goes with it.
            if (last && i > 0 && m_lines.constLast().trimmed().isEmpty()) {
                m_lines.removeLast();
                // i moves onto the blank line removed, so end becomes the new size.
                --i;
            }
        }
        // After a removal the line at i is the one that was at end, so end = i stays right for the
        // next header up.
        end = i;
    }
}

QByteArray SettingsText::toBytes() const
{
    QString text = m_lines.join(m_lineEnd);
    // No line end is added after no lines, so empty settings give no text, only the mark if set.
    if (!m_lines.isEmpty() && m_endsWithLineEnd)
        text += m_lineEnd;
    return (m_byteOrderMark ? ByteOrderMark : QByteArray()) + text.toUtf8();
}

QByteArray codeDigest(const QByteArray &saltHex, const QString &code)
{
    // The salt enters as its hex characters, not as the bytes they spell. toHex gives lower case,
    // which is the form parseLockValue keeps.
    return QCryptographicHash::hash(saltHex + code.toLatin1(), QCryptographicHash::Sha256).toHex();
}

std::optional<QString> codeProblem(const QString &code)
{
    // An empty code passes the digit test, since all_of over nothing is true, and is stopped by
    // its length, 0 < 4.
    const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || code.size() < LockFile::MinDigits || code.size() > LockFile::MaxDigits)
        return QStringLiteral("Le code doit compter de %1 à %2 chiffres.").arg(LockFile::MinDigits).arg(LockFile::MaxDigits);
    return std::nullopt;
}

LockCode makeLockCode(const QString &code, const QByteArray &saltHex)
{
    QByteArray salt = saltHex;
    // A given salt gives the same digest every time; an empty one asks for a fresh salt.
    if (salt.isEmpty()) {
        // Each quint32 is 4 bytes, so 8 hex digits: 32 / 8 = 4 words, which make 16 bytes and 32
        // digits after toHex.
        std::array<quint32, LockFile::SaltHexDigits / 8> words{};
        QRandomGenerator::system()->generate(words.begin(), words.end());
        salt = QByteArray(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof words)).toHex();
    }
    return LockCode{salt, codeDigest(salt, code)};
}

bool matchesCode(const LockCode &kept, const QString &code)
{
    const QByteArray digest = codeDigest(kept.salt, code);
    // Digests of different lengths cannot match, and checking first keeps the loop inside
    // kept.digest.
    if (digest.size() != kept.digest.size())
        return false;
    char difference = 0;
    // Every byte pair is XORed and ORed in with no early exit, so the loop runs the same length
    // wherever the first difference lies.
    for (qsizetype i = 0; i < digest.size(); ++i)
        difference |= char(digest[i] ^ kept.digest[i]);
    return difference == 0;
}

std::optional<LockCode> parseLockValue(QStringView value)
{
    // Splits at the first colon; a second colon lands in the digest and fails the hex test.
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView salt = value.left(colon).trimmed();
    const QStringView digest = value.mid(colon + 1).trimmed();
    // 64 hex digits are the 32 bytes of a SHA-256.
    if (!isHexDigits(salt, LockFile::SaltHexDigits) || !isHexDigits(digest, 64))
        return std::nullopt;
    // Lowered so that matchesCode compares it byte for byte with codeDigest's lower-case output.
    return LockCode{salt.toLatin1().toLower(), digest.toLatin1().toLower()};
}

QString formatLockValue(const LockCode &code)
{
    return QString::fromLatin1(code.salt + ':' + code.digest);
}

SettingsText decodeSettings(const QByteArray &bytes)
{
    // The mark is stripped before decoding and remembered so that toBytes writes it back.
    const bool byteOrderMark = bytes.startsWith(ByteOrderMark);
    const QByteArray body = byteOrderMark ? bytes.sliced(ByteOrderMark.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    // NUL bytes decode as valid UTF-8, so they are checked on their own; either failure stops
    // before parsing.
    if (body.contains('\0') || utf8.hasError())
        throw cannotRead(LockFile::Name, QStringLiteral("ce n'est pas un fichier texte en UTF-8."));
    SettingsText settings = SettingsText::parse(text);
    settings.setByteOrderMark(byteOrderMark);
    return settings;
}

namespace {

SettingsText readSettings(const PuzzleStore &store)
{
    // A missing file reads as empty settings: readLockCode then finds no code, and saveLockCode
    // starts a new file.
    if (!store.exists(LockFile::Name))
        return SettingsText::parse(QString());
    // MaxBytes / 1024 puts 64 in the message for a limit of 64 * 1024 bytes.
    const QString tooLarge = QStringLiteral("il est trop grand (plus de %1 Ko) : ce n'est sans doute pas un "
                                            "fichier de Tivane.")
                                 .arg(LockFile::MaxBytes / 1024);
    return decodeSettings(readRegularFile(store.filePath(LockFile::Name), LockFile::MaxBytes, tooLarge, LockFile::Name));
}

} // namespace

LockReading readLockCode(const PuzzleStore &store)
{
    LockReading reading;
    try {
        const std::optional<QString> value = readSettings(store).value(LockFile::Group, LockFile::Key);
        // "code=" with nothing after it means no code and no problem.
        if (!value || value->isEmpty())
            return reading;
        // A value that does not parse leaves code empty and sets the problem instead.
        reading.code = parseLockValue(*value);
        if (!reading.code)
            reading.problem = cannotRead(LockFile::Name,
                                         QStringLiteral("la clé « %1 » du groupe [%2] n'est pas un code enregistré "
                                                        "par Tivane.")
                                             .arg(LockFile::Key, LockFile::Group))
                                  .message();
    } catch (const Error &error) {
        // An Error from reading becomes the problem instead of leaving readLockCode.
        reading.problem = error.message();
    }
    return reading;
}

void saveLockCode(PuzzleStore &store, const std::optional<QString> &code)
{
    // Checked before the store's lock is taken, so a bad code never reaches the file.
    if (code)
        if (const std::optional<QString> problem = codeProblem(*code))
            throw Error(*problem);
    store.runLocked([&] {
        SettingsText settings;
        try {
            // settings is declared outside the try so the text read is still usable after it.
            settings = readSettings(store);
        } catch (const Error &error) {
            // The throw leaves the lambda before writeFile, so a file that did not read is not
            // written.
            throw Error(error.message()
                        + QStringLiteral("\nLe fichier est laissé tel quel : supprimez-le ou corrigez-le, puis "
                                         "recommencez."));
        }
        if (code)
            settings.setValue(LockFile::Group, LockFile::Key, formatLockValue(makeLockCode(*code)));
        else if (settings.value(LockFile::Group, LockFile::Key))
            settings.remove(LockFile::Group, LockFile::Key);
        else
            return;
        store.writeFile(LockFile::Name, settings.toBytes());
    });
}

} // namespace tivane
