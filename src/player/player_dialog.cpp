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
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <utility>
#include <unistd.h>

#include "player/archive_messages.h"
#include "player/close_button.h"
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

PlayerDialog::PlayerDialog(const QString& archivePath, TickTimer::Clock clock, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      archivePath_(archivePath),
      timer_(std::move(clock))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(ProgramTitle());
    setGeometry(0, 0, kInitialWindowWidth, kInitialWindowHeight);

    statusBus_ = new StatusBus(this);
    connect(statusBus_, &StatusBus::StatusRequested, this, &PlayerDialog::OnStatusRequest);
    statusBus_->AnnounceStarting();

    setWindowIcon(QIcon(CloseButton::ProgramIcon()));
    closeButton_ = new CloseButton(this);
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { OnCommand(kCommandCancel); });

    RouteArchiveFailures(archive_, ProgramTitle(), kEditionCharacter, [this](const PlayerMessage& message) {
        QMessageBox box(message.icon, message.caption, message.text, QMessageBox::Ok, this);
        box.exec();
    });
    archive_.Reset();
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
}

PlayerDialog::~PlayerDialog()
{
    timer_.Cancel();
    sound_.CloseSound();
}

QRect PlayerDialog::ClientRect() const
{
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
    QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
}

void PlayerDialog::OnCommand(int command)
{
    switch (command) {
    case kCommandCancel: controller_.OnCancel(); break;
    case kCommandOpenShow: OpenShow(); break;
    case kCommandStartSound: StartSound(); break;
    case kCommandContactInformation: ShowContactInformation(); break;
    case kCommandPlayerInformation: ShowPlayerInformation(); break;
    default: break;
    }
}

// --- Loading -------------------------------------------------------------------------

void PlayerDialog::OpenShow()
{
    {
        WaitCursor wait;
        const ArchiveLocation location = ResolveArchiveLocation(archivePath_, QDir::currentPath());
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
            controller_.SetTickPeriod(kPlayingTickPeriodMs);
            const ShowModel& show = engine_.Show();
            setGeometry(PlayerWindowRect(desktop, show.windowWidth, show.windowHeight));
            PlaceCloseButton(width());
            const ShowAreaSize area = ShowAreaForWindow(width(), height());
            storedClientRect_ = QRect(0, 0, area.width, area.height);
            update();
            const bool playable = engine_.Configure(storedClientRect_, 0, kTitleStripHeight, this,
                                                    controller_.TickPeriod());
            if (playable) {
                engine_.Rewind();
                controller_.SetRearm(true);
                controller_.StartTimer();
            }
            return;
        }
    }
    FailToOpen();
}

void PlayerDialog::FailToOpen()
{
    const QString message = ArchiveOpenFailureMessage(kEditionCharacter, archivePath_,
                                                      ArchiveFileFault(archivePath_));
    // Also on standard error, for whoever started the player from a terminal or script.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), message, QMessageBox::Ok, this);
    box.exec();
    PostCancel();
}

void PlayerDialog::StartSound()
{
    const QString stored = ShowTextToQString(engine_.SoundFileName());
    // An archive named without a folder lies in the working folder.
    const QString folder = archiveFolderSet_ ? archiveFolder_ : QStringLiteral(".");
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
    return engine_.Show().termination;
}

void PlayerDialog::OnTimerTick(std::uint32_t, int timeMs)
{
    if (trace_ == nullptr) {
        controller_.OnTick(timeMs);
        return;
    }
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
    QDialog::done(QDialog::Rejected);
}

void PlayerDialog::reject()
{
    OnCommand(kCommandCancel);
}

void PlayerDialog::accept() {}

void PlayerDialog::EndFromOutside()
{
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
    const double start = trace_ != nullptr ? MonotonicMs() : 0;
    repaint(ShowAreaInClient(size()).translated(kClientOrigin));
    if (trace_ != nullptr && inTick_) {
        tickRow_.paintMs = MonotonicMs() - start - tickRow_.composeMs;
    }
}

void PlayerDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.translate(kClientOrigin);
    painter.setClipRect(ClientRect(), Qt::IntersectClip);
    const double composeStart = trace_ != nullptr ? MonotonicMs() : 0;
    engine_.Paint(painter);
    if (trace_ != nullptr) {
        const double composeMs = MonotonicMs() - composeStart;
        if (inTick_) {
            tickRow_.composeMs = composeMs;
            tickRow_.picture = engine_.FrameShowsPicture();
        } else {
            TickTraceRow row;
            row.kind = TickTraceRow::Kind::kPaint;
            row.ranMs = composeStart;
            row.state = static_cast<int>(engine_.State());
            row.composeMs = composeMs;
            row.picture = engine_.FrameShowsPicture();
            trace_->Add(row);
        }
    }
    const int stripWidth = storedClientRect_.width();
    for (int row = 0; row < kTitleStripHeight; ++row) {
        const int grey = kTitleStripGreys[static_cast<std::size_t>(row)];
        painter.fillRect(0, row, stripWidth, 1, QColor(grey, grey, grey));
    }
    painter.end();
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
        if (drag_.Press(client) && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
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
    const QPoint client = event->position().toPoint() - kClientOrigin;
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
    for (const PlayerMenuItem& item : PlayerMenuItems(kEditionCharacter, engine_.Show().contactEnabled)) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else {
            menu.addAction(item.text)->setData(item.command);
        }
    }
    controller_.SetMenuOpen(true);
    const QAction* chosen = menu.exec(event->globalPos());
    controller_.SetMenuOpen(false);
    if (chosen != nullptr) {
        PostCommand(chosen->data().toInt());
    }
}

// --- Information dialogs and status --------------------------------------------------

void PlayerDialog::RunInfoDialog(QDialog& dialog)
{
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
