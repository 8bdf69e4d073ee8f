// BoardDocument: what the slide board needs of the project document; the document is the
// only code that changes the show model, the board reads it and asks for changes here.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "show/show_model.h"

namespace zelba {

class BoardDocument {
public:
    virtual ~BoardDocument() = default;

    // True once a project has been created or loaded.
    virtual bool ProjectOpen() const = 0;
    virtual const ShowModel& Show() const = 0;
    virtual QString ProjectFolder() const = 0;
    virtual QString ArchivePath() const = 0;
    // The player window's outer size as the project settings have it now.
    virtual int WindowWidth() const = 0;
    virtual int WindowHeight() const = 0;
    // The bytes of the archive entry `entryName` (looked up as the archive does), or
    // nothing when there is no such entry.
    virtual std::optional<QByteArray> PictureBytes(const std::string& entryName) const = 0;
    // Whether the archive has an entry `entryName`, without reading it.
    virtual bool HasPicture(const std::string& entryName) const = 0;
    // The same while the entry keeps its bytes, another once they change; 0 for none.
    virtual std::uint64_t PictureIdentity(const std::string& entryName) const = 0;

    virtual void SetSheet(int index, const SheetRecord& sheet) = 0;
    // Adds the picture file at `path` to the archive and makes it sheet `index`'s picture;
    // the sheet's IMAGE-FILE then names the entry it got. False when it was not added.
    virtual bool SetSheetImage(int index, const QString& path) = 0;
    // Deletes sheet `index`; its picture entry goes when no other sheet uses `imageName`.
    virtual void RemoveSheet(int index, const std::string& imageName) = 0;
    virtual void ApplyTransitionToAllSheets(int index) = 0;
    virtual void ApplyTextStyleToAllSheets(int index, int textIndex) = 0;
    virtual void ApplyTextStyleToSheet(int index, int textIndex) = 0;
    virtual void SetModified() = 0;
    // An author's step: the changes between BeginStep and EndStep are undone as one,
    // under `name`. A document without undo ignores them.
    virtual void BeginStep(const QString& name) { static_cast<void>(name); }
    virtual void EndStep() {}
    // Writes the whole archive now; false when it could not be written (the document
    // has told the user).
    virtual bool WriteProject() = 0;
    virtual void EditProjectSettings() = 0;
    // Whether the project folder holds a player that can be started.
    virtual bool HasPlayer() const = 0;
    // Copies the player into the project folder; false when it failed (the document has
    // told the user).
    virtual bool CopyPlayer() = 0;
};

// BeginStep on construction, EndStep when it goes out of scope.
class EditStepScope {
public:
    EditStepScope(BoardDocument& document, const QString& name) : document_(document)
    {
        document_.BeginStep(name);
    }
    ~EditStepScope() { document_.EndStep(); }
    EditStepScope(const EditStepScope&) = delete;
    EditStepScope& operator=(const EditStepScope&) = delete;

private:
    BoardDocument& document_;
};

}  // namespace zelba
