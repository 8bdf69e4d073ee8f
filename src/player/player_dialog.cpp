/*
 * Implements the player window: a frameless dialog that hosts the show engine, its tick timer, the
 * sound player and the status bus, and turns Qt events into PlayerController decisions. Loading is
 * deferred. The first paint posts the open command, and a later paint after the show has loaded
 * posts the sound command. Commands go through a queued call to OnCommand, so they run after the
 * current handler or nested loop has returned. Pictures decoded on another thread come back
 * through a queued call that repaints only the changed region.
 */
#include "player/player_dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <utility>
#include <unistd.h>

#include "player/archive_messages.h"
#include "player/close_button.h"
#include "player/engine/show_scale.h"
#include "player/info_dialogs.h"
#include "player/open_failure_message.h"
#include "player/player_menu.h"
#include "player/player_paths.h"
#include "player/status_bus.h"
#include "show/effect_catalogue.h"
#include "show/gui/show_text.h"
#include "show/widgets/wait_cursor.h"

namespace zelba {

namespace {

// How long a cancel from outside waits before it is tried again.
constexpr int kEndRetryMs = 20;

// Client coordinates are the window's coordinates inside its one-pixel border.
constexpr QPoint kClientOrigin(kWindowBorder, kWindowBorder);


}  // namespace

// Failures are routed before Reset, and the picture source exists before the engine gets it. The
// engine starts with a provisional area and the 1 ms provisional tick period until OpenShow knows
// the show's size.
PlayerDialog::PlayerDialog(const QString& archivePath, TickTimer::Clock clock, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      archivePath_(archivePath),
      timer_(std::move(clock))
{
    // The engine and the border paint cover the window, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(ProgramTitle());
    setGeometry(0, 0, kInitialWindowWidth, kInitialWindowHeight);

    statusBus_ = new StatusBus(this);
    connect(statusBus_, &StatusBus::StatusRequested, this, &PlayerDialog::OnStatusRequest);
    // Starting is announced here, running on each status request, and exit in ExitPlayer.
    statusBus_->AnnounceStarting();

    setWindowIcon(QIcon(CloseButton::ProgramIcon()));
    closeButton_ = new CloseButton(this);
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { OnCommand(kCommandCancel); });

    RouteArchiveFailures(archive_, ProgramTitle(), kEditionCharacter, [this](const PlayerMessage& message) {
        QMessageBox box(message.icon, message.caption, message.text, QMessageBox::Ok, this);
        box.exec();
    });
    archive_.Reset();
    // The ready callback is queued onto this window's thread, so OnPicturesReady runs there
    // whichever thread signals it.
    pictures_ = std::make_unique<ThreadedPictureSource>(
        [this](const PictureOrigin& origin) { return DecodePictureOrigin(origin, &archive_); },
        [this] { QMetaObject::invokeMethod(this, [this] { OnPicturesReady(); }, Qt::QueuedConnection); });
    engine_.SetPictureSource(pictures_.get());
    storedClientRect_ = ClientRect();
    const QRect provisionalArea = ShowAreaInClient(size());
    engine_.Configure(provisionalArea, 0, 0, this, kProvisionalTickPeriodMs);
    // Until the show sizes the window, the button's place counts from the client width.
    PlaceCloseButton(storedClientRect_.width());

    connect(&sound_, &SoundPlayer::SoundStopped, this, [this] { engine_.SoundEnded(); });

    pointerTimer_ = new QTimer(this);
    // Single-shot: UpdatePointer arms it again for the next moment to hide the pointer.
    pointerTimer_->setSingleShot(true);
    connect(pointerTimer_, &QTimer::timeout, this, &PlayerDialog::UpdatePointer);
}

PlayerDialog::~PlayerDialog()
{
    // The timer is cancelled first, so no tick reaches a window that is being destroyed.
    timer_.Cancel();
    sound_.CloseSound();
}

QRect PlayerDialog::ClientRect() const
{
    // With the one-pixel border on each side, a 642 x 482 window has a 640 x 480 client rect.
    return QRect(0, 0, width() - 2 * kWindowBorder, height() - 2 * kWindowBorder);
}

QString PlayerDialog::ProgramTitle() const
{
    return QCoreApplication::applicationName();
}

void PlayerDialog::PlaceCloseButton(int width)
{
    closeButton_->setGeometry(CloseButtonRect(width).translated(kClientOrigin));
}

void PlayerDialog::PostCommand(int command)
{
    // Queued, so the command runs only after the current paint, menu or tick handler has returned.
    QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
}

void PlayerDialog::OnCommand(int command)
{
    switch (command) {
    // The outcome is not used here; a deferred cancel is posted again by the pending tick.
    case kCommandCancel: controller_.OnCancel(); break;
    case kCommandOpenShow: OpenShow(); break;
    case kCommandStartSound: StartSound(); break;
    case kCommandContactInformation: ShowContactInformation(); break;
    case kCommandPlayerInformation: ShowPlayerInformation(); break;
    case kCommandFullScreen:
        if (fullScreen_.Active()) {
            LeaveFullScreen();
        } else {
            EnterFullScreen();
        }
        break;
    default: break;
    }
}

// --- Loading -------------------------------------------------------------------------

void PlayerDialog::OpenShow()
{
    {
        WaitCursor wait;
        // The resolved path replaces the one given, so later messages name the file that was
        // actually tried.
        const ArchiveLocation location = ResolveArchiveLocation(archivePath_, UsableWorkingFolder());
        archivePath_ = location.path;
        if (location.hasFolder) {
            archiveFolder_ = location.folder;
            archiveFolderSet_ = true;
        }
        const std::string nativePath = QFile::encodeName(archivePath_).toStdString();
        // The pictures' bytes are read from the file as each is decoded.
        if (LoadShowArchive(nativePath, archive_, engine_, ArchiveReading::kOnDemand) ==
            ShowLoadResult::Loaded) {
            QRect desktop = kFallbackDesktop;
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                desktop = screen->geometry();
            }
            // Moves from the 1 ms provisional period to 40 ms before Configure reads the period
            // below.
            controller_.SetTickPeriod(kPlayingTickPeriodMs);
            const ShowModel& show = engine_.Show();
            const QRect windowRect = PlayerWindowRect(desktop, show.windowWidth, show.windowHeight);
            // In full screen the window keeps covering the screen, and the show's rect is kept for
            // leaving full screen.
            if (fullScreen_.Active()) {
                windowedGeometry_ = windowRect;  // where leaving full screen goes
            } else {
                setGeometry(windowRect);
            }
            PlaceCloseButton(windowRect.width());
            const ShowAreaSize area = ShowAreaForWindow(windowRect.width(), windowRect.height());
            // Its width also sets how wide paintEvent draws the title strip.
            storedClientRect_ = QRect(0, 0, area.width, area.height);
            update();
            // The show area starts below the title strip. If Configure returns false, the timer is
            // never started and the show stays still.
            const bool playable = engine_.Configure(storedClientRect_, 0, kTitleStripHeight, this,
                                                    controller_.TickPeriod());
            ApplyFrameLayout();
            if (playable) {
                engine_.Rewind();
                controller_.SetRearm(true);
                controller_.StartTimer();
            }
            return;
        }
    }
    // Reached only when loading failed, since success returns inside the block.
    FailToOpen();
}

void PlayerDialog::FailToOpen()
{
    // The fault is looked up at the resolved path, so a folder or a device gets the extra reason
    // line.
    const QString message = ArchiveOpenFailureMessage(kEditionCharacter, archivePath_,
                                                      ArchiveFileFault(archivePath_));
    // Also on standard error, for whoever started the player from a terminal or script.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), message, QMessageBox::Ok, this);
    box.exec();
    // Queued, so the cancel runs after this box's loop has ended.
    PostCancel();
}

void PlayerDialog::StartSound()
{
    const QString stored = ShowTextToQString(engine_.SoundFileName());
    // An archive named without a folder lies in the working folder.
    const QString folder = archiveFolderSet_ ? archiveFolder_ : QStringLiteral(".");
    // A name counts only when the process can read it. An empty result means no readable file, and
    // no sound plays.
    const QString file = ResolveSoundFile(stored, folder, [](const QString& name) {
        return ::access(QFile::encodeName(name).constData(), R_OK) == 0;
    });
    if (file.isEmpty()) {
        return;
    }
    sound_.SetSource(file);
    sound_.Play();
}

// --- Ticks and closing ---------------------------------------------------------------

bool PlayerDialog::StartTickTimer(int periodMs)
{
    return timer_.Start(periodMs, this);
}

void PlayerDialog::ShowTimerError()
{
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), TimerFailureMessage(kEditionCharacter), QMessageBox::Ok,
                    this);
    box.exec();
}

bool PlayerDialog::TickEngine(int timeMs)
{
    return engine_.Tick(timeMs);
}

int PlayerDialog::AutoExit() const
{
    // The controller posts a cancel when this is 0 or 1 and the engine wants no more ticks.
    return engine_.Show().termination;
}

void PlayerDialog::OnTimerTick(std::uint32_t, int timeMs)
{
    if (trace_ == nullptr) {
        controller_.OnTick(timeMs);
        return;
    }
    // Each traced tick fills one row: timings before the tick, paint costs that RepaintShowArea
    // writes while inTick_ is set, and the engine state after it.
    tickRow_ = TickTraceRow{};
    tickRow_.dueMs = timer_.LastDueMs();
    tickRow_.ranMs = MonotonicMs();
    inTick_ = true;
    controller_.OnTick(timeMs);
    inTick_ = false;
    tickRow_.state = static_cast<int>(engine_.State());
    tickRow_.waiting = engine_.WaitingForPicture();
    trace_->Add(tickRow_);
}

void PlayerDialog::OnPicturesReady()
{
    // The window is repainted only when collecting changed what the frame shows.
    if (engine_.CollectPictures()) {
        RepaintShowArea();
    }
}

void PlayerDialog::PostCancel()
{
    PostCommand(kCommandCancel);
}

void PlayerDialog::CloseInfoDialog()
{
    // Non-null only while RunInfoDialog is inside exec.
    if (openDialog_) {
        openDialog_->reject();
    }
}

void PlayerDialog::ExitPlayer()
{
    // No tick may reach a closed window: forget the pending one first.
    timer_.Cancel();
    sound_.CloseSound();
    statusBus_->AnnounceExit();
    // Ends the exec in main, which then flushes the trace and returns.
    QDialog::done(QDialog::Rejected);
}

// Escape and the window system's close both arrive here and go through the controller like every
// other cancel.
void PlayerDialog::reject()
{
    OnCommand(kCommandCancel);
}

// Does nothing, so no key or button can end the dialog as accepted.
void PlayerDialog::accept() {}

void PlayerDialog::EndFromOutside()
{
    // An open context menu would otherwise keep its own loop running.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->reject();  // its caller goes on, as after OK
    }
    // Runs after the menu's or the box's own event loop has ended. A cancel still held
    // back (the menu not yet gone) is tried again a little later.
    QMetaObject::invokeMethod(this, [this] {
        // The result is kIgnored while the menu still counts as open, so the cancel is retried
        // every 20 ms until the menu is gone or the player has exited.
        if (controller_.OnCancel() == PlayerController::CancelOutcome::kIgnored &&
            !controller_.Exited()) {
            QTimer::singleShot(kEndRetryMs, this, &PlayerDialog::EndFromOutside);
        }
    }, Qt::QueuedConnection);
}

// --- Painting ------------------------------------------------------------------------

void PlayerDialog::RepaintShowArea()
{
    if (!isVisible() || isMinimized()) {
        return;
    }
    // The clock is read only when tracing.
    const double start = trace_ != nullptr ? MonotonicMs() : 0;
    // Only the part of the frame that changed goes to the screen (a wipe's strip, a moving
    // text's box); the rest of the window already shows it.
    const QRegion changed = engine_.ComposeChanges();
    const double composed = trace_ != nullptr ? MonotonicMs() : 0;
    if (!changed.isEmpty()) {
        // The engine's region is in frame coordinates, and shifting it by the frame's top-left
        // gives window coordinates. repaint paints at once instead of waiting for the event loop.
        repaint(changed.translated(FrameRectInWindow().topLeft()));
    }
    // Only a repaint made during a tick lands in that tick's row.
    if (trace_ != nullptr && inTick_) {
        tickRow_.composeMs = composed - start;
        tickRow_.paintMs = MonotonicMs() - composed;
        tickRow_.picture = engine_.FrameShowsPicture();
    }
}

QRect PlayerDialog::FrameRectInWindow() const
{
    if (fullScreen_.Active()) {
        // In full screen the show area is fitted into the whole window. Windowed, the frame sits
        // inside the border at the engine's own offset.
        return FitAreaOnScreen(engine_.AreaSize(), size());
    }
    return QRect(kClientOrigin + engine_.DrawingOffset(), engine_.FrameSize());
}

void PlayerDialog::ApplyFrameLayout()
{
    // Recomputed on every full-screen change and resize, so the engine's frame matches the rect
    // that paintEvent clips to.
    engine_.SetFrameSize(fullScreen_.Active() ? FitAreaOnScreen(engine_.AreaSize(), size()).size() : QSize());
    update();
}

void PlayerDialog::EnterFullScreen()
{
    if (fullScreen_.Active()) {
        return;
    }
    // When main enters full screen before loading, OpenShow later replaces this with the show's
    // window rect.
    windowedGeometry_ = geometry();
    fullScreen_.Enter();
    closeButton_->hide();
    drag_.Release();
    QRect screenRect = kFallbackDesktop;
    // Uses the window's own screen first, then the primary screen, then the fixed fallback rect.
    if (const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        screenRect = shown->geometry();
    }
    setWindowState(windowState() | Qt::WindowFullScreen);
    // Without a window manager that knows full screen, the window covers the screen itself.
    setGeometry(screenRect);
    // Mouse tracking delivers moves with no button held, which the pointer hiding needs.
    setMouseTracking(true);
    pointer_.SetFullScreen(true, static_cast<std::int64_t>(MonotonicMs()));
    UpdatePointer();
    ApplyFrameLayout();
}

void PlayerDialog::LeaveFullScreen()
{
    if (!fullScreen_.Active()) {
        return;
    }
    fullScreen_.Leave();
    // Escape reaches ShowWindowed directly, because OnEscape has already left the state.
    ShowWindowed();
}

void PlayerDialog::ShowWindowed()
{
    pointer_.SetFullScreen(false, static_cast<std::int64_t>(MonotonicMs()));
    UpdatePointer();
    setMouseTracking(false);
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    // Stays an invalid rect until full screen is first entered; until then the window keeps its
    // current geometry.
    if (windowedGeometry_.isValid()) {
        setGeometry(windowedGeometry_);
    }
    closeButton_->show();
    ApplyFrameLayout();
}

void PlayerDialog::UpdatePointer()
{
    const std::int64_t now = static_cast<std::int64_t>(MonotonicMs());
    // HiddenAt and MsUntilHidden get the same timestamp, so they agree with each other.
    const bool hide = pointer_.HiddenAt(now);
    if (hide != pointerHidden_) {
        pointerHidden_ = hide;
        if (hide) {
            setCursor(Qt::BlankCursor);
        } else {
            unsetCursor();
        }
    }
    const std::int64_t wait = pointer_.MsUntilHidden(now);
    // A positive wait re-arms the single-shot timer for when the pointer should hide; otherwise no
    // timer runs.
    if (wait > 0) {
        pointerTimer_->start(static_cast<int>(wait));
    } else {
        pointerTimer_->stop();
    }
}

void PlayerDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only the full-screen frame follows the window size.
    if (fullScreen_.Active()) {
        ApplyFrameLayout();
    }
}

void PlayerDialog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (fullScreen_.Active()) {
        // The frame centred on the show's background colour; no border, no strip.
        const QRect frame = FrameRectInWindow();
        // Only the damaged parts outside the frame are filled, so the frame is not painted twice.
        for (const QRect& part : event->region().subtracted(frame)) {
            painter.fillRect(part, engine_.BackgroundColour());
        }
        // The engine draws at its DrawingOffset; this shift puts that point at the frame's
        // top-left, and the clip keeps drawing inside the frame.
        painter.translate(frame.topLeft() - engine_.DrawingOffset());
        painter.setClipRect(QRect(engine_.DrawingOffset(), frame.size()), Qt::IntersectClip);
        PaintEngineFrame(painter);
        painter.end();
        PostPaintCommands();
        return;
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen on drawRect covers size plus one, so the rect is shrunk by one to keep the
    // border inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.translate(kClientOrigin);
    painter.setClipRect(ClientRect(), Qt::IntersectClip);
    PaintEngineFrame(painter);
    const int stripWidth = storedClientRect_.width();
    // Drawn over the engine's frame, one grey per row, across the stored show width.
    for (int row = 0; row < kTitleStripHeight; ++row) {
        const int grey = kTitleStripGreys[static_cast<std::size_t>(row)];
        painter.fillRect(0, row, stripWidth, 1, QColor(grey, grey, grey));
    }
    painter.end();
    // Posted after the window has been painted, and each command is posted only once, as the
    // controller decides.
    PostPaintCommands();
}

void PlayerDialog::PaintEngineFrame(QPainter& painter)
{
    const double composeStart = trace_ != nullptr ? MonotonicMs() : 0;
    engine_.Paint(painter);
    // A tick's repaint is traced by RepaintShowArea; a paint of the window system's own
    // (an uncovered window) gets a row of its own.
    if (trace_ != nullptr && !inTick_) {
        TickTraceRow row;
        row.kind = TickTraceRow::Kind::kPaint;
        row.ranMs = composeStart;
        row.state = static_cast<int>(engine_.State());
        row.composeMs = MonotonicMs() - composeStart;
        row.picture = engine_.FrameShowsPicture();
        trace_->Add(row);
    }
}

void PlayerDialog::PostPaintCommands()
{
    const PlayerController::PaintCommands commands =
        controller_.OnPaint(isMinimized(), engine_.Loaded());
    if (commands.openShow) {
        PostCommand(kCommandOpenShow);
    }
    if (commands.startSound) {
        PostCommand(kCommandStartSound);
    }
}

// --- Keys, mouse, menu ---------------------------------------------------------------

void PlayerDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && fullScreen_.Active()) {
        // The first Escape leaves full screen; the next one ends the show.
        if (fullScreen_.OnEscape() == FullScreenState::EscapeOutcome::kLeaveFullScreen) {
            ShowWindowed();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // the player has no default button: Enter does nothing
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayerDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint client = event->position().toPoint() - kClientOrigin;
        // Press tells whether a drag starts. On Wayland the move is handed to the compositor
        // instead of being tracked here.
        if (!fullScreen_.Active() && drag_.Press(client) && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            // Wayland lets only the compositor move windows.
            drag_.Release();
            if (windowHandle() != nullptr) {
                windowHandle()->startSystemMove();
            }
        }
    }
    QDialog::mousePressEvent(event);
}

void PlayerDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (fullScreen_.Active()) {
        pointer_.Moved(static_cast<std::int64_t>(MonotonicMs()));
        UpdatePointer();
        QDialog::mouseMoveEvent(event);
        return;
    }
    const QPoint client = event->position().toPoint() - kClientOrigin;
    // Move returns a new top-left only while a drag is held.
    if (const auto topLeft = drag_.Move(client, pos())) {
        move(*topLeft);
    }
    QDialog::mouseMoveEvent(event);
}

void PlayerDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        drag_.Release();
    }
    QDialog::mouseReleaseEvent(event);
}

void PlayerDialog::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // Rebuilt on every open, so the contact item and the full-screen check mark match the current
    // state.
    for (const PlayerMenuItem& item : PlayerMenuItems(kEditionCharacter, engine_.Show().contactEnabled)) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(item.text);
            action->setData(item.command);
            if (item.IsFullScreenItem()) {
                action->setCheckable(true);
                action->setChecked(fullScreen_.Active());
            }
        }
    }
    // While the menu's loop runs, cancels are ignored; EndFromOutside retries them.
    controller_.SetMenuOpen(true);
    const QAction* chosen = menu.exec(event->globalPos());
    controller_.SetMenuOpen(false);
    if (chosen != nullptr) {
        // Posted, so the command runs after the menu has closed.
        PostCommand(chosen->data().toInt());
    }
}

// --- Information dialogs and status --------------------------------------------------

void PlayerDialog::RunInfoDialog(QDialog& dialog)
{
    // Lets CloseInfoDialog reject the dialog when a cancel arrives during exec. It is cleared
    // before the dialog object goes away.
    openDialog_ = &dialog;
    controller_.SetInfoDialogOpen(true);
    dialog.exec();
    controller_.SetInfoDialogOpen(false);
    openDialog_ = nullptr;
}

void PlayerDialog::ShowContactInformation()
{
    const ShowModel& show = engine_.Show();
    ContactTexts texts;
    for (std::size_t i = 0; i < texts.lines.size(); ++i) {
        texts.lines[i] = ShowTextToQString(show.contactLines[i]);
    }
    texts.internet = ShowTextToQString(show.contactInternet);
    texts.email = ShowTextToQString(show.contactEmail);
    ContactInfoDialog dialog(texts, kEditionCharacter, this);
    RunInfoDialog(dialog);
}

void PlayerDialog::ShowPlayerInformation()
{
    PlayerInfoDialog dialog(kEditionCharacter, this);
    RunInfoDialog(dialog);
}

void PlayerDialog::OnStatusRequest()
{
    // Only the first request raises the window and keeps it on top; every request is answered with
    // running.
    if (controller_.OnStatusRequest()) {
        if (windowHandle() != nullptr) {
            windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
        }
        raise();
        activateWindow();
    }
    statusBus_->AnnounceRunning();
}

}  // namespace zelba
