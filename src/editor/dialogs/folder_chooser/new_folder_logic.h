// The "Create New Folder" dialog's rules without its window: the folder name's length
// and whether the name can name a folder at all.
#pragma once

#include <QString>

#include <optional>

#include "editor/shared/edition_text.h"
#include "editor/shared/field_failure.h"
#include "show/effect_catalogue.h"

namespace zelba {

// The dialog's one value.
struct NewFolderFields {
    QString name;
};

enum class NewFolderControl { kName };

class NewFolderLogic {
public:
    static constexpr int kMaxNameLength = 240;
    static QString Title(Edition edition)
    {
        return EditionText(edition, "Create New Folder", "Neuen Ordner erstellen");
    }
    static QString NameLabel(Edition edition) { return EditionText(edition, "Folder Name:", "Ordnername:"); }

    explicit NewFolderLogic(Edition edition) : edition_(edition) {}

    // OK: nothing when the name typed can name a new folder (no more than 240 characters,
    // not empty, not "." or "..", no "/" and no zero character), otherwise why not.
    std::optional<FieldFailure<NewFolderControl>> Accept(const NewFolderFields& fields) const;

private:
    Edition edition_;
};

}  // namespace zelba
