// The class's two text files as a spreadsheet writes them, and the class list.
#include "ErrorOf.h"
#include "TestFiles.h"
#include "classroom/ClassFiles.h"
#include "classroom/ClassList.h"
#include "classroom/CsvFormat.h"
#include "store/PuzzleStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tivane;

namespace {

// Rows as "line:field|field" (a '~' at the end for a row without its line end).
QStringList described(const CsvParse &parse)
{
    QStringList rows;
    for (const CsvRow &row : parse.rows)
        rows << QString::number(row.line) + u':' + row.fields.join(u'|') + (row.terminated ? QString() : QStringLiteral("~"));
    return rows;
}

// Each pupil becomes its first name, '=' and its picture, so a pupil without a picture reads as
// "Amir=".
QStringList firstNames(const ClassList &list)
{
    QStringList names;
    for (const Pupil &pupil : list.pupils)
        names << pupil.firstName + u'=' + pupil.picture;
    return names;
}

} // namespace

// The tests run without a window. Each _data slot fills a table whose rows the slot of the same
// name reads with QFETCH and QTEST.
class TestClassFiles : public QObject
{
    Q_OBJECT

private slots:
    void readsFields_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("breaks");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("unreadable");
        // The enum travels through the data table as an int and is cast back in readsFields.
        const int allowed = int(LineBreaksInFields::Allowed);
        const int refused = int(LineBreaksInFields::Refused);
        // The byte-order mark is dropped from the first field, and rows are numbered from 1.
        QTest::newRow("CR LF, byte-order mark") << QByteArray("\xEF\xBB\xBFpr\xC3\xA9nom;image\r\nL\xC3\xA9o;a.png\r\n")
                                                << allowed << QStringList{"1:prénom|image", "2:Léo|a.png"} << QList<int>{};
        QTest::newRow("LF, no mark") << QByteArray("a;b\nc;d\n") << allowed << QStringList{"1:a|b", "2:c|d"}
                                     << QList<int>{};
        // In quotes, ';' stays in the field and a doubled quote becomes one. The closing "" is a
        // third, empty field.
        QTest::newRow("quoted ; and doubled quotes")
            << QByteArray("\"x;y\";\"dit \"\"non\"\"\";\"\"\r\n") << allowed << QStringList{"1:x;y|dit \"non\"|"}
            << QList<int>{};
        QTest::newRow("empty fields") << QByteArray("a;;\r\n;\r\n") << allowed << QStringList{"1:a||"} << QList<int>{};
        QTest::newRow("line break in a quoted field")
            << QByteArray("\"deux\r\nlignes\";b\r\nc\r\n") << allowed << QStringList{"1:deux\nlignes|b", "3:c"}
            << QList<int>{};
        QTest::newRow("line break refused") << QByteArray("a\r\n\"ouvert;b\r\nc;d\r\n") << refused
                                            << QStringList{"1:a", "3:c|d"} << QList<int>{2};
        // A quote still open at the end of the input is not unreadable here. The field "d" is kept
        // and the row is only marked as having no line end.
        QTest::newRow("last line cut short") << QByteArray("a;b\r\nc;\"d") << refused << QStringList{"1:a|b", "2:c|d~"}
                                             << QList<int>{};
        QTest::newRow("last line without its end") << QByteArray("a;b\r\nc;d") << allowed
                                                   << QStringList{"1:a|b", "2:c|d~"} << QList<int>{};
        QTest::newRow("blank lines skipped, numbers kept")
            << QByteArray("a\r\n\r\n\nb\r\n") << allowed << QStringList{"1:a", "4:b"} << QList<int>{};
        // The lone byte E9 is not valid UTF-8, yet it still reads as é.
        QTest::newRow("Windows-1252 from a spreadsheet")
            << QByteArray("pr\xE9nom\r\nZo\xE9\r\n") << allowed << QStringList{"1:prénom", "2:Zoé"} << QList<int>{};
    }
    void readsFields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, breaks);
        // Decoding and splitting are separate steps: decodeCsvText turns bytes into text, then
        // parseCsv splits it under the chosen line-break rule.
        const CsvParse parse = parseCsv(decodeCsvText(bytes, QStringLiteral("f.csv")), LineBreaksInFields(breaks));
        QTEST(described(parse), "rows");
        QTEST(parse.unreadableLines, "unreadable");
    }

    void writesFields_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // A field is quoted only when it holds ';', a quote or a line break. Every line ends with
        // CR LF.
        QTest::newRow("plain, accents") << QStringList{"Léa", "chat.png"} << QStringLiteral("Léa;chat.png\r\n");
        // An empty last field leaves a trailing ';'.
        QTest::newRow("separator") << QStringList{"a;b", ""} << QStringLiteral("\"a;b\";\r\n");
        QTest::newRow("quote") << QStringList{"le \"grand\""} << QStringLiteral("\"le \"\"grand\"\"\"\r\n");
        // The break inside a quoted field stays a bare LF, while the line itself ends with CR LF.
        QTest::newRow("line break") << QStringList{"a\nb", "c"} << QStringLiteral("\"a\nb\";c\r\n");
    }
    void writesFields()
    {
        QFETCH(QStringList, fields);
        QTEST(csvLine(fields), "line");
        // Reading the written line gives back exactly the same fields, so writing and reading are
        // inverses on these rows.
        const CsvParse back = parseCsv(csvLine(fields), LineBreaksInFields::Allowed);
        QCOMPARE(back.rows.size(), 1);
        QCOMPARE(back.rows[0].fields, fields);
    }

    void refusesBinaryAndHugeFiles()
    {
        QTemporaryDir dir;
        PuzzleStore store(dir.path());
        // The length 12 is given so that the NUL and the two control bytes after the line end are
        // written too: 9 bytes of text, then 3 more.
        QVERIFY(writeBytes(dir.path(), ClassFiles::ClassList, QByteArray("pr\xC3\xA9nom\r\n\0\x01\x02", 12)));
        QVERIFY(errorOf([&] { readClassList(store); }).contains(QStringLiteral("ce n'est pas un fichier texte")));

        // Resizing gives a file one byte over ClassFiles::MaxClassListBytes without writing any
        // data. The error must name the file in French quotes and say it is too large.
        QFile huge(QDir(dir.path()).filePath(ClassFiles::ClassList));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(ClassFiles::MaxClassListBytes + 1));
        huge.close();
        const QString message = errorOf([&] { readClassList(store); });
        QVERIFY2(message.contains(QStringLiteral("« eleves.csv »")) && message.contains(QStringLiteral("trop grand")),
                 qPrintable(message));
    }

    void readsClassList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("pupils");
        QTest::addColumn<QList<int>>("skipped");
        QTest::addColumn<QList<int>>("droppedPictures");
        // The header row is not a pupil, the mark is dropped, and an empty image cell gives an
        // empty picture.
        QTest::newRow("as written") << QByteArray("\xEF\xBB\xBFpr\xC3\xA9nom;image\r\nL\xC3\xA9o;lion.png\r\nAmir;\r\n")
                                    << QStringList{"Léo=lion.png", "Amir="} << QList<int>{} << QList<int>{};
        // The header is matched regardless of case, spaces and accents ("PRENOM" finds prénom),
        // columns may come in any order, and cells are trimmed.
        QTest::newRow("header spelled otherwise, LF")
            << QByteArray("Image ; PRENOM\nchat.png; Zo\xC3\xA9 \n") << QStringList{"Zoé=chat.png"} << QList<int>{}
            << QList<int>{};
        QTest::newRow("no picture column") << QByteArray("prénom\r\nNina\r\n") << QStringList{"Nina="} << QList<int>{}
                                           << QList<int>{};
        QTest::newRow("empty, too long, repeated")
            << QByteArray("prénom;image\r\n;a.png\r\nAnna\r\n" + QByteArray(31, 'x') + "\r\n" + QByteArray(30, 'y')
                          + "\r\nANNA\r\n")
            << QStringList{"Anna=", QString(30, u'y') + u'='} << QList<int>{2, 4, 6} << QList<int>{};
        QTest::newRow("picture outside the folder")
            << QByteArray("prénom;image\r\nTom;../puz0.tvn\r\nEva;sous/dossier.png\r\nIda;ok.png\r\n")
            << QStringList{"Tom=", "Eva=", "Ida=ok.png"} << QList<int>{} << QList<int>{2, 3};
        // The 30-letter limit counts characters, not the 60 UTF-8 bytes.
        QTest::newRow("name of 30 accented letters")
            << (QByteArray("prénom\r\n") + QString(30, u'é').toUtf8() + "\r\n") << QStringList{QString(30, u'é') + u'='}
            << QList<int>{} << QList<int>{};
    }
    void readsClassList()
    {
        QFETCH(QByteArray, bytes);
        const ClassListReading reading = parseClassList(decodeCsvText(bytes, ClassFiles::ClassList));
        QTEST(firstNames(reading.list), "pupils");
        QTEST(reading.skippedLines, "skipped");
        QTEST(reading.droppedPictureLines, "droppedPictures");
        // problems() is empty exactly when no line was skipped and no picture was dropped.
        QCOMPARE(reading.problems().isEmpty(), reading.skippedLines.isEmpty() && reading.droppedPictureLines.isEmpty());
    }

    void problemsNameTheLines()
    {
        const ClassListReading reading =
            parseClassList(QStringLiteral("prénom;image\r\n\r\nAnna\r\nanna\r\nBo;a/b\r\n;\"x\"\r\n"));
        QCOMPARE(reading.skippedLines, (QList<int>{4, 6}));
        QVERIFY2(reading.problems().contains(QStringLiteral("lignes 4 et 6")), qPrintable(reading.problems()));
        // The single line with a dropped picture (5, "a/b") is still written as "lignes".
        QVERIFY2(reading.problems().contains(QStringLiteral("(lignes 5)")), qPrintable(reading.problems()));
    }

    void refusesListWithoutFirstNames()
    {
        // A header without a prénom column is an error, and its message names the missing column.
        const QString message = errorOf([] { parseClassList(QStringLiteral("nom;image\r\nLéo;\r\n")); });
        QVERIFY2(message.contains(QStringLiteral("« prénom »")), qPrintable(message));
    }

    void savesAsWrittenWithUnknownColumnsAndUnreadLines()
    {
        QTemporaryDir dir;
        PuzzleStore store(dir.path());
        // The input has LF endings, an extra "note" column first, a line of empty cells (3) and a
        // line with no first name (5).
        QVERIFY(writeBytes(dir.path(), ClassFiles::ClassList,
                           QByteArray("note;image;pr\xC3\xA9nom\nsage;a.png;L\xC3\xA9o\n;;\n\"dit \"\"bof\"\"\";;Zo\xC3\xA9\n"
                                      "x;y;\n")));
        ClassListReading reading = readClassList(store);
        QCOMPARE(firstNames(reading.list), (QStringList{"Léo=a.png", "Zoé="}));
        Pupil added;
        added.firstName = QStringLiteral("Inès");
        reading.list.pupils << added;
        reading.list.pupils[0].picture = QStringLiteral("b.png");
        saveClassList(store, reading.list);
        // Saving adds the mark and CR LF, keeps the column order and quotes the note again. It
        // drops the empty line, writes the new pupil Inès after Zoé, and keeps the unread "x;y;"
        // at the end.
        QCOMPARE(fileBytes(dir.path(), ClassFiles::ClassList),
                 QByteArray("\xEF\xBB\xBFnote;image;pr\xC3\xA9nom\r\nsage;b.png;L\xC3\xA9o\r\n\"dit \"\"bof\"\"\";;Zo\xC3\xA9\r\n"
                            ";;In\xC3\xA8s\r\nx;y;\r\n"));
        QCOMPARE(readClassList(store).list, reading.list);
    }

    void accessColumns_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<int>("readAccess");
        QTest::addColumn<int>("readStepMs");
        QTest::addColumn<QString>("written");
        const int mouse = int(PupilAccess::Mouse);
        const int one = int(PupilAccess::OneSwitch);
        const int two = int(PupilAccess::TwoSwitches);
        // Empty or "souris" means mouse with no delay, and both cells are written back empty.
        QTest::newRow("empty") << "" << "" << mouse << 0 << ";";
        QTest::newRow("souris") << "souris" << "" << mouse << 0 << ";";
        QTest::newRow("one switch, comma") << "un contacteur" << "0,5" << one << 500 << "un contacteur;0,5";
        // Case and extra spaces in the access are ignored. A point or a comma is accepted, and a
        // comma is always written back.
        QTest::newRow("one switch, point") << " Un  Contacteur " << "2.5" << one << 2500 << "un contacteur;2,5";
        QTest::newRow("two switches, whole seconds") << "deux contacteurs" << "3" << two << 3000 << "deux contacteurs;3";
        // 0.1 s is raised to 500 ms and 12 s is lowered to 5000 ms.
        QTest::newRow("too short") << "un contacteur" << "0,1" << one << 500 << "un contacteur;0,5";
        QTest::newRow("too long") << "un contacteur" << "12" << one << 5000 << "un contacteur;5";
        // 1.26 s is rounded to the tenth: 1300 ms, written "1,3".
        QTest::newRow("to the tenth") << "un contacteur" << "1,26" << one << 1300 << "un contacteur;1,3";
        // A delay that is not a number reads as 0 and is written back empty.
        QTest::newRow("not a number") << "un contacteur" << "vite" << one << 0 << "un contacteur;";
        // An unknown access falls back to mouse, and its delay is dropped too.
        QTest::newRow("unknown access") << "joystick" << "nan" << mouse << 0 << ";";
    }

    // The switch columns read as the teacher's spreadsheet writes them, and are written back
    // with a decimal comma.
    void accessColumns()
    {
        QFETCH(QString, access);
        QFETCH(QString, delay);
        QFETCH(int, readAccess);
        QFETCH(int, readStepMs);
        QFETCH(QString, written);
        const ClassListReading reading =
            parseClassList(QStringLiteral("prénom;image;accès;délai\r\nLéo;;%1;%2\r\n").arg(access, delay));
        QCOMPARE(reading.list.pupils.size(), 1);
        const Pupil &pupil = reading.list.pupils[0];
        QCOMPARE(int(pupil.access), readAccess);
        QCOMPARE(pupil.scanStepMs, readStepMs);
        // scanStepOf uses 1500 ms when no delay is stored (0).
        QCOMPARE(scanStepOf(pupil), readStepMs ? readStepMs : 1500);
        const QString text = QString::fromUtf8(formatClassList(reading.list));
        QVERIFY2(text.endsWith(QStringLiteral("Léo;;") + written + QStringLiteral("\r\n")), qPrintable(text));
    }

    // A list without the switch columns gains them only when a child plays with switches.
    void accessColumnsAreAddedWhenUsed()
    {
        ClassList list = parseClassList(QStringLiteral("prénom;image;note\r\nLéo;;sage\r\nZoé;;\r\n")).list;
        QCOMPARE(list.columns, (QStringList{"prénom", "image", "note"}));
        // With no pupil on switches, the list is written back with its three columns only.
        QCOMPARE(formatClassList(list), QByteArray("\xEF\xBB\xBFpr\xC3\xA9nom;image;note\r\nL\xC3\xA9o;;sage\r\nZo\xC3\xA9;;\r\n"));
        list.pupils[1].access = PupilAccess::OneSwitch;
        list.pupils[1].scanStepMs = 2000;
        const QByteArray bytes = formatClassList(list);
        // Once one pupil uses a switch, accès and délai are appended after the existing columns.
        // Other rows get empty cells, and 2000 ms is written "2".
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBFpr\xC3\xA9nom;image;note;acc\xC3\xA8s;d\xC3\xA9lai\r\n"
                                   "L\xC3\xA9o;;sage;;\r\nZo\xC3\xA9;;;un contacteur;2\r\n"));
        QCOMPARE(parseClassList(decodeCsvText(bytes, ClassFiles::ClassList)).list.pupils, list.pupils);
    }

    void newListHasTheDefaultHeader()
    {
        QTemporaryDir dir;
        PuzzleStore store(dir.path());
        // A store without the file reads as an empty list.
        ClassList list = readClassList(store).list;
        QVERIFY(list.pupils.isEmpty());
        Pupil pupil;
        pupil.firstName = QStringLiteral("Noé; le grand");
        list.pupils << pupil;
        saveClassList(store, list);
        // The default header is prénom;image. The name holding ';' is quoted, and the empty
        // picture leaves a trailing ';'.
        QCOMPARE(fileBytes(dir.path(), ClassFiles::ClassList),
                 QByteArray("\xEF\xBB\xBFpr\xC3\xA9nom;image\r\n\"No\xC3\xA9; le grand\";\r\n"));
    }

    void firstNameRules_data()
    {
        QTest::addColumn<QString>("name");
        // self is the index of the pupil being renamed, and -1 stands for a new pupil.
        QTest::addColumn<int>("self");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new") << QStringLiteral("Yanis") << -1 << true;
        QTest::newRow("empty") << QString() << -1 << false;
        QTest::newRow("30 letters") << QString(30, u'a') << -1 << true;
        QTest::newRow("31 letters") << QString(31, u'a') << -1 << false;
        QTest::newRow("taken, other case") << QStringLiteral("LÉA") << -1 << false;
        // Index 0 is Léa herself, so her own name in another case is accepted, while "tom" still
        // clashes with Tom at index 1.
        QTest::newRow("its own name, other case") << QStringLiteral("LÉA") << 0 << true;
        QTest::newRow("taken by another") << QStringLiteral("tom") << 0 << false;
        QTest::newRow("line break") << QStringLiteral("a\nb") << -1 << false;
    }
    void firstNameRules()
    {
        QFETCH(QString, name);
        QFETCH(int, self);
        ClassList list = emptyClassList();
        list.pupils << Pupil{QStringLiteral("Léa"), {}, {}} << Pupil{QStringLiteral("Tom"), {}, {}};
        // A negative self becomes nullopt, so every pupil counts as taken.
        const std::optional<QString> problem =
            firstNameProblem(name, list, self < 0 ? std::nullopt : std::optional<qsizetype>(self));
        QTEST(!problem.has_value(), "accepted");
    }

    void sortsByFirstNameInFrenchOrder()
    {
        const QList<Pupil> sorted = sortedByFirstName({Pupil{QStringLiteral("fanny"), {}, {}}, Pupil{QStringLiteral("Élodie"), {}, {}},
                                                       Pupil{QStringLiteral("Eddy"), {}, {}}, Pupil{QStringLiteral("Zoé"), {}, {}}});
        ClassList list;
        list.pupils = sorted;
        // Case is ignored, so fanny sorts between Élodie and Zoé. É sorts with E, after Eddy.
        QCOMPARE(firstNames(list), (QStringList{"Eddy=", "Élodie=", "fanny=", "Zoé="}));
    }
};

QTEST_GUILESS_MAIN(TestClassFiles)
#include "tst_classfiles.moc"
