/*
 * Builds a font dialog with a face list, a two-row style list and an editable point-size box, plus
 * a sample that is redrawn after every change. The constructor fills and lays out the controls. It
 * then has SetSelectedFont pick the starting font before the change signals are connected, which
 * is why SetSelectedFont calls Changed itself. SelectedFont reads the three controls into a QFont
 * sized in points. SampleFont turns that into pixels at 96 dots per inch and builds the font with
 * MakeShowFont, and FontSample asks for it on every paint.
 */
#include "editor/dialogs/text_properties/show_font_dlg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "editor/shared/edition_text.h"
#include "show/gui/show_font.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

// Upper bound shared by the size box's validator and SelectedFont's clamp.
constexpr int kMaxPoints = 500;
// With 72 points per inch, 12 points come out as 12 * 96 / 72 = 16 pixels.
constexpr double kShowDotsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

// Shows a line of text in a font as the player draws it, black on white, cut at its edges.
class FontSample : public QWidget {
public:
    // The font comes from a callback called on each paint, so the sample follows the controls
    // without being told which one changed.
    FontSample(std::function<QFont()> font, QWidget* parent) : QWidget(parent), font_(std::move(font))
    {
        setMinimumSize(300, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The clip stays one pixel inside the widget, so long or tall text never paints over the
        // grey border drawn after it.
        painter.setClipRect(rect().adjusted(1, 1, -1, -1));
        const QFont font = font_();
        const QFontMetrics metrics = ShowFontMetrics(font);
        // Centres the font's cell vertically; a cell taller than the widget starts at y = 2
        // instead of above the top, and the clip cuts off the rest.
        const int y = std::max(2, (height() - metrics.ascent() - metrics.descent()) / 2);
        DrawShowText(painter, QStringLiteral("AaBbYyZz ÄÖÜ 123"),
                     ShowTextStyle{&font, metrics.ascent(), MakeColour(0, 0, 0), false}, 6, y);
        // Clipping is turned off so the border at the very edge of the widget is drawn.
        painter.setClipping(false);
        painter.setPen(Qt::gray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::function<QFont()> font_;
};

// Case-insensitive match, first hit wins; nullptr when no row matches, which SetSelectedFont takes
// as its cue to insert the face.
QListWidgetItem* FindItem(const QListWidget& list, const QString& text)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(text, Qt::CaseInsensitive) == 0) {
            return list.item(row);
        }
    }
    return nullptr;
}

}  // namespace

CShowFontDlg::CShowFontDlg(const QFont& start, Edition edition, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(EditionText(edition, "Font", "Schriftart"));
    families_ = new QListWidget(this);
    families_->setObjectName(QStringLiteral("family"));
    // Private families are left out of the list.
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)) {
            families_->addItem(family);
        }
    }
    styles_ = new QListWidget(this);
    styles_->setObjectName(QStringLiteral("style"));
    // Row 0 is regular and row 1 bold; SelectedFont and SetSelectedFont rely on these row numbers.
    styles_->addItem(EditionText(edition, "Regular", "Standard"));
    styles_->addItem(EditionText(edition, "Bold", "Fett"));
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("size"));
    // Typed sizes are accepted from 1 to kMaxPoints and never added to the list. The text can
    // still be empty, and then toInt gives 0, which Changed uses to disable OK.
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert);
    size_->lineEdit()->setValidator(new QIntValidator(1, kMaxPoints, size_));
    for (const int points : QFontDatabase::standardSizes()) {
        size_->addItem(QString::number(points));
    }

    auto* sampleBox = new QGroupBox(EditionText(edition, "Sample", "Beispiel"), this);
    sample_ = new FontSample([this] { return SampleFont(); }, sampleBox);
    sample_->setObjectName(QStringLiteral("sample"));
    (new QVBoxLayout(sampleBox))->addWidget(sample_);

    ok_ = new QPushButton(EditionText(edition, "OK", "OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(EditionText(edition, "Cancel", "Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(EditionText(edition, "Font:", "Schriftart:"), this), 0, 0);
    grid->addWidget(new QLabel(EditionText(edition, "Font style:", "Schriftschnitt:"), this), 0, 1);
    grid->addWidget(new QLabel(EditionText(edition, "Size (points):", "Größe (Punkt):"), this), 0, 2);
    grid->addWidget(families_, 1, 0);
    grid->addWidget(styles_, 1, 1, Qt::AlignTop);
    grid->addWidget(size_, 1, 2, Qt::AlignTop);
    grid->addWidget(sampleBox, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    // Tall enough for exactly the two style rows plus the frame.
    styles_->setMaximumHeight(styles_->sizeHintForRow(0) * 2 + 2 * styles_->frameWidth() + 4);

    // Runs before the connects below, so picking the start font fires no slot; SetSelectedFont
    // calls Changed itself.
    SetSelectedFont(start);
    connect(families_, &QListWidget::currentRowChanged, this, &CShowFontDlg::Changed);
    connect(styles_, &QListWidget::currentRowChanged, this, &CShowFontDlg::Changed);
    connect(size_, &QComboBox::currentTextChanged, this, &CShowFontDlg::Changed);
    connect(ok_, &QPushButton::clicked, this, &CShowFontDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CShowFontDlg::reject);
}

QFont CShowFontDlg::SelectedFont() const
{
    const QListWidgetItem* family = families_->currentItem();
    // Falls back to an empty family when no row is current; Changed keeps OK disabled in that
    // state.
    QFont font(family != nullptr ? family->text() : QString());
    // Empty size text reads as 0 and is raised to 1 here.
    font.setPointSize(std::clamp(size_->currentText().toInt(), 1, kMaxPoints));
    font.setWeight(styles_->currentRow() == 1 ? QFont::Bold : QFont::Normal);
    return font;
}

void CShowFontDlg::SetSelectedFont(const QFont& font)
{
    QListWidgetItem* family = FindItem(*families_, font.family());
    if (family == nullptr) {
        // A face this system does not list is still the text's own.
        families_->insertItem(0, font.family());
        // The inserted face goes to the top of the list and becomes the current row.
        family = families_->item(0);
    }
    families_->setCurrentItem(family);
    families_->scrollToItem(family, QAbstractItemView::PositionAtCenter);
    styles_->setCurrentRow(font.weight() > QFont::Normal ? 1 : 0);
    // A font whose size was set in pixels reports -1 points, so it starts at 1.
    size_->setCurrentText(QString::number(std::max(1, font.pointSize())));
    Changed();
}

QFont CShowFontDlg::SampleFont() const
{
    const QFont selected = SelectedFont();
    // 10 points give 13.33, rounded to 13 pixels; 11 points give 14.67, rounded to 15.
    const int pixels = std::max(1, static_cast<int>(std::lround(selected.pointSize() * kShowDotsPerInch /
                                                                 kPointsPerInch)));
    // The pixel count is passed negated, unlike the positive cell height that CFontChoice passes
    // to MakeShowFont.
    return MakeShowFont(QStringToShowText(selected.family()), selected.bold() ? "BOLD" : "NORMAL", -pixels);
}

void CShowFontDlg::Changed()
{
    // OK needs a current face and a size text that reads as a positive integer.
    ok_->setEnabled(families_->currentItem() != nullptr && size_->currentText().toInt() > 0);
    sample_->update();
}

}  // namespace zelba
