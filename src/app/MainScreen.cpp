/*
 * The frameless full-screen window of the game, which builds the top bar and the play board and
 * wires together the game session, the player session, the board modes, the idle demonstration and
 * the teacher's gate. At start-up the constructor builds the top bar before the board; the first
 * paint queues screenIsUp(), which seeds an empty store and scans the puzzles, and the first
 * rebuilt list starts the demonstration and the welcome. A turn runs from JOUER through
 * PlayerSession's readyToChoose to the chooser, then choiceMade() starts the GameSession, and
 * gameEnded() shows the outcome, a win leading back to JOUER. The chooser, the message dialogs and
 * the teacher's forms are made on first use; teacher actions, creation and closing pass through
 * the TeacherGate first.
 */
#include "app/MainScreen.h"

#include "app/SoundBank.h"
#include "app/dialogs/AboutBox.h"
#include "app/dialogs/InstructionsDialog.h"
#include "app/dialogs/TimeOutDialog.h"
#include "app/dialogs/WinDialog.h"
#include "authoring/CreationForm.h"
#include "classroom/ClassListForm.h"
#include "classroom/LockForm.h"
#include "classroom/TeacherGate.h"
#include "classroom/PlayerSession.h"
#include "classroom/RecordView.h"
#include "authoring/EditingForm.h"
#include "core/BuiltinResources.h"
#include "core/Fonts.h"
#include "core/WinColor.h"
#include "library/PuzzleChooser.h"
#include "play/AccessPlay.h"
#include "play/BoardModes.h"
#include "play/BoardSurface.h"
#include "play/GameSession.h"
#include "play/IdleDemo.h"
#include "play/IdleTimer.h"
#include "play/PlayBoard.h"
#include "printing/PrintForm.h"
#include "store/PuzzleStore.h"
#include "store/StarterPuzzles.h"
#include "widgets/ActionGuard.h"
#include "widgets/DroppedFiles.h"
#include "widgets/FormParts.h"
#include "widgets/Messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tivane {

namespace {

// Height of each top-bar button and of the child-name label; the clock label repeats the same 33
// as a literal.
constexpr int ButtonHeight = 33;
constexpr int GlyphSize = 24;

// Turns one of the built-in pictures into an icon for a top-bar button.
QIcon glyph(const char *path)
{
    return QIcon(QPixmap::fromImage(BuiltinResources::picture(path)));
}

QRect primaryScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, for instance when the program runs without a display, the window
    // falls back to an 800 x 600 area.
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

} // namespace

MainScreen::MainScreen(PuzzleStore &store) : MainScreen(store, primaryScreenGeometry()) {}

// The layout is computed in the initializer list from the screen size, so it is ready before
// buildTopBar() and buildPlay() read its widths and positions.
MainScreen::MainScreen(PuzzleStore &store, const QRect &screenGeometry, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_store(store),
      m_layout(computeScreenLayout(screenGeometry.width(), screenGeometry.height())),
      m_sounds(new SoundBank(this)),
      m_idleTimer(new IdleTimer(this))
{
    setObjectName(QStringLiteral("TDepart"));
    setGeometry(screenGeometry);
    // Picture files dropped here become puzzles.
    setAcceptDrops(true);
    // The silver palette is applied first, then its text colours are overridden to black for the
    // labels and buttons that do not set their own.
    applySilverPalette(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    setPalette(palette);
    setFont(formFont(11));
    // Tracking lets mouseMoveEvent() fire with no button held, so a bare pointer move over the
    // form counts as activity.
    setMouseTracking(true);

    // The top bar comes first: buildPlay() connects handlers that write to the title and
    // child-name labels made here.
    buildTopBar();
    buildPlay();

    // Started last, once BoardModes has been given the timer in buildPlay().
    m_idleTimer->start();
}

MainScreen::~MainScreen() = default;

QToolButton *MainScreen::makeTopBarButton(const char *name, int left, int width, const QString &caption)
{
    // Every top-bar button sits at y 0 with the shared height; only the left edge and width vary.
    QToolButton *button = makeSpeedButton(this, QLatin1String(name), QRect(left, 0, width, ButtonHeight),
                                          caption, formFont(13, true), Qt::black);
    button->setIconSize(QSize(GlyphSize, GlyphSize));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Moves over the top bar are counted here, not again by the form behind.
    button->setAttribute(Qt::WA_NoMousePropagation);
    return button;
}

void MainScreen::buildTopBar()
{
    m_soundOnGlyph = BuiltinResources::picture(BuiltinResources::GlyphSoundOn);
    m_soundOffGlyph = BuiltinResources::picture(BuiltinResources::GlyphSoundOff);

    m_createButton = makeTopBarButton("Bcreer", 0, 97, QStringLiteral("CREER"));
    m_createButton->setIcon(glyph(BuiltinResources::GlyphCreate));
    // JOUER starts at 96, one pixel inside CREER's 97-pixel width, so their borders overlap.
    m_playButton = makeTopBarButton("Bjouer", 96, 97, QStringLiteral("JOUER"));
    m_playButton->setIcon(glyph(BuiltinResources::GlyphPlay));

    m_clockLabel = new QLabel(QStringLiteral("00:00"), this);
    m_clockLabel->setObjectName(QStringLiteral("Ltemps"));
    m_clockLabel->setGeometry(200, 0, 73, 33);
    m_clockLabel->setFont(formFont(27, true));
    m_clockLabel->setAlignment(Qt::AlignCenter);
    m_clockLabel->setAutoFillBackground(true);
    QPalette clock = m_clockLabel->palette();
    clock.setColor(QPalette::Window, winColor(WinColors::White));
    clock.setColor(QPalette::WindowText, winColor(WinColors::Navy));
    m_clockLabel->setPalette(clock);
    m_clockLabel->setAttribute(Qt::WA_NoMousePropagation);
    // Hidden until showClock() finds the countdown is to be shown.
    m_clockLabel->hide();

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("Ltitre"));
    // The title's width comes from the layout, so it stretches with the screen up to the
    // right-hand buttons.
    m_titleLabel->setGeometry(280, 4, m_layout.titleWidth, 25);
    m_titleLabel->setFont(formFont(21));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    setTextColour(m_titleLabel, winColor(WinColors::Purple));
    m_titleLabel->setAttribute(Qt::WA_NoMousePropagation);

    // Over the title's empty right end: placed and sized by showChildName().
    m_childLabel = new QLabel(this);
    m_childLabel->setObjectName(QStringLiteral("Leleve"));
    m_childLabel->setFont(formFont(17, true));
    m_childLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(m_childLabel, winColor(WinColors::Navy));
    // Transparent to the mouse so clicks and moves fall through to the title beneath, whose moves
    // are watched.
    m_childLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_childLabel->hide();

    m_modelButton = makeTopBarButton("bsoluce", m_layout.modelButtonLeft, 33, QStringLiteral("M"));
    m_modelButton->setFont(formFont(24, true));
    setTextColour(m_modelButton, winColor(WinColors::Red));
    m_modelButton->setToolTip(QStringLiteral("Afficher le modèle"));

    // Starts with the sound-on glyph to match m_soundOn; soundClicked() swaps the two glyphs kept
    // above.
    m_soundButton = makeTopBarButton("Bson", m_layout.soundButtonLeft, 33, QString());
    m_soundButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_soundButton->setIconSize(QSize(20, 20));
    m_soundButton->setIcon(QIcon(QPixmap::fromImage(m_soundOnGlyph)));
    m_soundButton->setToolTip(QStringLiteral("Effets sonores"));

    m_instructionsButton = makeTopBarButton("Bins", m_layout.instructionsButtonLeft, 33, QString());
    m_instructionsButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_instructionsButton->setIcon(glyph(BuiltinResources::GlyphInstructions));
    m_instructionsButton->setToolTip(QStringLiteral("Afficher les instructions de jeu"));

    m_aboutButton = makeTopBarButton("baide", m_layout.aboutButtonLeft, 33, QStringLiteral("?"));
    m_aboutButton->setFont(formFont(21, true));
    setTextColour(m_aboutButton, winColor(WinColors::Green));
    m_aboutButton->setToolTip(QStringLiteral("A propos de Tivane"));

    m_quitButton = makeTopBarButton("bquitter", m_layout.quitButtonLeft, 81, QStringLiteral("QUITTER"));

    // Moves over the form, the title and every top-bar button but the instructions' are watched.
    for (QWidget *w : {static_cast<QWidget *>(m_createButton), static_cast<QWidget *>(m_playButton),
                       static_cast<QWidget *>(m_titleLabel), static_cast<QWidget *>(m_modelButton),
                       static_cast<QWidget *>(m_soundButton), static_cast<QWidget *>(m_aboutButton),
                       static_cast<QWidget *>(m_quitButton)}) {
        // Since each of these blocks propagation to the form, the filter is what still reports
        // their moves; the instructions button and the clock block it too but are not watched, so
        // moves over them count nowhere.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(m_createButton, &QToolButton::clicked, this, &MainScreen::createClicked);
    connect(m_playButton, &QToolButton::clicked, this, &MainScreen::playClicked);
    connect(m_aboutButton, &QToolButton::clicked, this, &MainScreen::aboutClicked);
    connect(m_instructionsButton, &QToolButton::clicked, this, &MainScreen::instructionsClicked);
    connect(m_soundButton, &QToolButton::clicked, this, &MainScreen::soundClicked);
    connect(m_quitButton, &QToolButton::clicked, this, &MainScreen::quitClicked);
}

void MainScreen::buildPlay()
{
    m_board = new BoardSurface(this);
    m_board->setObjectName(QStringLiteral("DX"));
    // The board fills the area below the top bar, sized from the layout.
    m_board->setGeometry(0, TopBarHeight, m_layout.boardWidth, m_layout.boardHeight);

    m_play = new PlayBoard(m_board, m_layout, this);
    connect(m_play, &PlayBoard::soundRequested, this, &MainScreen::playSound);
    connect(m_play, &PlayBoard::titleChanged, this, [this](const QString &title) {
        m_titleLabel->setText(title);
        showChildName();
    });

    // The session plays its games on m_play; its countdown drives the clock label through
    // showClock().
    m_session = new GameSession(*m_play, this);
    connect(&m_session->countdown(), &Countdown::changed, this, &MainScreen::showClock);
    connect(m_session, &GameSession::ended, this, &MainScreen::gameEnded);

    m_demo = new IdleDemo(m_board, m_layout, m_store, m_random, this);
    // The demonstration uses the returned duration, zero when sound is off; its puzzle numbers
    // come from the chooser, which is built here if not yet made.
    m_demo->turnSound = [this] { return playTurnSoundForDemo(); };
    m_demo->puzzleNumbers = [this] { return chooser()->puzzleNumbers(); };

    m_modes = new BoardModes(*m_play, *m_demo, *m_idleTimer, this);
    // BoardModes receives the board's input and decides whether it goes to the game, the
    // demonstration or nowhere, according to the overlays reported open.
    m_modes->takeInputFrom(*m_board);
    // The keys go to the board, for keyboard and switch play.
    m_board->setFocus();

    m_players = new PlayerSession(m_store, m_layout.scale, this);
    // Qt runs slots in connection order, so PlayerSession handles a started game before the
    // child's access is read below and before the gate is told the game was dealt.
    connect(m_session, &GameSession::started, m_players, &PlayerSession::gameStarted);
    // Each game is played the way its child plays, from its deal on.
    connect(m_session, &GameSession::started, this, [this] { m_modes->access().setSettings(accessOfChild()); });
    connect(m_session, &GameSession::ended, m_players, &PlayerSession::gameEnded);
    connect(m_players, &PlayerSession::readyToChoose, this, &MainScreen::openChooser);
    connect(m_players, &PlayerSession::cancelled, this, [this] { m_modes->closed(Overlay::Chooser); });
    connect(m_players, &PlayerSession::childNameChanged, this, &MainScreen::showChildName);
    // The next child to come is asked who they are.
    connect(m_modes, &BoardModes::demonstrationStarted, m_players, &PlayerSession::forget);

    m_gate = new TeacherGate(m_store, {}, this);
    // A game dealt gives the board back to the children: the teacher's functions close.
    connect(m_session, &GameSession::started, this, [this] { m_gate->lock().gameDealt(); });
}

AccessSettings MainScreen::accessOfChild() const
{
    // The scan step is copied whatever the access; the switch has no default, so a value it does
    // not list keeps the mode AccessSettings starts with.
    const PlayerSession::Access child = m_players->childAccess();
    AccessSettings settings;
    settings.scanStepMs = child.scanStepMs;
    switch (child.access) {
    case PupilAccess::Mouse:
        settings.mode = AccessMode::Pointer;
        break;
    case PupilAccess::OneSwitch:
        settings.mode = AccessMode::OneSwitch;
        break;
    case PupilAccess::TwoSwitches:
        settings.mode = AccessMode::TwoSwitches;
        break;
    }
    return settings;
}

// Built for the first list, once the first frame is up, or when first needed before that.
PuzzleChooser *MainScreen::chooser()
{
    // The connections below are made once, with the chooser's creation.
    if (m_chooser)
        return m_chooser;
    m_chooser = new PuzzleChooser(m_store, this);
    connect(m_chooser, &PuzzleChooser::finished, this, &MainScreen::choiceMade);
    connect(m_chooser, &PuzzleChooser::listRebuilt, this, &MainScreen::listRebuilt);
    // The chooser's menu opens the editing and print forms over the chooser, which stays open.
    connect(m_chooser, &PuzzleChooser::modifyRequested, this, [this](int n) { editingForm()->openFor(n); });
    connect(m_chooser, &PuzzleChooser::printRequested, this, [this](int n) { printForm()->openFor(n); });
    connect(m_chooser, &PuzzleChooser::classListRequested, this, [this] { classListForm()->openForm(); });
    connect(m_chooser, &PuzzleChooser::recordRequested, this, [this] { recordView()->openForm(); });
    connect(m_chooser, &PuzzleChooser::lockRequested, this, [this] { lockForm()->openForm(); });
    // The chooser calls this before opening its teacher menu, so the menu opens only once the gate
    // allows.
    m_chooser->teacherMenuGate = [this](std::function<void()> openMenu) { inChooserOnceAllowed(std::move(openMenu)); };
    // Pictures dropped on the chooser: once the lock lets the teacher in, it closes as with
    // ANNULER and the creation form opens.
    connect(m_chooser, &PuzzleChooser::picturesDropped, this, [this](const QStringList &paths) {
        inChooserOnceAllowed([this, paths] {
            if (m_chooser->isVisible())
                m_chooser->reject();
            makePuzzlesFrom(paths);
        });
    });
    return m_chooser;
}

// Built once the first frame is up, or when first needed before that.
void MainScreen::buildMessageDialogs()
{
    // All four dialogs are made together, so testing the first is enough.
    if (m_winDialog)
        return;
    m_winDialog = new WinDialog(this);
    connect(m_winDialog, &QDialog::finished, this, &MainScreen::winDialogClosed);
    m_timeOutDialog = new TimeOutDialog(this);
    connect(m_timeOutDialog, &QDialog::finished, this, &MainScreen::timeOutClosed);
    m_instructions = new InstructionsDialog(this);
    connect(m_instructions, &QDialog::finished, this, [this] { m_modes->closed(Overlay::Instructions); });
    m_aboutBox = new AboutBox(this);
    connect(m_aboutBox, &QDialog::finished, this, [this] { m_modes->closed(Overlay::AboutBox); });
}

// The chooser's list follows the store by itself.
CreationForm *MainScreen::creationForm()
{
    if (!m_creationForm) {
        // Parented to the main screen, not to the chooser, since CREER opens it without the
        // chooser.
        m_creationForm = new CreationForm(m_store, this);
        connect(m_creationForm, &QDialog::finished, this, [this] { m_modes->closed(Overlay::CreationForm); });
        keepOpenAfter(m_creationForm);
    }
    return m_creationForm;
}

EditingForm *MainScreen::editingForm()
{
    if (!m_editingForm) {
        // Parented to the chooser, so it opens over it; the print, class-list, record and lock
        // forms below are made the same way.
        m_editingForm = new EditingForm(m_store, chooser());
        keepOpenAfter(m_editingForm);
    }
    return m_editingForm;
}

PrintForm *MainScreen::printForm()
{
    if (!m_printForm) {
        m_printForm = new PrintForm(m_store, chooser());
        keepOpenAfter(m_printForm);
    }
    return m_printForm;
}

ClassListForm *MainScreen::classListForm()
{
    if (!m_classListForm) {
        m_classListForm = new ClassListForm(m_store, chooser());
        connect(m_classListForm, &ClassListForm::pupilRenamed, m_players, &PlayerSession::pupilRenamed);
        connect(m_classListForm, &ClassListForm::pupilRemoved, m_players, &PlayerSession::pupilRemoved);
        keepOpenAfter(m_classListForm);
    }
    return m_classListForm;
}

RecordView *MainScreen::recordView()
{
    if (!m_recordView) {
        m_recordView = new RecordView(m_store, &m_players->recordWriter(), chooser());
        keepOpenAfter(m_recordView);
    }
    return m_recordView;
}

LockForm *MainScreen::lockForm()
{
    if (!m_lockForm) {
        m_lockForm = new LockForm(m_store, *m_gate, chooser());
        keepOpenAfter(m_lockForm);
    }
    return m_lockForm;
}

// --- The teacher's lock -----------------------------------------------------------------------

void MainScreen::guarded(std::function<void()> action)
{
    // Three paths: the gate lets through and the action runs at once; a request is already showing
    // and this one is dropped, not queued; or the code is asked and the action runs only on
    // success.
    if (m_gate->letThrough()) {
        action();
        return;
    }
    if (m_gate->isAsking())
        return;
    // The code dialog holds the board as a form does: the demonstration waits behind it, the
    // game's clock goes on.
    m_modes->opened(Overlay::CodeDialog);
    // Both the success and the cancel callbacks close the CodeDialog overlay, so BoardModes never
    // keeps it open after the code dialog is gone.
    m_gate->ask(
        this,
        [this, action = std::move(action)] {
            m_modes->closed(Overlay::CodeDialog);
            action();
        },
        [this] { m_modes->closed(Overlay::CodeDialog); });
}

// Each form given here tells the lock it was used when it closes, as long as a code is set.
void MainScreen::keepOpenAfter(QDialog *form)
{
    connect(form, &QDialog::finished, this, [this] {
        if (m_gate->lock().hasCode())
            m_gate->lock().used();
    });
}

void MainScreen::inChooserOnceAllowed(std::function<void()> action)
{
    // When locked, the code is asked over the chooser; nothing runs if it is refused, and no
    // overlay is reported since the chooser already holds the board.
    if (!m_gate->letThrough()) {
        m_gate->ask(chooser(), std::move(action));
        return;
    }
    const QString problem = m_gate->untoldProblem();
    if (problem.isEmpty()) {
        action();
        return;
    }
    // Let through but with a problem the gate has not yet reported: the message is shown over the
    // chooser and given the action, rather than running it at once.
    showError(chooser(),
              problem + QStringLiteral("\nLes fonctions de l'enseignant ne sont donc pas verrouillées."),
              std::move(action));
}

// --- Start-up ---------------------------------------------------------------------------------

void MainScreen::paintEvent(QPaintEvent *)
{
    // std::exchange returns the old flag and clears it, so only the first paint queues
    // screenIsUp().
    if (!std::exchange(m_firstPaint, false))
        return;
    // The list is built once the screen is up, after this paint.
    QTimer::singleShot(0, this, &MainScreen::screenIsUp);
}

void MainScreen::screenIsUp()
{
    emit firstFrameShown();
    buildMessageDialogs();
    // Seeding happens at most once; the flag is cleared even when the store is read-only.
    if (std::exchange(m_seedStore, false)) {
        // A read-only store cannot take them: its empty list is explained instead.
        if (m_store.isReadOnly())
            showError(this, QStringLiteral("Le dossier des puzzles %1 est vide et en lecture seule : les puzzles de "
                                           "départ ne peuvent pas y être ajoutés, et la liste des puzzles reste vide.")
                                .arg(quoted(QDir::toNativeSeparators(m_store.directory()))));
        else
            runGuarded(this, [this] { addStarterPuzzles(m_store); });
    }
    // Scanning rebuilds the list, which calls listRebuilt() through the connection made in
    // chooser().
    chooser()->scanPuzzles();
}

void MainScreen::listRebuilt()
{
    // Only the first rebuild starts the demonstration and the welcome; later rebuilds change
    // nothing here.
    if (std::exchange(m_thumbnailsReady, true))
        return;
    // The first list gives the first demonstration its picture.
    m_demo->setUpNewDemo();
    m_play->startWelcome();
}

// --- Sounds -----------------------------------------------------------------------------------

void MainScreen::playSound(Sound sound)
{
    if (m_soundOn)
        m_sounds->play(sound);
}

int MainScreen::playTurnSoundForDemo()
{
    if (!m_soundOn)
        return 0;
    m_sounds->play(Sound::Turn);
    // A negative duration is clamped to zero, so the demonstration never waits a negative time.
    return std::max(0, m_sounds->durationMs(Sound::Turn));
}

void MainScreen::soundClicked()
{
    m_soundOn = !m_soundOn;
    m_soundButton->setIcon(QIcon(QPixmap::fromImage(m_soundOn ? m_soundOnGlyph : m_soundOffGlyph)));
}

// --- Dialogs ----------------------------------------------------------------------------------
// What each of them does to the board and the demonstration is BoardModes' to say.

void MainScreen::createClicked()
{
    // A second CREER while the form is open does nothing, neither asking the code nor reopening.
    if (creationForm()->isVisible())
        return;
    guarded([this] {
        m_modes->opened(Overlay::CreationForm);
        // The member is used directly, creationForm() having made it just above.
        m_creationForm->openFor(NewPuzzle);
    });
}

void MainScreen::makePuzzlesFrom(const QStringList &paths)
{
    // When the form is already open the dropped pictures join it without asking the gate again.
    if (creationForm()->isVisible()) {
        m_creationForm->addDroppedPictures(paths);
        return;
    }
    guarded([this, paths] {
        m_modes->opened(Overlay::CreationForm);
        m_creationForm->openWithPictures(paths);
    });
}

void MainScreen::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying local file paths are accepted; others show as refused.
    if (!localPathsIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainScreen::dropEvent(QDropEvent *event)
{
    const QStringList paths = localPathsIn(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over, not inside it.
    QTimer::singleShot(0, this, [this, paths] { makePuzzlesFrom(paths); });
}

void MainScreen::aboutClicked()
{
    buildMessageDialogs();
    if (m_aboutBox->isVisible())
        return;
    m_modes->opened(Overlay::AboutBox);
    m_aboutBox->open();
}

void MainScreen::instructionsClicked()
{
    buildMessageDialogs();
    m_modes->opened(Overlay::Instructions);
    m_instructions->open();
}

// QUITTER ends the program at once, whatever runs, once the lock lets it.
void MainScreen::quitClicked() { close(); }

void MainScreen::closeEvent(QCloseEvent *event)
{
    // While locked, the close is ignored and the code asked; on success close() runs this handler
    // again.
    if (!m_gate->letThrough()) {
        event->ignore();
        guarded([this] { close(); });
        return;
    }
    // The game is abandoned before the demonstration ends and the window closes.
    m_session->abandon();
    m_demo->terminate();
    QWidget::closeEvent(event);
}

// --- JOUER and the chooser --------------------------------------------------------------------

// With a class list, "Qui joue ?" comes first (PlayerSession says when the chooser may open).
void MainScreen::playClicked()
{
    // Ignored while the chooser is open or the "Qui joue ?" dialog is showing, so JOUER cannot
    // stack two choices.
    if (chooser()->isVisible() || m_players->whoPlaysDialog())
        return;
    m_modes->opened(Overlay::Chooser);
    m_players->beforeChoosing();
}

void MainScreen::openChooser()
{
    // Reset before opening, so a choice left unmade reads as none.
    m_selectedPuzzle = -1;
    chooser()->openForChoice();
}

void MainScreen::choiceMade()
{
    m_selectedPuzzle = chooser()->selectedPuzzle();
    // Any negative number means the chooser closed without a puzzle.
    if (m_selectedPuzzle <= -1) {
        m_modes->closed(Overlay::Chooser);
        // No game behind the chooser: the child has gone, the next one is asked.
        if (!m_session->isInProgress())
            m_players->forget();
        return;
    }
    m_modes->puzzleChosen();
    // The lambda captures by reference; it reads the member m_selectedPuzzle, not a copy.
    runGuarded(this, [&] { m_session->start(m_store, m_selectedPuzzle, m_random); });
}

void MainScreen::showClock()
{
    const Countdown &countdown = m_session->countdown();
    m_clockLabel->setText(countdown.text());
    setTextColour(m_clockLabel, winColor(countdown.isRed() ? WinColors::Red : WinColors::Black));
    m_clockLabel->setVisible(countdown.isShown());
}

void MainScreen::showChildName()
{
    const QString name = m_players->shownName();
    // Between the title's text, which stays centred, and M.
    const QRect title = m_titleLabel->geometry();
    // The title's text is centred, so its right end is the centre plus half its advance: with the
    // title at 280 and 400 wide, centre 479, and text 200 wide, textRight is 579 and the name
    // starts at 591.
    const int textRight = title.center().x() + m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text()) / 2;
    // The max keeps the name inside the title's box when the text overflows it; the right edge
    // stops 6 pixels before M, and a negative width is clamped to zero.
    const int left = std::max(textRight + 12, title.left());
    const int right = m_layout.modelButtonLeft - 6;
    m_childLabel->setGeometry(left, 0, std::max(0, right - left), ButtonHeight);
    // Names longer than the space end in an ellipsis; an empty name hides the label.
    m_childLabel->setText(m_childLabel->fontMetrics().elidedText(name, Qt::ElideRight, m_childLabel->width()));
    m_childLabel->setVisible(!name.isEmpty());
}

// --- The end of a game ------------------------------------------------------------------------

void MainScreen::gameEnded(const GameResult &result)
{
    // Only a completed game shows a dialog at once; an abandoned one shows nothing.
    switch (result.outcome) {
    case GameOutcome::Completed:
        m_modes->opened(Overlay::WinMessage);
        playSound(Sound::Applause);
        buildMessageDialogs();
        m_winDialog->setMoveCount(result.moves);
        m_winDialog->open();
        break;
    case GameOutcome::TimedOut:
        // A time-out that falls during a glide is told when the pieces are home.
        m_play->whenStill([this] { showTimeOut(); });
        break;
    case GameOutcome::Abandoned:
        break;
    }
}

void MainScreen::winDialogClosed()
{
    // Closing the win message goes straight to choosing the next puzzle, through the same path as
    // JOUER.
    m_modes->closed(Overlay::WinMessage);
    // The child picks the next puzzle.
    playClicked();
}

void MainScreen::showTimeOut()
{
    buildMessageDialogs();
    m_modes->opened(Overlay::TimeOutMessage);
    m_timeOutDialog->open();
}

void MainScreen::timeOutClosed()
{
    // The countdown is cleared before the overlay closes.
    m_session->countdown().clear();
    m_modes->closed(Overlay::TimeOutMessage);
}

// --- The board and the top bar ----------------------------------------------------------------

bool MainScreen::isGameActive() const { return m_play->isGameActive(); }

// Every move over the form or a watched top-bar widget counts as user activity for BoardModes,
// with no position attached.
void MainScreen::topBarMouseMoved() { m_modes->userActivity({UserInput::Kind::TopBarPointer, {}}); }

void MainScreen::mouseMoveEvent(QMouseEvent *)
{
    topBarMouseMoved();
}

bool MainScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        topBarMouseMoved();
    // M shows the model while any mouse button holds it down.
    if (watched == m_modelButton && event->type() == QEvent::MouseButtonPress)
        m_play->modelPressed();
    if (watched == m_modelButton && event->type() == QEvent::MouseButtonRelease)
        m_play->modelReleased();
    // Returning false lets every event go on to its widget, so M still behaves as a button.
    return false;
}

} // namespace tivane
