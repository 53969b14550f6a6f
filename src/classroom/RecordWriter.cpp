/*
 * Keeps record entries in a queue and appends them to the store's record file as CSV lines, all in
 * one write made under the store's lock. append queues an entry and calls flush. flush hands the
 * whole queue to appendLines and clears it only when no Error escapes; otherwise it keeps the
 * entries and the error's message. renameChild and dropChild edit the queued entries, so a later
 * flush writes the current first name, or nothing for a removed child.
 */
#include "classroom/RecordWriter.h"

#include "classroom/ClassFiles.h"
#include "classroom/ClassList.h"
#include "classroom/CsvFormat.h"
#include "core/Error.h"
#include "store/PuzzleStore.h"

#include <QFile>
#include <QFileInfo>

namespace tivane {

namespace {

// A header is far shorter; what is read of it to learn the file's columns.
constexpr qint64 HeaderBytes = 4096;

// Every failure in this file goes through here, so each error names the record file.
[[noreturn]] void cannotAppend(const QString &reason)
{
    throw cannotWrite(ClassFiles::Record, reason);
}

// The columns of the file open in `file`, from its first line.
RecordLayout layoutOf(QFile &file)
{
    if (!file.seek(0))
        cannotAppend(fileErrorText(file));
    const QByteArray start = file.read(HeaderBytes);
    // Only the first line is parsed. If no newline falls within the first HeaderBytes bytes, the
    // file is refused rather than read further.
    const qsizetype end = start.indexOf('\n');
    if (end < 0)
        cannotAppend(QStringLiteral("sa première ligne n'est pas l'en-tête d'un carnet de suivi."));
    // The slice keeps the '\n' itself: for a header "a,b\n", end is 3 and four bytes are parsed.
    const CsvParse header = parseCsv(decodeCsvText(start.left(end + 1), ClassFiles::Record), LineBreaksInFields::Refused);
    if (header.rows.isEmpty())
        cannotAppend(QStringLiteral("sa première ligne n'est pas l'en-tête d'un carnet de suivi."));
    return RecordLayout::fromHeader(header.rows.constFirst().fields);
}

void appendLines(PuzzleStore &store, const QList<RecordEntry> &entries)
{
    store.runLocked([&] {
        // A fault the store's writer already holds for this file stops the append before the file
        // is opened.
        if (store.writer().faultAt(ClassFiles::Record))
            cannotAppend(fileErrorText(QFileDevice::WriteError));
        QFile file(store.filePath(ClassFiles::Record));
        const QFileInfo info(file.fileName());
        if (info.exists() && !info.isFile())
            cannotAppend(QStringLiteral("ce n'est pas un fichier."));
        if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
            cannotAppend(fileErrorText(file));
        const qint64 size = file.size();
        QString text;
        RecordLayout layout = RecordLayout::standard();
        // An empty or new file gets the standard header and layout. An existing file keeps its own
        // column layout, so the new lines match its header.
        if (size == 0) {
            text = csvLine(recordHeader());
        } else {
            layout = layoutOf(file);
            char last = 0;
            // The last byte is read so that a file whose last line lacks its line break gets
            // "\r\n" first, and the new lines do not join it.
            if (!file.seek(size - 1) || !file.getChar(&last))
                cannotAppend(fileErrorText(file));
            if (last != '\n')
                text = QStringLiteral("\r\n");
        }
        for (const RecordEntry &entry : entries)
            text += csvLine(layout.fields(entry));
        // Only a new file's bytes come from csvFileBytes. Lines added to an existing file are
        // encoded as plain UTF-8.
        const QByteArray bytes = size == 0 ? csvFileBytes(text) : text.toUtf8();
        // Any short write is reported as a failure.
        if (file.write(bytes) != bytes.size())
            cannotAppend(fileErrorText(file));
        file.close();
        // An error raised while closing also fails the append.
        if (file.error() != QFileDevice::NoError)
            cannotAppend(fileErrorText(file));
    });
}

} // namespace

bool RecordWriter::append(const RecordEntry &entry)
{
    // The entry joins the queue before the write, so on failure it stays behind the older ones.
    m_unwritten.append(entry);
    return flush();
}

void RecordWriter::renameChild(const QString &from, const QString &to)
{
    // Entries with an empty child are never renamed. Matching goes through sameFirstName rather
    // than plain equality.
    for (RecordEntry &entry : m_unwritten)
        if (!entry.child.isEmpty() && sameFirstName(entry.child, from))
            entry.child = to;
}

void RecordWriter::dropChild(const QString &firstName)
{
    m_unwritten.removeIf([&](const RecordEntry &entry) {
        return !entry.child.isEmpty() && sameFirstName(entry.child, firstName);
    });
    // With the queue empty there is nothing left to report, so the failure text goes too.
    if (m_unwritten.isEmpty())
        m_failure.clear();
}

bool RecordWriter::flush()
{
    if (m_unwritten.isEmpty())
        return true;
    try {
        // Every queued entry goes in one call; on any Error none leaves the queue.
        appendLines(m_store, m_unwritten);
    } catch (const Error &error) {
        m_failure = error.message();
        return false;
    }
    m_unwritten.clear();
    m_failure.clear();
    return true;
}

} // namespace tivane
