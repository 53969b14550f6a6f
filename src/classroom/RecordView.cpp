/*
 * Shows the record of games in a sortable table, filtered by child and period, with a summary for
 * one child. openForm fills the child list, then reload flushes the writer's waiting lines, reads
 * the record into m_model and calls applyFilter. Export, printing and clearing all act on the rows
 * the filter shows or the child it names, and clearing ends with another reload. Child list order
 * matters: "Tous les enfants" first, the pupils by first name, "Invités" last, which applyFilter
 * reads from the index.
 */
#include "classroom/RecordView.h"

#include "classroom/ClassFiles.h"
#include "classroom/ClassList.h"
#include "classroom/PupilPictures.h"
#include "classroom/RecordFile.h"
#include "classroom/RecordSheets.h"
#include "classroom/RecordWriter.h"
#include "core/Error.h"
#include "core/Fonts.h"
#include "core/WinColor.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormParts.h"
#include "store/PuzzleStore.h"
#include "widgets/ActionGuard.h"
#include "widgets/Messages.h"
#include "widgets/StoreRetry.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>

namespace tivane {

namespace {

// Every widget placed in build fits within these 780 by 540 pixels.
constexpr QSize FormSize(780, 540);
const QString AllChildren = QStringLiteral("Tous les enfants");
const QString Guests = QStringLiteral("Invités");

// A puzzle gone from the store, or whose thumbnail fails to read, gives a null image, so its rows
// show no picture instead of an error.
QImage thumbnailOf(const PuzzleStore &store, int puzzle)
{
    try {
        return store.contains(puzzle) ? store.readThumbnail(puzzle) : QImage();
    } catch (const Error &) {
        return {};
    }
}

} // namespace

RecordView::RecordView(PuzzleStore &store, RecordWriter *writer, QWidget *parent)
    : FramelessDialog(FormSize, parent), m_store(store), m_writer(writer)
{
    setObjectName(QStringLiteral("TFcarnet"));
    m_retry = new StoreRetry(this);
    m_model = new RecordModel(this);
    m_model->setThumbnailSource([this](int puzzle) { return thumbnailOf(m_store, puzzle); });
    build();
}

RecordView::~RecordView() = default;

void RecordView::build()
{
    applySilverPalette(this);

    QFrame *panel = makeRaisedPanel(this, QStringLiteral("P1"), rect());
    makeFormTitle(panel, QStringLiteral("Carnet de suivi"), QRect(16, 8, 300, 20), 16);

    m_children = new QComboBox(panel);
    m_children->setObjectName(QStringLiteral("CBeleve"));
    m_children->setGeometry(330, 6, 220, 26);
    m_period = new QComboBox(panel);
    m_period->setObjectName(QStringLiteral("CBperiode"));
    m_period->setGeometry(560, 6, 200, 26);
    m_period->addItems({QStringLiteral("Aujourd'hui"), QStringLiteral("Cette semaine"), QStringLiteral("Ce mois-ci"),
                        QStringLiteral("Tout")});
    // applyFilter casts the index to RecordPeriod, so these four items must stay in that type's
    // order.
    m_period->setCurrentIndex(int(RecordPeriod::All));
    connect(m_children, &QComboBox::currentIndexChanged, this, &RecordView::applyFilter);
    connect(m_period, &QComboBox::currentIndexChanged, this, &RecordView::applyFilter);

    m_problems = new QLabel(panel);
    m_problems->setObjectName(QStringLiteral("LProblemes"));
    m_problems->setFont(formFont(12, true));
    m_problems->setWordWrap(true);
    setTextColour(m_problems, winColor(WinColors::Red));
    m_problems->setGeometry(16, 36, 748, 36);

    m_table = new QTableView(panel);
    m_table->setObjectName(QStringLiteral("TVcarnet"));
    m_table->setGeometry(16, 76, 748, 360);
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    // The table opens sorted on the date, newest first.
    m_table->horizontalHeader()->setSortIndicator(RecordModel::DateColumn, Qt::DescendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setIconSize(QSize(RecordModel::ThumbnailSide, RecordModel::ThumbnailSide));
    m_table->verticalHeader()->setDefaultSectionSize(RecordModel::ThumbnailSide + 4);
    m_table->verticalHeader()->hide();
    // One width per column; the array must hold at least RecordModel::ColumnCount values.
    const int widths[] = {130, 130, 220, 60, 100, 55, 50};
    for (int c = 0; c < RecordModel::ColumnCount; ++c)
        m_table->setColumnWidth(c, widths[c]);

    m_summary = new QLabel(panel);
    m_summary->setObjectName(QStringLiteral("LResume"));
    m_summary->setFont(formFont(13, true));
    setTextColour(m_summary, winColor(WinColors::Navy));
    m_summary->setGeometry(16, 442, 748, 22);

    const auto button = [&](const char *name, const QString &text, int left, quint32 colour) {
        return makeSpeedButton(panel, QLatin1String(name), QRect(left, 490, 120, 33), text, formFont(13, true),
                               winColor(colour));
    };
    connect(button("BExporter", QStringLiteral("Exporter…"), 16, WinColors::Navy), &QToolButton::clicked, this,
            &RecordView::chooseExport);
    connect(button("BImprimer", QStringLiteral("Imprimer…"), 146, WinColors::Navy), &QToolButton::clicked, this,
            &RecordView::choosePrinter);
    connect(button("BEffacer", QStringLiteral("Effacer…"), 276, WinColors::Navy), &QToolButton::clicked, this, &RecordView::askClear);
    QToolButton *close = makeSpeedButton(panel, QStringLiteral("Fermer"), QRect(667, 490, 97, 33),
                                         QStringLiteral("FERMER"), formFont(13, true), winColor(WinColors::Maroon));
    connect(close, &QToolButton::clicked, this, &RecordView::closeFromButton);

    m_exportDialog = makeFileDialog(this, QStringLiteral("SD"), QStringLiteral("Exporter le carnet de suivi"),
                                    QFileDialog::AcceptSave);
    m_exportDialog->setNameFilters({QStringLiteral("Fichiers CSV (*.csv)")});
    m_exportDialog->setDefaultSuffix(QStringLiteral("csv"));
    m_exportDialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Only an accepted dialog with a path starts the export.
    connect(m_exportDialog, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted && !m_exportDialog->selectedFiles().isEmpty())
            exportTo(m_exportDialog->selectedFiles().constFirst());
    });
}

bool RecordView::openForm()
{
    ClassList list = emptyClassList();
    // A class list that does not read leaves the form closed and returns false.
    if (!runGuarded(parentWidget(), [&] { list = readClassList(m_store).list; }))
        return false;
    // Blocked so that clearing and refilling does not call applyFilter for each item; reload calls
    // it once after. The refill puts the selection back on "Tous les enfants".
    const QSignalBlocker blocker(m_children);
    m_children->clear();
    m_children->addItem(AllChildren);
    for (const Pupil &pupil : sortedByFirstName(list.pupils))
        m_children->addItem(pupil.firstName);
    m_children->addItem(Guests);
    reload();
    open();
    return true;
}

void RecordView::reload()
{
    // Lines still waiting in the writer are written first, so the games just played appear.
    if (m_writer)
        m_writer->flush();
    RecordReading reading;
    // A record that does not read opens empty, its fault named, so that "Effacer…" can mend it.
    try {
        reading = readRecord(m_store);
        m_readProblems = reading.problems();
    } catch (const Error &error) {
        m_readProblems = error.message();
    }
    m_model->setEntries(std::move(reading.entries));
    applyFilter();
    m_problems->setText(problems());
}

QString RecordView::problems() const
{
    QStringList parts;
    if (!m_readProblems.isEmpty())
        parts << m_readProblems;
    // Waiting lines are named with their count and the writer's failure text, next to any reading
    // problem.
    if (m_writer && !m_writer->unwritten().isEmpty())
        parts << QStringLiteral("%1 partie(s) n'ont pas encore pu être écrites dans le carnet (%2) ; elles le seront "
                                "avec la prochaine.")
                     .arg(m_writer->unwritten().size())
                     .arg(m_writer->failure());
    return parts.join(u' ');
}

QString RecordView::summary() const
{
    return m_summary->text();
}

void RecordView::applyFilter()
{
    RecordFilter filter;
    const int index = m_children->currentIndex();
    // Index 0 is "Tous les enfants" and the last is "Invités"; with no pupils the list is just
    // those two, so index 1 means the guests. An index of -1 or 0 leaves the filter on all
    // children.
    if (index > 0 && index == m_children->count() - 1) {
        filter.children = RecordFilter::Children::Guests;
    } else if (index > 0) {
        filter.children = RecordFilter::Children::One;
        filter.child = m_children->currentText();
    }
    // max guards the -1 of an empty period list.
    filter.period = RecordPeriod(std::max(0, m_period->currentIndex()));
    m_model->setFilter(filter, m_today);
    // The summary is shown only for a single child.
    m_summary->setText(filter.children == RecordFilter::Children::One
                           ? summaryText(summarise(m_model->entries(), m_model->shown()))
                           : QString());
}

QString RecordView::periodText() const
{
    return m_period->currentText();
}

bool RecordView::exportTo(const QString &path)
{
    // Only the entries the filter shows are exported, written through the store's writer to the
    // path chosen.
    return runGuarded(this, [&] {
        m_store.writer().write(path, exportRecord(m_model->entries(), m_model->shown()), QFileInfo(path).fileName());
    });
}

void RecordView::chooseExport()
{
    m_exportDialog->selectFile(QStringLiteral("carnet.csv"));
    m_exportDialog->open();
}

bool RecordView::printOn(QPrinter &printer)
{
    return runGuarded(this, [&] {
        // The class list is read for pictures; a child no longer on it gets the picture of a Pupil
        // holding just the first name.
        ClassList list = readClassList(m_store).list;
        const QList<ChildSheet> sheets =
            childSheets(m_model->entries(), m_model->shown(), [&](const QString &firstName) {
                const std::optional<qsizetype> index = findPupil(list, firstName);
                return pupilPicture(m_store, index ? list.pupils[*index] : Pupil{firstName, {}, {}}, 240);
            });
        // No sheets for the period: an Error, which runGuarded shows, and nothing is printed.
        if (sheets.isEmpty())
            throw Error(QStringLiteral("Aucun enfant de la classe n'a joué sur cette période : il n'y a rien à imprimer."));
        // A false return from paintSheets and a printer left in its error state both count as a
        // failed print.
        if (!paintSheets(printer, sheets, periodText(), [this](int puzzle) { return thumbnailOf(m_store, puzzle); })
            || printer.printerState() == QPrinter::Error)
            throw Error(QStringLiteral("L'impression du carnet de suivi a échoué."));
    });
}

void RecordView::choosePrinter()
{
    // Made once and kept, so the settings chosen in the dialog carry over to the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(QStringLiteral("Carnet de suivi"));
    auto *dialog = new QPrintDialog(m_printer.get(), this);
    dialog->setObjectName(QStringLiteral("PD"));
    // The dialog deletes itself when closed; only the printer outlives it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    connect(dialog, qOverload<QPrinter *>(&QPrintDialog::accepted), this, [this](QPrinter *printer) { printOn(*printer); });
    dialog->open();
}

void RecordView::askClear()
{
    // The filter is read when the question is asked, and the child's name is captured by value, so
    // a later change of filter does not change what is cleared.
    const RecordFilter filter = m_model->filter();
    const bool oneChild = filter.children == RecordFilter::Children::One;
    const QString question = oneChild
        ? QStringLiteral("Effacer toutes les lignes de %1 du carnet de suivi ?").arg(filter.child)
        : QStringLiteral("Effacer tout le carnet de suivi ?");
    askYesNo(this, QStringLiteral("Effacement du carnet de suivi"), question, [this, oneChild, child = filter.child](bool yes) {
        if (!yes)
            return;
        // The second callback reloads whatever its bool says, so the table shows the record as it
        // is after the attempt.
        m_retry->run(
            [this, oneChild, child] {
                if (oneChild)
                    removeFromRecord(m_store, child);
                else
                    clearRecord(m_store);
            },
            [this](bool) { reload(); });
    });
}

} // namespace tivane
