// CAboutDlg: "About ZelbaMaker": the build name, the file version, the operating system
// and two links to the maker's web site.
#pragma once

#include <QDialog>

#include "show/effect_catalogue.h"
#include "editor/shared/edition.h"

namespace zelba {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidthUnits = 224;
    static constexpr int kHeightUnits = 177;

    CAboutDlg(const QString& buildName, const QString& versionText, const QString& osText,
              Edition edition, QWidget* parent = nullptr);

    // The web site addresses behind the two links in `edition`.
    static QString FirstLink(Edition edition);
    static QString SecondLink(Edition edition);
};

}  // namespace zelba
