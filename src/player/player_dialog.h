// The player's one window: a frameless window with a one-pixel border, a twelve-row
// title strip with its close button, and the show area below it in which the engine
// plays. It ties the engine, the tick timer, the sound and the status messages together.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QString>

#include <memory>

#include "player/engine/engine_window.h"
#include "player/engine/playback_engine.h"
#include "player/engine/threaded_picture_source.h"
#include "player/full_screen_rules.h"
#include "player/player_controller.h"
#include "player/sound_player.h"
#include "player/tick_timer.h"
#include "player/tick_trace.h"
#include "player/window_geometry.h"
#include "show/show_archive.h"

namespace zelba {

class CloseButton;
class StatusBus;

class PlayerDialog : public QDialog,
                     public EngineWindow,
                     public PlayerHost,
                     public TickSink {
    Q_OBJECT
public:
    // `archivePath` as given on the command line; empty for the working folder's archive.
    // Ticks are stamped by `clock` (milliseconds of a monotonic clock), by default the
    // tick timer's own; tests pass one they step.
    explicit PlayerDialog(const QString& archivePath, TickTimer::Clock clock = {},
                          QWidget* parent = nullptr);
    ~PlayerDialog() override;

    // Records every tick and paint in `trace` (not owned; it outlives the window).
    void SetTrace(TickTrace* trace) { trace_ = trace; }

    // Full screen: the show area scaled to fill the screen keeping its aspect, centred on
    // the show's background colour, without title strip and close button; the pointer
    // hides after two still seconds. Leaving returns to the window as it was.
    void EnterFullScreen();
    void LeaveFullScreen();
    bool FullScreen() const { return fullScreen_.Active(); }
    // Where the engine's frame lies in the window's coordinates.
    QRect FrameRectInWindow() const;

    // The window's commands (cancel, open show, start sound, the two information dialogs).
    void OnCommand(int command);

    const QString& ArchivePath() const { return archivePath_; }
    const QString& ArchiveFolder() const { return archiveFolder_; }
    const PlaybackEngine& Engine() const { return engine_; }
    const PlayerController& Controller() const { return controller_; }
    // The client area (inside the border) in client coordinates, as last measured.
    QRect ClientRect() const;

    // EngineWindow
    void RepaintShowArea() override;
    void PostCancel() override;

    // PlayerHost
    bool StartTickTimer(int periodMs) override;
    void ShowTimerError() override;
    bool TickEngine(int timeMs) override;
    int AutoExit() const override;
    void CloseInfoDialog() override;
    void ExitPlayer() override;

    // TickSink
    void OnTimerTick(std::uint32_t timerId, int timeMs) override;

public Q_SLOTS:
    void reject() override;  // Escape and the window manager's close: the cancel command
    void accept() override;  // Enter: nothing
    // Ended from outside (a signal): the cancel command, as for Escape, once the context
    // menu or a message box that would hold it back is closed.
    void EndFromOutside();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PostCommand(int command);
    void OpenShow();
    void FailToOpen();
    void StartSound();
    void ShowContactInformation();
    void ShowPlayerInformation();
    void RunInfoDialog(QDialog& dialog);
    void OnStatusRequest();
    // Pictures decoded on the worker have arrived: one the frame shows is drawn now.
    void OnPicturesReady();
    // Puts the close button `width` - 30 pixels from the client area's left edge.
    void PlaceCloseButton(int width);
    QString ProgramTitle() const;
    // Draws the engine's frame (traced when outside a tick) and posts the deferred commands.
    void PaintEngineFrame(QPainter& painter);
    void PostPaintCommands();
    // Puts the window back as it was before full screen (the state has left it already).
    void ShowWindowed();
    // Gives the engine the frame size of the current mode and repaints the window.
    void ApplyFrameLayout();
    // Hides or shows the pointer as its rule says now, and arms the check for later.
    void UpdatePointer();

    QString archivePath_;
    QString archiveFolder_;
    bool archiveFolderSet_ = false;
    QRect storedClientRect_;  // after loading: the show area (client less the strip)
    TickTimer timer_;
    PlaybackEngine engine_;
    ShowArchive archive_;
    // Decodes the sheets' pictures from archive_ on a worker thread; destroyed (joined)
    // before the archive it reads.
    std::unique_ptr<ThreadedPictureSource> pictures_;
    PlayerController controller_{*this};
    CloseButton* closeButton_ = nullptr;
    WindowDrag drag_;
    SoundPlayer sound_;
    QPointer<QDialog> openDialog_;
    StatusBus* statusBus_ = nullptr;
    TickTrace* trace_ = nullptr;
    // The row of the tick being handled, filled by the repaint it causes.
    TickTraceRow tickRow_;
    bool inTick_ = false;
    FullScreenState fullScreen_;
    PointerHiding pointer_;
    QTimer* pointerTimer_ = nullptr;
    bool pointerHidden_ = false;
    QRect windowedGeometry_;  // the window's place to go back to from full screen
};

}  // namespace zelba
