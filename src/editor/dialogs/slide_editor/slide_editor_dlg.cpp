/*
 * The slide properties dialog lays out its buttons and grid field, paints the slide canvas itself,
 * and turns mouse presses, clicks, keys and drops into calls on logic_, which holds the sheet, the
 * selection and the grid size. The background picture is decoded here into picture_ at canvas
 * size, from the archive or from disk, and the logic is told its path and size. Text and image
 * editing go through the textDialog_ and imageDialog_ functions, which by default run the real
 * dialogs modally. OpenOnce prepares everything on the first show.
 */
#include "editor/dialogs/slide_editor/slide_editor_dlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cstdint>

#include "editor/shared/help_pages.h"
#include "editor/widgets/editor_message_box.h"
#include "editor/dialogs/slide_editor/canvas_keys.h"
#include "editor/shared/dropped_file.h"
#include "editor/shared/edition_text.h"
#include "editor/widgets/dialog_controls.h"
#include "editor/dialogs/image_properties/image_properties_dlg.h"
#include "editor/dialogs/image_properties/offered_picture.h"
#include "editor/document/project_file_path.h"
#include "editor/widgets/refusal_box.h"
#include "editor/dialogs/text_properties/text_properties_dlg.h"
#include "editor/shared/editor_title.h"
#include "editor/document/settings_store.h"
#include "show/gui/show_font.h"
#include "show/gui/show_text.h"
#include "show/show_archive.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/field_checks.h"

namespace zelba {
namespace {

constexpr const char* kGridKey = "GRID";

const QColor kNoPictureGrey(128, 128, 128);
const QColor kOrderLabelBackground(255, 0, 0);
constexpr Colour kOrderLabelColour = 0;

// A 1-pixel frame just inside `rectangle` (right and bottom exclusive) in `brush`.
void FrameRectangle(QPainter& painter, const PictureRectangle& rectangle, const QBrush& brush)
{
    const int width = rectangle.Width();
    const int height = rectangle.Height();
    // An empty or inverted rectangle draws nothing, so no stray line appears.
    if (width <= 0 || height <= 0) {
        return;
    }
    painter.fillRect(rectangle.left, rectangle.top, width, 1, brush);
    // Right and bottom are exclusive, so the bottom edge is row bottom - 1 and the right edge is
    // column right - 1.
    painter.fillRect(rectangle.left, rectangle.bottom - 1, width, 1, brush);
    painter.fillRect(rectangle.left, rectangle.top, 1, height, brush);
    painter.fillRect(rectangle.right - 1, rectangle.top, 1, height, brush);
}

}  // namespace

CSlideEditorDlg::CSlideEditorDlg(SettingsStore& settings, Edition edition, QWidget* parent)
    : QDialog(parent), settings_(settings), edition_(edition)
{
    PrepareDialogTemplate(*this, EditionText(edition_, "Slide Properties", "Folieneigenschaften"), kWidthUnits, kHeightUnits);
    BuildControls();
    setAcceptDrops(true);
    // By default both dialog functions ignore their owner and edition arguments and open the real
    // dialogs with this dialog as parent.
    textDialog_ = [this](QWidget* owner, const TextRecord& text, Edition textEdition) {
        (void)owner;
        (void)textEdition;
        return RunTextDialog(text);
    };
    imageDialog_ = [this](QWidget* owner, const ImageDialogRequest& request) {
        (void)owner;
        return RunImageDialog(request);
    };
}

void CSlideEditorDlg::BuildControls()
{
    AddLabel(*this, EditionText(edition_, "Background Image:", "Hintergrundbild:"), UnitsRect(7, 7, 82, 8));
    loadEditImage_ = AddButton(*this, EditionText(edition_, "Load / Edit Image", "Bild laden / bearbeiten"), UnitsRect(7, 18, 82, 14), "loadEditImage");
    AddLabel(*this, QStringLiteral("Text"), UnitsRect(7, 44, 82, 8));
    insertText_ = AddButton(*this, EditionText(edition_, "Insert Text...", "Text einfügen..."), UnitsRect(7, 55, 82, 14), "insertText");
    editText_ = AddButton(*this, EditionText(edition_, "Edit Text...", "Text bearbeiten..."), UnitsRect(7, 73, 82, 14), "editText");
    deleteText_ = AddButton(*this, EditionText(edition_, "Delete Text", "Text löschen"), UnitsRect(7, 91, 82, 14), "deleteText");
    textOrder_ = AddButton(*this, EditionText(edition_, "Text Order", "Textreihenfolge"), UnitsRect(7, 109, 82, 14), "textOrder");
    AddLabel(*this, EditionText(edition_, "Grid Size", "Rastergröße"), UnitsRect(7, 135, 82, 8));
    gridSize_ = new QLineEdit(this);
    gridSize_->setGeometry(UnitsRect(7, 146, 30, 12));
    gridSize_->setObjectName(QStringLiteral("gridSize"));
    AddLabel(*this, QStringLiteral("1..20 Pixel"), UnitsRect(41, 148, 48, 8));
    ok_ = AddButton(*this, QStringLiteral("OK"), UnitsRect(7, 245, 82, 14), "ok");
    cancel_ = AddButton(*this, EditionText(edition_, "Cancel", "Abbrechen"), UnitsRect(7, 263, 82, 14), "cancel");
    help_ = AddButton(*this, EditionText(edition_, "Help", "Hilfe"), UnitsRect(7, 281, 82, 14), "help");
    ok_->setDefault(true);

    // The key widget is sized only in OpenOnce, once the logic knows the canvas.
    canvasKeys_ = new CanvasKeys(logic_, this);

    // The canvas stands between Text Order and the grid field, so Tab from the text buttons steps
    // through the slide's texts before it reaches the grid.
    QWidget* order[] = {loadEditImage_, insertText_, editText_, deleteText_, textOrder_, canvasKeys_, gridSize_, ok_, cancel_, help_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(loadEditImage_, &QPushButton::clicked, this, &CSlideEditorDlg::LoadEditImage);
    connect(insertText_, &QPushButton::clicked, this, &CSlideEditorDlg::InsertText);
    // Edit Text asks the logic which text to edit; when there is none it does nothing.
    connect(editText_, &QPushButton::clicked, this, [this] {
        if (const std::optional<int> index = logic_.EditIndex()) {
            EditText(*index);
        }
    });
    connect(deleteText_, &QPushButton::clicked, this, &CSlideEditorDlg::DeleteText);
    // A keyboard change to the selection or to a text's place refreshes the buttons and repaints
    // the canvas.
    connect(canvasKeys_, &CanvasKeys::Changed, this, [this] {
        UpdateButtons();
        update();
    });
    connect(canvasKeys_, &CanvasKeys::EditRequested, this, &CSlideEditorDlg::EditText);
    connect(canvasKeys_, &CanvasKeys::DeleteRequested, this, &CSlideEditorDlg::DeleteText);
    connect(textOrder_, &QPushButton::clicked, this, &CSlideEditorDlg::TextOrder);
    connect(gridSize_, &QLineEdit::textEdited, this, &CSlideEditorDlg::GridEdited);
    connect(ok_, &QPushButton::clicked, this, &CSlideEditorDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CSlideEditorDlg::reject);
    connect(help_, &QPushButton::clicked, this, [this] { emit HelpRequested(HelpPages::GuidePage()); });
}

QString CSlideEditorDlg::PictureSizeMessage(Edition edition, ShowAreaSize showArea)
{
    return EditionText(edition, "All used background images should have the same size of %1 x %2 pixel",
                       "Alle für die Folien zu verwendeten Bilder sollten die gleiche Größe von:\n"
                       "     %1 x %2 Pixel aufweisen !")
        .arg(showArea.width)
        .arg(showArea.height);
}

QString CSlideEditorDlg::TextOrderMessage(Edition edition)
{
    return EditionText(edition, "Please click the text objects in the required order",
                       "Bitte die Textelemente in der gewünschten Reihenfolge klicken");
}

void CSlideEditorDlg::showEvent(QShowEvent* event)
{
    OpenOnce();
    QDialog::showEvent(event);
}

// Runs only on the first show. The grid size is read from the settings first, and the picture is
// loaded before logic_.Open so that Open learns whether a picture is there. The key widget is
// placed over the canvas after Open.
void CSlideEditorDlg::OpenOnce()
{
    if (opened_) {
        return;
    }
    opened_ = true;
    // kDefaultGridSize is passed to the settings store as the fallback value.
    logic_.SetGridSize(settings_.GetInt(QString::fromLatin1(SettingsStore::kSettings), QString::fromLatin1(kGridKey),
                                        SlideEditorLogic::kDefaultGridSize));
    gridSize_->setText(QString::number(logic_.GridSize()));
    const QString path = logic_.PicturePath();
    if (!path.isEmpty()) {
        // A sheet's picture that is not there leaves the canvas grey and Insert Text off.
        (void)LoadPicture(path);
    }
    logic_.Open(picture_.Loaded());
    const PictureRectangle canvas = logic_.Canvas();
    canvasKeys_->setGeometry(canvas.left, canvas.top, canvas.Width(), canvas.Height());
    UpdateButtons();
}

void CSlideEditorDlg::UpdateButtons()
{
    insertText_->setEnabled(logic_.InsertEnabled());
    editText_->setEnabled(logic_.EditEnabled());
    deleteText_->setEnabled(logic_.DeleteEnabled());
    textOrder_->setEnabled(logic_.OrderEnabled());
}

QSize CSlideEditorDlg::CanvasPictureSize() const
{
    const ShowAreaSize area = logic_.ShowArea();
    // A zero or negative show area still gives a decode size of at least 1, so 0 x 480 becomes 1 x
    // 480.
    return QSize(std::max(1, area.width), std::max(1, area.height));
}

PictureFault CSlideEditorDlg::LoadPicture(const QString& path)
{
    // Decoded straight to the canvas size: the canvas only ever shows it stretched there.
    const QSize displaySize = CanvasPictureSize();
    CPicture decoded;
    // The archive is tried only when one is set and the path is the picture that came from it. A
    // failed archive read falls back to the file in the project folder.
    if (archive_ != nullptr && path == entryPicture_) {
        const std::optional<std::vector<std::uint8_t>> bytes = archive_->ReadEntry(QStringToShowText(path));
        if (bytes && decoded.LoadFromMemory(bytes->data(), bytes->size(), displaySize) && decoded.Loaded()) {
            picture_ = std::move(decoded);
            return PictureFault::kNone;
        }
    }
    // picture_ is replaced only on success, so a failed load keeps the previous picture and
    // returns the fault.
    if (!decoded.LoadFromFile(ProjectDiskPath(projectFolder_, path), displaySize)) {
        return decoded.Fault();
    }
    picture_ = std::move(decoded);
    return PictureFault::kNone;
}

bool CSlideEditorDlg::ReadGridField()
{
    // The grid must read within kMinGridSize to kMaxGridSize. On failure the field reports it and
    // the logic keeps its old grid size.
    const IntegerFieldReading reading =
        ReadIntegerField(EditionCharacter(edition_), gridSize_->text(), SlideEditorLogic::kMinGridSize, SlideEditorLogic::kMaxGridSize);
    if (!reading.value) {
        ReportEditorFieldFailure(*gridSize_, reading.failure);
        return false;
    }
    logic_.SetGridSize(*reading.value);
    return true;
}

void CSlideEditorDlg::GridEdited()
{
    // Runs on each keystroke. Text that is still being typed is not checked yet, so no message
    // appears mid-typing; a valid value is stored in the settings at once.
    if (SlideEditorLogic::GridTextUnfinished(gridSize_->text())) {
        return;
    }
    if (ReadGridField()) {
        settings_.PutInt(QString::fromLatin1(SettingsStore::kSettings), QString::fromLatin1(kGridKey),
                         logic_.GridSize());
    }
}

void CSlideEditorDlg::accept()
{
    // OK keeps the dialog open while the grid does not read; otherwise the grid is stored again
    // before the dialog closes.
    if (!ReadGridField()) {
        return;
    }
    settings_.PutInt(QString::fromLatin1(SettingsStore::kSettings), QString::fromLatin1(kGridKey), logic_.GridSize());
    QDialog::accept();
}

void CSlideEditorDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const PictureRectangle canvas = logic_.Canvas();
    // A missing picture or a failed render leaves the canvas grey.
    if (!picture_.Loaded() ||
        !picture_.Render(&painter, canvas.left, canvas.top, canvas.right, canvas.bottom)) {
        painter.fillRect(canvas.left, canvas.top, canvas.Width(), canvas.Height(), kNoPictureGrey);
    }
    // Texts show as the player shows them: only inside the show area. A selection frame
    // may stand one pixel beyond it, so that a text at the edge is framed whole.
    const QRect showArea(canvas.left, canvas.top, canvas.Width(), canvas.Height());
    const SheetRecord& sheet = logic_.Sheet();
    // All kTextsPerSheet slots are visited and empty ones skipped, so a text is identified by its
    // slot index, not by a count.
    for (int index = 0; index < kTextsPerSheet; ++index) {
        const TextRecord& text = sheet.texts[static_cast<std::size_t>(index)];
        if (text.text.empty()) {
            continue;
        }
        const QFont font = MakeShowFont(text.fontName, text.fontWeight, text.fontSize);
        const int ascent = ShowFontMetrics(font).ascent();
        const QString characters = ShowTextToQString(text.text);
        // Text positions are relative to the canvas, so they are offset by kCanvasLeft and
        // kCanvasTop before placing.
        const int x = PlacedCoordinate(SlideEditorLogic::kCanvasLeft + text.x);
        const int y = PlacedCoordinate(SlideEditorLogic::kCanvasTop + text.y);
        // The clip is set again for every text because an earlier text's selection frame widened
        // it by one pixel.
        painter.setClipRect(showArea);
        // Blitted from its finished image, as the player shows a text, for the same pixels.
        const ShowTextStyle style{&font, ascent, text.colour, text.effect != 0};
        DrawFinishedShowText(painter, MakeShowTextImage(characters, style), characters, style, x, y);
        // While texts are being ordered, a positive order number is drawn as a red label at the
        // text's top-left corner.
        if (const int number = logic_.OrderNumber(index); number > 0) {
            const QString label = QStringLiteral(" %1 ").arg(number);
            const QSize labelExtent = ShowTextExtent(font, label);
            painter.fillRect(x, y, labelExtent.width(), labelExtent.height(), kOrderLabelBackground);
            DrawShowText(painter, label, ShowTextStyle{&font, ascent, kOrderLabelColour, false}, x, y);
        }
        if (logic_.Selected(index)) {
            painter.setClipRect(showArea.adjusted(-1, -1, 1, 1));
            const PictureRectangle hit = logic_.HitRectangle(index);
            // A white frame with the black cross-hatch drawn over it.
            FrameRectangle(painter, hit, QBrush(Qt::white));
            FrameRectangle(painter, hit, QBrush(Qt::black, Qt::DiagCrossPattern));
        }
    }
    painter.setClipping(false);
}

void CSlideEditorDlg::mousePressEvent(QMouseEvent* event)
{
    // Only the left button reaches the logic; the event is passed on to QDialog in every case.
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        logic_.LeftPressed(point.x(), point.y());
        update();
    }
    QDialog::mousePressEvent(event);
}

void CSlideEditorDlg::mouseMoveEvent(QMouseEvent* event)
{
    // Moves reach the logic only while the left button is held and the logic reports a drag.
    if ((event->buttons() & Qt::LeftButton) != 0 && logic_.Dragging()) {
        const QPoint point = event->position().toPoint();
        logic_.MovedWithLeftButton(point.x(), point.y());
        update();
    }
    QDialog::mouseMoveEvent(event);
}

void CSlideEditorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A left release may change the selection, so the buttons are refreshed. A right release opens
    // the text dialog for the target the logic names, if there is one.
    if (event->button() == Qt::LeftButton) {
        logic_.LeftReleased(point.x(), point.y());
        UpdateButtons();
        update();
    } else if (event->button() == Qt::RightButton) {
        if (const std::optional<int> index = logic_.RightReleaseTarget()) {
            EditText(*index);
        }
    }
    QDialog::mouseReleaseEvent(event);
}

std::optional<TextDialogAnswer> CSlideEditorDlg::RunTextDialog(const TextRecord& text)
{
    // Runs the text dialog modally with the show area. Cancel gives nullopt; OK gives the text and
    // its two apply choices. The dialog's help requests are forwarded as this dialog's
    // HelpRequested.
    CTextPropertiesDlg dialog(text, edition_, this);
    dialog.SetShowArea(logic_.ShowArea());
    connect(&dialog, &CTextPropertiesDlg::HelpRequested, this, &CSlideEditorDlg::HelpRequested);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return TextDialogAnswer{dialog.Text(), dialog.ApplyToThisSlide(), dialog.ApplyToAllSlides()};
}

std::optional<ImageDialogAnswer> CSlideEditorDlg::RunImageDialog(const ImageDialogRequest& request)
{
    // Runs the image dialog modally with everything in the request. Cancel gives nullopt; OK gives
    // the chosen path, the sheet and the apply-to-all choice.
    CImagePropertiesDlg dialog(request.edition, this);
    dialog.SetPicturePath(request.picturePath);
    dialog.SetProjectFolder(request.projectFolder);
    dialog.SetSheet(request.sheet);
    dialog.SetArchive(request.archive);
    // An import function is passed on only when one is set.
    if (request.import) {
        dialog.SetProjectFolderImport(request.import);
    }
    connect(&dialog, &CImagePropertiesDlg::HelpRequested, this, &CSlideEditorDlg::HelpRequested);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ImageDialogAnswer{dialog.PicturePath(), dialog.Sheet(), dialog.ApplyToAllSheets()};
}

void CSlideEditorDlg::InsertText()
{
    // The logic names a slot for the new text; with none, nothing happens. Only an accepted answer
    // reaches FinishInsert.
    const std::optional<int> index = logic_.InsertIndex();
    if (!index) {
        return;
    }
    const std::optional<TextDialogAnswer> answer = textDialog_(this, logic_.ProposedText(*index), edition_);
    if (!answer) {
        return;
    }
    logic_.FinishInsert(*index, *answer);
    UpdateButtons();
    repaint();
}

void CSlideEditorDlg::EditText(int index)
{
    // The text is copied before the dialog runs, and the sheet changes only in FinishEdit.
    const TextRecord text = logic_.Sheet().texts[static_cast<std::size_t>(index)];
    const std::optional<TextDialogAnswer> answer = textDialog_(this, text, edition_);
    if (!answer) {
        return;
    }
    logic_.FinishEdit(index, *answer);
    repaint();
}

void CSlideEditorDlg::DeleteText()
{
    logic_.DeleteSelected();
    UpdateButtons();
    repaint();
}

void CSlideEditorDlg::TextOrder()
{
    // Ordering needs at least two texts; with one or none the button does nothing.
    if (logic_.TextCount() <= 1) {
        return;
    }
    ShowEditorMessage(this, QMessageBox::NoIcon, TextOrderMessage(edition_));
    logic_.StartTextOrder();
    update();
}

void CSlideEditorDlg::LoadEditImage()
{
    // The advice on picture size appears only when sheetCount_ is zero.
    if (sheetCount_ == 0) {
        ShowEditorMessage(this, QMessageBox::NoIcon, PictureSizeMessage(edition_, logic_.ShowArea()));
    }
    // A grid that does not read is reported at its field; the image dialog opens anyway.
    ReadGridField();
    // A picture taken from disk in this dialog is not looked up in the archive, where
    // another picture may hold an entry of the same name.
    const ShowArchive* archive = logic_.PicturePath() == entryPicture_ ? archive_ : nullptr;
    const ImageDialogRequest request{logic_.PicturePath(), projectFolder_, logic_.Sheet(), edition_, archive, import_};
    const std::optional<ImageDialogAnswer> answer = imageDialog_(this, request);
    if (answer) {
        // The apply-to-all choice is taken whatever happens to the picture.
        logic_.SetApplyPictureToAllSheets(answer->applyToAllSheets);
        // The picture is loaded again only when the dialog returned another path. An unchanged
        // path keeps picture_ and counts as loaded.
        const bool changed = answer->picturePath != logic_.PicturePath();
        const PictureFault fault = changed ? LoadPicture(answer->picturePath) : PictureFault::kNone;
        const bool loaded = fault == PictureFault::kNone && picture_.Loaded();
        // The dialog's sheet and the new picture are taken only when the picture is loaded;
        // otherwise the sheet keeps its previous picture and settings.
        if (loaded) {
            logic_.TakeImageDialogSheet(answer->sheet);
            logic_.PictureTaken(answer->picturePath, QSize(picture_.Width(), picture_.Height()));
            UpdateButtons();
        }
        repaint();
        // The image dialog took the picture, so it is there; should it have gone since, say so.
        if (fault != PictureFault::kNone) {
            ShowRefusal(this, PictureRefusalText(edition_, answer->picturePath, RefusalOf(fault)));
        }
    }
    // The grid field is reset from the logic, so text that failed to read in ReadGridField is
    // replaced by the size in use.
    gridSize_->setText(QString::number(logic_.GridSize()));
}

void CSlideEditorDlg::DropFile(const QString& path)
{
    // Decoded where it lies first: a file that cannot be used is not copied anywhere.
    OfferedPicture offer = DecodeOfferedPicture(path, CanvasPictureSize(), DisplayFit::kExact, edition_);
    QString refusal = offer.refusal;
    if (offer.Usable()) {
        const std::optional<QString> relative = import_ ? import_(path, projectFolder_) : std::nullopt;
        if (relative) {
            picture_ = std::move(offer.picture);
            logic_.PictureTaken(*relative, QSize(picture_.Width(), picture_.Height()));
            UpdateButtons();
        } else {
            refusal = PictureRefusalText(edition_, path, PictureRefusal::kNotCopied);
        }
    }
    repaint();
    // The refusal text goes to ShowRefusalLater after the repaint.
    ShowRefusalLater(this, refusal);
}

void CSlideEditorDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag whose data yields a file path is accepted; FirstDroppedFile gives an empty
    // string otherwise.
    if (!FirstDroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CSlideEditorDlg::dropEvent(QDropEvent* event)
{
    const QString path = FirstDroppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    DropFile(path);
}

}  // namespace zelba
