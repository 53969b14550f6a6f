/*
 * Reads and writes the class list CSV and checks first names. parseClassList maps each header
 * column to a known column, adds missing required ones, and fills each Pupil through the columns'
 * write functions. Unknown cells go into otherColumns and rejected rows into unreadRows.
 * formatClassList walks the same header back, adding an addedWhenUsed column only once some child
 * has a value for it. The text helpers convert access and the scan step between the file's French
 * words or decimal-comma seconds and their values in memory.
 */
#include "classroom/ClassList.h"

#include "classroom/ClassFiles.h"
#include "classroom/CsvFormat.h"
#include "core/Error.h"
#include "store/PuzzleStore.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tivane {

const QList<PupilColumn> &knownColumns()
{
    // The list is built once and its entries keep their addresses: parseClassList stores pointers
    // to them and recognises the first entry by address.
    static const QList<PupilColumn> columns{
        {QStringLiteral("prénom"), [](const Pupil &p) { return p.firstName; },
         [](Pupil &p, const QString &value) { p.firstName = value.trimmed(); }},
        {QStringLiteral("image"), [](const Pupil &p) { return p.picture; },
         [](Pupil &p, const QString &value) { p.picture = value.trimmed(); }},
        {QStringLiteral("accès"), [](const Pupil &p) { return accessText(p.access); },
         [](Pupil &p, const QString &value) { p.access = accessFromText(value); }, true},
        {QStringLiteral("délai"), [](const Pupil &p) { return scanStepText(p.scanStepMs); },
         [](Pupil &p, const QString &value) { p.scanStepMs = scanStepFromText(value); }, true},
    };
    return columns;
}

QString accessText(PupilAccess access)
{
    switch (access) {
    case PupilAccess::OneSwitch:
        return QStringLiteral("un contacteur");
    case PupilAccess::TwoSwitches:
        return QStringLiteral("deux contacteurs");
    case PupilAccess::Mouse:
        break;
    }
    return QString();
}

PupilAccess accessFromText(const QString &text)
{
    // simplified collapses spaces, so " Un   contacteur " reads as one switch; any other text,
    // "souris" included, is the mouse.
    const QString simple = text.simplified();
    if (simple.compare(QStringLiteral("un contacteur"), Qt::CaseInsensitive) == 0)
        return PupilAccess::OneSwitch;
    if (simple.compare(QStringLiteral("deux contacteurs"), Qt::CaseInsensitive) == 0)
        return PupilAccess::TwoSwitches;
    return PupilAccess::Mouse;
}

QString scanStepText(int milliseconds)
{
    // 0 or less means the default and is written as an empty cell.
    if (milliseconds <= 0)
        return QString();
    // Example: 1500 gives "1.5", then "1,5"; 2000 gives "2.0", chopped to "2".
    QString text = QString::number(milliseconds / 1000.0, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text.replace(u'.', u',');
}

int scanStepFromText(const QString &text)
{
    // A spreadsheet in French writes "1,5"; one in English "1.5".
    QString number = text.trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double seconds = number.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0)
        return 0;
    // The value is clamped, then rounded to tenths: "0,2" gives 500 ms, "1,57" gives 16 tenths
    // (1600 ms), and "9" gives 5000.
    const int tenths = static_cast<int>(std::lround(std::clamp(seconds, 0.5, 5.0) * 10));
    return tenths * 100;
}

namespace {

const PupilColumn *knownColumn(const QString &name)
{
    // Both names go through columnKey, so any difference columnKey removes does not stop a match.
    const QString key = columnKey(name);
    for (const PupilColumn &column : knownColumns())
        if (columnKey(column.name) == key)
            return &column;
    return nullptr;
}

QString lineList(const QList<int> &lines)
{
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

QString ClassListReading::problems() const
{
    QStringList parts;
    if (!skippedLines.isEmpty())
        parts << skippedLinesMessage(ClassFiles::ClassList, skippedLines)
                     + QStringLiteral(" Un prénom y manque, dépasse %1 caractères ou se répète.").arg(MaxFirstNameLength);
    if (!droppedPictureLines.isEmpty())
        parts << QStringLiteral("Dans le fichier %1, l'image n'est pas un simple nom de fichier du dossier « %2 » "
                                "(lignes %3) : ces enfants sont montrés sans image.")
                     .arg(quoted(ClassFiles::ClassList), ClassFiles::PicturesFolder, lineList(droppedPictureLines));
    return parts.join(QStringLiteral("\n"));
}

std::optional<QString> firstNameProblem(const QString &firstName, const ClassList &list,
                                        std::optional<qsizetype> self)
{
    if (firstName.isEmpty())
        return QStringLiteral("Le prénom ne peut pas être vide.");
    // Length counts code points after NFC composition, so a letter typed as base plus accent
    // counts as one, as does a character needing two UTF-16 units.
    if (firstName.normalized(QString::NormalizationForm_C).toUcs4().size() > MaxFirstNameLength)
        return QStringLiteral("Le prénom ne peut pas dépasser %1 caractères.").arg(MaxFirstNameLength);
    // Other_Control covers line feeds and tabs.
    if (std::any_of(firstName.cbegin(), firstName.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("Le prénom ne peut contenir ni saut de ligne ni tabulation.");
    for (qsizetype i = 0; i < list.pupils.size(); ++i)
        if (i != self && sameFirstName(list.pupils[i].firstName, firstName))
            return QStringLiteral("Un autre enfant de la classe a déjà ce prénom.");
    return std::nullopt;
}

bool sameFirstName(const QString &a, const QString &b)
{
    // Only case is ignored, not accents: "Émile" matches "émile" but not "Emile".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBarePictureName(const QString &name)
{
    // Refuses any name that could reach another folder: separators of either system, a drive
    // colon, "." and "..".
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
           && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

std::optional<qsizetype> findPupil(const ClassList &list, const QString &firstName)
{
    for (qsizetype i = 0; i < list.pupils.size(); ++i)
        if (sameFirstName(list.pupils[i].firstName, firstName))
            return i;
    return std::nullopt;
}

QList<Pupil> sortedByFirstName(const QList<Pupil> &pupils)
{
    // A French collator places accented names among the others, so "Émile" falls between "Elsa"
    // and "Fanny" rather than after "Zoé".
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<Pupil> sorted = pupils;
    // stable_sort keeps the file order among names the collator finds equal.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Pupil &a, const Pupil &b) { return collator.compare(a.firstName, b.firstName) < 0; });
    return sorted;
}

ClassList emptyClassList()
{
    ClassList list;
    for (const PupilColumn &column : knownColumns())
        if (!column.addedWhenUsed)
            list.columns << column.name;
    return list;
}

ClassListReading parseClassList(QStringView text)
{
    ClassListReading reading;
    const CsvParse parse = parseCsv(text, LineBreaksInFields::Allowed);
    // An empty file reads as an empty list with the default header.
    if (parse.rows.isEmpty()) {
        reading.list = emptyClassList();
        return reading;
    }
    ClassList &list = reading.list;
    // The header is kept as written, so a save writes the same names and order back.
    list.columns = parse.rows.constFirst().fields;
    QList<const PupilColumn *> columnOf;
    for (const QString &name : list.columns)
        columnOf << knownColumn(name);
    for (const PupilColumn &column : knownColumns())
        if (!columnOf.contains(&column) && !column.addedWhenUsed) {
            if (&column == &knownColumns().constFirst())
                throw cannotRead(ClassFiles::ClassList,
                                 QStringLiteral("sa première ligne n'a pas de colonne « prénom » ; ce n'est "
                                                "pas une liste de la classe."));
            list.columns << column.name;
            columnOf << &column;
        }

    for (qsizetype r = 1; r < parse.rows.size(); ++r) {
        const CsvRow &row = parse.rows[r];
        Pupil pupil;
        for (qsizetype c = 0; c < list.columns.size(); ++c) {
            // A short row reads its missing cells as empty; cells past the header are ignored.
            const QString value = c < row.fields.size() ? row.fields[c] : QString();
            if (columnOf[c])
                columnOf[c]->write(pupil, value);
            else if (!value.isEmpty())
                pupil.otherColumns.insert(list.columns[c], value);
        }
        // Names are checked against the pupils kept so far, so of two equal names the second line
        // is skipped. Its fields are kept to be written back.
        if (firstNameProblem(pupil.firstName, list)) {
            reading.skippedLines << row.line;
            list.unreadRows << row.fields;
            continue;
        }
        if (!pupil.picture.isEmpty() && !isBarePictureName(pupil.picture)) {
            reading.droppedPictureLines << row.line;
            pupil.picture.clear();
        }
        list.pupils << pupil;
    }
    return reading;
}

QByteArray formatClassList(const ClassList &list)
{
    QStringList columns = list.columns;
    for (const PupilColumn &column : knownColumns()) {
        const QString key = columnKey(column.name);
        const bool present = std::any_of(columns.cbegin(), columns.cend(),
                                          [&](const QString &name) { return columnKey(name) == key; });
        // Example: once one child plays with one switch, "accès" is appended to the header, while
        // "délai" stays out as long as every scanStepMs is 0.
        if (!present && std::any_of(list.pupils.cbegin(), list.pupils.cend(),
                                    [&](const Pupil &pupil) { return !column.read(pupil).isEmpty(); }))
            columns << column.name;
    }
    QString text = csvLine(columns);
    for (const Pupil &pupil : list.pupils) {
        QStringList fields;
        for (const QString &name : columns) {
            const PupilColumn *column = knownColumn(name);
            // Known columns are read from the Pupil, the others from otherColumns, which gives
            // empty when that child had no value.
            fields << (column ? column->read(pupil) : pupil.otherColumns.value(name));
        }
        text += csvLine(fields);
    }
    // Unread rows are written after the pupils with their original fields, so a save keeps them,
    // though at the end of the file.
    for (const QStringList &row : list.unreadRows)
        text += csvLine(row);
    return csvFileBytes(text);
}

ClassListReading readClassList(const PuzzleStore &store)
{
    // A store without the file gives the same empty list as an empty file.
    if (!store.exists(ClassFiles::ClassList)) {
        ClassListReading reading;
        reading.list = emptyClassList();
        return reading;
    }
    return parseClassList(readCsvFile(store, ClassFiles::ClassList, ClassFiles::MaxClassListBytes));
}

void saveClassList(PuzzleStore &store, const ClassList &list)
{
    store.writeFile(ClassFiles::ClassList, formatClassList(list));
}

} // namespace tivane
