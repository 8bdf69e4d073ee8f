// CShowFontDlg: the font dialog of the text properties dialog. It offers what the player
// draws, a face, normal or bold, and a size, and shows a sample drawn as the player draws
// it; no italic, underline or strike-out, which no show displays.
#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

#include "editor/shared/edition.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace zelba {

class CShowFontDlg : public QDialog {
    Q_OBJECT

public:
    // Starts at `start`: its family, whether it is bold and its size in points.
    CShowFontDlg(const QFont& start, Edition edition, QWidget* parent = nullptr);

    // The choice: the family, bold or normal weight, and the size in whole points.
    QFont SelectedFont() const;
    void SetSelectedFont(const QFont& font);

    // The sample's font: the choice in pixels at the show's 96 dots per inch, made as the
    // player makes its fonts.
    QFont SampleFont() const;

private:
    void Changed();

    QListWidget* families_ = nullptr;
    QListWidget* styles_ = nullptr;
    QComboBox* size_ = nullptr;
    QWidget* sample_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace zelba
