/*
 * Checks a new folder name in a fixed order and returns the first failure, worded in the edition's
 * language and always aimed at the name field.
 */
#include "editor/dialogs/folder_chooser/new_folder_logic.h"

#include "editor/shared/edition_text.h"
#include "show/widgets/field_checks.h"

namespace zelba {

std::optional<FieldFailure<NewFolderControl>> NewFolderLogic::Accept(const NewFolderFields& fields) const
{
    const QString& name = fields.name;
    const auto refused = [](QString message) {
        return FieldFailure<NewFolderControl>{NewFolderControl::kName, std::move(message)};
    };
    // The length check comes first, so a name over 240 characters is refused for its length even
    // when it also holds a "/".
    if (std::optional<QString> failure = CheckTextLength(EditionCharacter(edition_), name, kMaxNameLength)) {
        return refused(*failure);
    }
    if (name.isEmpty()) {
        return refused(EditionText(edition_, "Please enter a folder name !", "Bitte einen Ordnernamen eingeben !"));
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        return refused(EditionText(edition_, "\"%1\" cannot be used as a folder name !",
                                   "\"%1\" kann nicht als Ordnername verwendet werden !")
                           .arg(name));
    }
    // A "/" would split the name into path parts, and a zero character would end it early once it
    // is passed on as a C string.
    if (name.contains(u'/') || name.contains(QChar(u'\0'))) {
        return refused(EditionText(edition_, "A folder name must not contain \"/\" or a zero character !",
                                   "Ein Ordnername darf weder \"/\" noch ein Nullzeichen enthalten !"));
    }
    return std::nullopt;
}

}  // namespace zelba
