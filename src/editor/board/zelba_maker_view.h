// CZelbaMakerView: the slide board widget; draws BoardLogic's cells and thumbnails and
// hands it clicks, drops and commands.
#pragma once

#include <QWidget>

#include <functional>

#include "editor/board/board_logic.h"
#include "editor/shared/edition.h"

namespace zelba {

// Starts it with QProcess::startDetached: no shell, the folder as working directory.
bool StartDetached(const TestRunLaunch& launch, QString& failure);

class CZelbaMakerView : public QWidget {
    Q_OBJECT
public:
    CZelbaMakerView(BoardDocument& document, SlideEditorRunner slideEditor,
                    Edition edition, QWidget* parent = nullptr);

    // Set-up for a new or opened document: selection and order mode cleared, thumbnails
    // loaded again.
    void OnInitialUpdate();
    void LoadThumbnails();

    bool IsCommandEnabled(BoardCommand command) const { return logic_.Enabled(command); }
    // Runs a command when it is enabled.
    void RunCommand(BoardCommand command);

    void EditSlide(int index);
    // The document changed as a whole (New, Open, settings, styles applied to all): set
    // up again, unless the board itself is in the middle of the change.
    void OnDocumentChanged();
    const BoardLogic& Logic() const { return logic_; }
    BoardLogic& Logic() { return logic_; }
    void SetProgramLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }
    // The Yes/No questions the board asks (a message box by default).
    void SetQuestion(YesNoQuestion question) { question_ = std::move(question); }
    // Export Video once the project is written (the save, progress and message windows by
    // default).
    void SetVideoExport(std::function<void(const VideoExportRequest&)> exportVideo)
    {
        videoExport_ = std::move(exportVideo);
    }
    // The screen-size test, run at every set-up before the thumbnails load.
    void SetScreenCheck(std::function<void()> check) { screenCheck_ = std::move(check); }

    QSize sizeHint() const override { return {kBoardWidth, kBoardHeight}; }

signals:
    // An archive was dropped while no project is open: the application opens it.
    void OpenDroppedArchive(const QString& path);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Takes the thumbnails decoded meanwhile and repaints.
    void TakeThumbnails();
    // The busy cursor over the board while thumbnails are being decoded.
    void ShowDecodingCursor();
    void DeleteSelected();
    void StartSlideOrder();
    void TestProject();
    void ExportVideo();

    BoardDocument& document_;
    BoardLogic logic_;
    SlideEditorRunner slideEditor_;
    Edition edition_;
    ProgramLauncher launcher_ = StartDetached;
    YesNoQuestion question_;
    std::function<void(const VideoExportRequest&)> videoExport_;
    std::function<void()> screenCheck_;
    bool busy_ = false;
};

}  // namespace zelba
