// DocumentBoard: the slide board's view of the project document, passing every change on
// to CZelbaMakerDoc.
#pragma once

#include "editor/board/board_document.h"
#include "editor/document/zelba_maker_doc.h"

namespace zelba {

// Adapts CZelbaMakerDoc to the BoardDocument interface the board logic uses. Most overrides
// forward to one document call. PictureBytes, HasPicture and ApplyTextStyleToSheet are defined in
// the .cpp file.
class DocumentBoard : public BoardDocument {
public:
    // `document` must outlive this object.
    explicit DocumentBoard(CZelbaMakerDoc& document) : document_(document) {}

    bool ProjectOpen() const override { return document_.IsProjectOpen(); }
    const ShowModel& Show() const override { return document_.Show(); }
    QString ProjectFolder() const override { return document_.ProjectFolder(); }
    QString ArchivePath() const override { return document_.ArchivePath(); }
    int WindowWidth() const override { return document_.WindowWidth(); }
    int WindowHeight() const override { return document_.WindowHeight(); }
    std::optional<QByteArray> PictureBytes(const std::string& entryName) const override;
    bool HasPicture(const std::string& entryName) const override;
    // BoardLogic keys the thumbnails it keeps by entry name and this identity. An entry whose
    // bytes change under an unchanged identity would keep its old thumbnail.
    std::uint64_t PictureIdentity(const std::string& entryName) const override
    {
        return document_.EntryIdentity(entryName);
    }
    void SetSheet(int index, const SheetRecord& sheet) override { document_.SetSheet(index, sheet); }
    bool SetSheetImage(int index, const QString& path) override
    {
        return document_.SetSheetImage(index, path);
    }
    void RemoveSheet(int index, const std::string& name) override
    {
        document_.RemoveSheet(index, name);
    }
    void ApplyTransitionToAllSheets(int index) override
    {
        document_.ApplyTransitionToAllSheets(index);
    }
    void ApplyTextStyleToAllSheets(int index, int textIndex) override
    {
        document_.ApplyTextStyleToAllSheets(index, textIndex);
    }
    void ApplyTextStyleToSheet(int index, int textIndex) override;
    // Only raises the modified flag; nothing in this class lowers it.
    void SetModified() override { document_.SetModifiedFlag(true); }
    void BeginStep(const QString& name) override { document_.BeginStep(name); }
    void EndStep() override { document_.EndStep(); }
    bool WriteProject() override { return document_.WriteProject(); }
    void EditProjectSettings() override { document_.EditProjectSettings(true); }
    bool HasPlayer() const override { return document_.HasPlayerInProject(); }
    bool CopyPlayer() override { return document_.CopyPlayerIntoProject(); }

    // Hands back the wrapped document without const, even from a const board, for callers that
    // need more than BoardDocument offers.
    CZelbaMakerDoc& Document() const { return document_; }

private:
    // The document is held by reference, so the board neither owns nor copies it, and the class
    // cannot be copy-assigned.
    CZelbaMakerDoc& document_;
};

}  // namespace zelba
