/*
 * Implements the default choosers that the project settings dialog calls. Each one opens its
 * dialog modally and turns a cancel into an empty optional, so the caller only has to test for a
 * value. The sound filters are parsed from a bar-separated list into the file dialog's form.
 */
#include "editor/dialogs/project_settings/project_settings_choosers.h"

#include <QFileDialog>

#include "editor/dialogs/project_settings/contact_dlg.h"
#include "editor/shared/edition_text.h"
#include "editor/dialogs/folder_chooser/folder_chooser_dlg.h"

namespace zelba {

QStringList NameFiltersFromList(const QString& list)
{
    const QStringList pieces = list.split(u'|');
    QStringList filters;
    // Pairs are read two pieces at a time and stop at the first empty name, so the closing "||"
    // ends the list: "A|*.a;*.b||" splits into "A", "*.a;*.b", "", "" and gives only "A (*.a
    // *.b)". A trailing name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < pieces.size() && !pieces[i].isEmpty(); i += 2) {
        filters << pieces[i] + QStringLiteral(" (") + QString(pieces[i + 1]).replace(u';', u' ') + u')';
    }
    return filters;
}

QStringList SoundFileNameFilters(Edition edition)
{
    // Every kind the player plays, Ogg Vorbis included.
    return NameFiltersFromList(EditionText(
        edition,
        "Sound Files (.wav;.mid;.mp2;.mp3;.ogg)|*.wav;*.mid;*.mp2;*.mp3;*.ogg|wav Files (.wav)|*.wav|"
        "mid Files (.mid)|*.mid|mp2 Files (.mp2)|*.mp2|mp3 Files (.mp3)|*.mp3|ogg Files (.ogg)|*.ogg||",
        "Sounddateien (.wav;.mid;.mp2;.mp3;.ogg)|*.wav;*.mid;*.mp2;*.mp3;*.ogg|wav-Dateien (.wav)|*.wav|"
        "mid-Dateien (.mid)|*.mid|mp2-Dateien (.mp2)|*.mp2|mp3-Dateien (.mp3)|*.mp3|ogg-Dateien (.ogg)|*.ogg||"));
}

std::optional<QString> ChooseProjectFolder(QWidget* parent, const FolderChooserRequest& request)
{
    CFolderChooserDlg dialog(request.startFolder, parent, request.edition);
    dialog.SetTitle(request.title);
    dialog.SetLabel(request.prompt);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Folder();
}

std::optional<QString> ChooseSoundFile(QWidget* parent, const QString& startFolder, Edition edition)
{
    // The filter names are shown as they stand; their patterns stay hidden.
    const QString path = QFileDialog::getOpenFileName(parent, QString(), startFolder,
                                                      SoundFileNameFilters(edition).join(QStringLiteral(";;")),
                                                      nullptr, QFileDialog::HideNameFilterDetails);
    // The file dialog returns an empty path on cancel, and that becomes no answer.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

ContactEditor ContactDialogOn(SettingsStore& store, Edition edition)
{
    // The lambda holds the store by reference, so the store must outlive the returned editor; each
    // call builds a fresh dialog.
    return [&store, edition](QWidget* parent, const ContactFields& fields) -> std::optional<ContactFields> {
        CContactDlg dialog(store, edition, parent);
        dialog.SetFields(fields);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.Fields();
    };
}

}  // namespace zelba
