/*
 * Draws the slide board and passes its mouse, tooltip, drag-and-drop and command input to
 * BoardLogic, then repaints and shows any message or refusal that comes back. Thumbnails decode on
 * worker threads. Each notice from BoardLogic queues TakeThumbnails onto the interface thread,
 * which repaints and keeps a busy cursor while cells are still pending. The busy_ flag, held by
 * BusyScope during the board's own edits, makes OnDocumentChanged only repaint rather than reset
 * the board. question_ and videoExport_ replace the default dialogs when they are set.
 */
#include "editor/board/zelba_maker_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QToolTip>

#include "editor/dialogs/export_video/export_video_dlg.h"
#include "editor/widgets/editor_message_box.h"
#include "editor/widgets/refusal_box.h"
#include "editor/shared/editor_title.h"
#include "show/widgets/wait_cursor.h"
#include "editor/shared/edition.h"

namespace zelba {

namespace {

constexpr QColor kSelectionColour{255, 0, 0};
constexpr QColor kFreeCellTextColour{160, 160, 160};
constexpr QColor kEmptyCellColour{224, 224, 224};
constexpr QColor kPendingCellColour{240, 240, 240};

// Marks the board busy with its own change for its lifetime.
class BusyScope {
public:
    // The previous value is restored, not cleared, so nested scopes (RunCommand, then EditSlide)
    // leave the board busy until the outermost scope ends.
    explicit BusyScope(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
    bool was_;
};

}  // namespace

// Starts the program without waiting for it. On failure, QProcess's error text goes into `failure`
// for the caller's message.
bool StartDetached(const TestRunLaunch& launch, QString& failure)
{
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setWorkingDirectory(launch.workingDirectory);
    if (process.startDetached()) {
        return true;
    }
    failure = process.errorString();
    return false;
}

CZelbaMakerView::CZelbaMakerView(BoardDocument& document, SlideEditorRunner slideEditor,
                                 Edition edition, QWidget* parent)
    : QWidget(parent),
      document_(document),
      logic_(document, edition),
      slideEditor_(std::move(slideEditor)),
      edition_(edition)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setMinimumSize(kBoardWidth, kBoardHeight);
    // Told on a decoding thread; the thumbnails are taken here, on the interface thread.
    // The board's decodes end before this widget does, so no notice outlives it.
    logic_.SetThumbnailNotice([this] {
        // The call is queued, so TakeThumbnails runs later on the widget's own thread and never
        // inside the worker that gave the notice.
        QMetaObject::invokeMethod(this, &CZelbaMakerView::TakeThumbnails, Qt::QueuedConnection);
    });
}

void CZelbaMakerView::TakeThumbnails()
{
    // Repaints only when a cell changed. The cursor is refreshed either way, because the last
    // pending thumbnail may just have settled.
    if (logic_.TakeThumbnails()) {
        update();
    }
    ShowDecodingCursor();
}

void CZelbaMakerView::ShowDecodingCursor()
{
    if (logic_.ThumbnailsPending()) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void CZelbaMakerView::OnInitialUpdate()
{
    if (screenCheck_) {
        screenCheck_();
    }
    // WaitCursor covers only the part of Reset that runs here; decoding goes on afterwards and is
    // shown by the busy cursor.
    WaitCursor wait;
    logic_.Reset();
    ShowDecodingCursor();
    update();
}

void CZelbaMakerView::LoadThumbnails()
{
    WaitCursor wait;
    logic_.LoadThumbnails();
    ShowDecodingCursor();
    update();
}

void CZelbaMakerView::OnDocumentChanged()
{
    // While the board is changing the document itself, a notice only repaints. Any other change
    // resets selection, order mode and thumbnails.
    if (busy_) {
        update();
    } else {
        OnInitialUpdate();
    }
}

void CZelbaMakerView::RunCommand(BoardCommand command)
{
    if (!logic_.Enabled(command)) {
        return;
    }
    BusyScope busy(busy_);
    switch (command) {
    case BoardCommand::AddSlide:
        // Adding edits the first free sheet, whose index equals the slide count; with 3 slides,
        // sheet 3 is opened.
        EditSlide(logic_.SlideCount());
        // Runs after the editor closes whether it was accepted or cancelled.
        document_.SetModified();
        break;
    case BoardCommand::EditSlide:
        EditSlide(logic_.SelectedIndex());
        document_.SetModified();
        break;
    case BoardCommand::DeleteSlide:
        DeleteSelected();
        break;
    case BoardCommand::SlideOrder:
        StartSlideOrder();
        break;
    case BoardCommand::CopySlide:
        logic_.CopySelected();
        break;
    case BoardCommand::PasteSlide:
        logic_.Paste();
        ShowDecodingCursor();
        update();
        break;
    case BoardCommand::TestProject:
        TestProject();
        break;
    case BoardCommand::ExportVideo:
        ExportVideo();
        break;
    case BoardCommand::ProjectProperties:
        document_.EditProjectSettings();
        update();
        break;
    }
}

void CZelbaMakerView::EditSlide(int index)
{
    // Rejects a missing editor or an index outside the board's cells, such as -1 when nothing is
    // selected.
    if (!slideEditor_ || index < 0 || index >= kBoardCellCount) {
        return;
    }
    BusyScope busy(busy_);
    // The request carries a copy of the sheet, so Cancel leaves the document untouched. On OK the
    // result is applied, the board repainted and any picture refusal shown.
    if (const std::optional<SlideEditResult> result =
            slideEditor_(logic_.MakeEditRequest(index))) {
        const QString refusal = logic_.ApplyEditResult(index, *result);
        update();
        ShowRefusal(this, refusal);
    }
}

void CZelbaMakerView::DeleteSelected()
{
    const int index = logic_.SelectedIndex();
    if (AskEditorYesNo(this, logic_.DeleteQuestion())) {
        WaitCursor wait;
        logic_.DeleteSlide(index);
        ShowDecodingCursor();
        update();
    }
}

void CZelbaMakerView::StartSlideOrder()
{
    // The prompt is shown first, so order mode starts only after the message box closes.
    ShowEditorMessage(this, QMessageBox::Information, logic_.OrderPrompt());
    logic_.StartSlideOrder();
    update();
}

void CZelbaMakerView::TestProject()
{
    const YesNoQuestion ask = question_ ? question_ : [this](const QString& text) { return AskEditorYesNo(this, text); };
    // A returned text means the player could not be started and is shown as a warning.
    if (const std::optional<QString> failure = logic_.TestRun(ask, launcher_)) {
        ShowEditorMessage(this, QMessageBox::Warning, *failure);
    }
}

void CZelbaMakerView::ExportVideo()
{
    const std::optional<VideoExportRequest> request = logic_.PrepareVideoExport();
    if (!request) {
        return;  // the failed write has been told
    }
    if (videoExport_) {
        videoExport_(*request);
    } else {
        RunExportVideo(this, edition_, *request);
    }
}

bool CZelbaMakerView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // An empty hover text hides any tip. Otherwise the tip stays while the pointer is inside
        // that cell's rectangle.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = logic_.HoverText(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this, BoardCell(BoardCellAt(help->pos())));
        }
        return true;
    }
    return QWidget::event(event);
}

void CZelbaMakerView::paintEvent(QPaintEvent*)
{
    if (!logic_.ProjectOpen()) {
        return;
    }
    QPainter painter(this);
    for (int index = 0; index < kBoardCellCount; ++index) {
        const QRect cell = BoardCell(index);
        CPicture& thumbnail = logic_.Thumbnail(index);
        const bool pending = logic_.ThumbnailPending(index);
        // Pending cells get the same selection frame and order label as loaded ones, so the board
        // keeps its layout while decoding.
        if (thumbnail.Loaded() || pending) {
            if (index == logic_.SelectedIndex()) {
                // The frame is the cell grown by 2 pixels on each side. It is painted first, so
                // the cell drawn over it leaves only the border showing.
                painter.fillRect(cell.adjusted(-2, -2, 2, 2), kSelectionColour);
            }
            if (pending) {
                // A plain cell holds the place of a thumbnail still being decoded.
                painter.fillRect(cell, kPendingCellColour);
                painter.setPen(kEmptyCellColour);
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            } else {
                thumbnail.Render(&painter, cell.left(), cell.top(), cell.left() + kCellWidth,
                                 cell.top() + kCellHeight);
            }
            if (logic_.OrderMode() && logic_.OrderNumber(index) >= 0) {
                const QString number = QStringLiteral(" %1 ").arg(logic_.OrderNumber(index));
                const QRect textBox = painter.fontMetrics().boundingRect(number);
                const QRect box = textBox.translated(cell.topLeft() - textBox.topLeft());
                painter.fillRect(box, kSelectionColour);
                painter.setPen(Qt::black);
                painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, number);
            }
        } else if (index == logic_.SlideCount()) {
            painter.setPen(Qt::black);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(kFreeCellTextColour);
            painter.drawText(cell.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             logic_.FreeCellText());
        } else {
            painter.setPen(kEmptyCellColour);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
}

void CZelbaMakerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && logic_.Release(event->position().toPoint())) {
        update();
    }
}

void CZelbaMakerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // DoubleClickTarget gives -1 where nothing can be edited, so such double-clicks do nothing.
    const int index = logic_.DoubleClickTarget(event->position().toPoint());
    if (index >= 0) {
        EditSlide(index);
    }
}

void CZelbaMakerView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CZelbaMakerView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CZelbaMakerView::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Only local files are passed on. Remote URLs are left out silently, and an empty list still
    // reaches Drop.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    DropOutcome outcome;
    {
        // The scope ends before any message is shown, so document notices raised by the drop only
        // repaint, and the board is no longer busy while a box is open.
        BusyScope busy(busy_);
        WaitCursor wait;
        outcome = logic_.Drop(paths);
    }
    update();
    ShowRefusalLater(this, outcome.refusals);
    if (outcome.kind == DropOutcome::Kind::OpenArchive) {
        emit OpenDroppedArchive(outcome.archivePath);
    } else if (outcome.kind == DropOutcome::Kind::Message) {
        ShowEditorMessage(this, QMessageBox::Information, outcome.message);
    }
}

}  // namespace zelba
