// A project document in memory for the slide board's tests: a show model and its picture
// entries by name, recording what the board asked of it.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <map>
#include <utility>

#include "editor/board/board_document.h"

namespace zelba::test {

// JPEG bytes of a plain picture of the given size.
inline QByteArray JpegBytes(int width, int height, QColor colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class FakeBoardDocument : public BoardDocument {
public:
    bool projectOpen = true;
    ShowModel show;
    QString folder = QStringLiteral("/tmp/show");
    QString archivePath = QStringLiteral("/tmp/show/ZELBA.ZLB");
    std::map<std::string, QByteArray> entries;
    int modifiedCount = 0;
    int writes = 0;
    bool writeSucceeds = true;
    int settingsEdits = 0;
    bool playerPresent = true;
    bool playerCopySucceeds = true;
    int playerCopies = 0;
    std::string nextEntryName;  // the entry the next added picture gets, when not its file name
    // False: the archive takes no more pictures (the sheet then names the file's path).
    bool storesPictures = true;
    mutable int bytesRead = 0;  // PictureBytes calls

    // Adds a slide whose picture entry `name` is a w x h JPEG.
    void AddSlide(int index, const std::string& name, int width = 64, int height = 48)
    {
        entries[name] = JpegBytes(width, height);
        show.sheets[index].imageFile = name;
    }

    bool ProjectOpen() const override { return projectOpen; }
    const ShowModel& Show() const override { return show; }
    QString ProjectFolder() const override { return folder; }
    QString ArchivePath() const override { return archivePath; }
    int WindowWidth() const override { return show.windowWidth; }
    int WindowHeight() const override { return show.windowHeight; }
    std::optional<QByteArray> PictureBytes(const std::string& name) const override
    {
        ++bytesRead;
        const auto found = entries.find(name);
        return found == entries.end() ? std::nullopt : std::optional(found->second);
    }
    bool HasPicture(const std::string& name) const override { return entries.contains(name); }
    std::uint64_t PictureIdentity(const std::string& name) const override
    {
        const auto found = entries.find(name);
        return found == entries.end() ? 0 : qHash(found->second) + 1;
    }
    void SetSheet(int index, const SheetRecord& sheet) override
    {
        show.sheets[index].CopyFrom(sheet);
    }
    bool SetSheetImage(int index, const QString& path) override
    {
        QFile file(path);
        const bool added = storesPictures && file.open(QIODevice::ReadOnly);
        std::string name = added ? QFileInfo(path).fileName().toStdString() : path.toStdString();
        if (added && !nextEntryName.empty()) {
            name = std::exchange(nextEntryName, std::string());
        }
        if (added) {
            entries[name] = file.readAll();
        }
        show.sheets[index].imageFile = name;
        ++modifiedCount;
        return added;
    }
    void RemoveSheet(int index, const std::string& name) override
    {
        show.DeleteSheet(index);
        bool used = false;
        for (const SheetRecord& sheet : show.sheets) {
            used = used || sheet.imageFile == name;
        }
        if (!used) {
            entries.erase(name);
        }
        ++modifiedCount;
    }
    void ApplyTransitionToAllSheets(int index) override { show.ApplyTransitionToAllSheets(index); }
    void ApplyTextStyleToAllSheets(int index, int text) override
    {
        show.ApplyTextStyleToAllSheets(index, text);
    }
    void ApplyTextStyleToSheet(int index, int text) override
    {
        show.sheets[index].ApplyTextStyleToSheet(text);
    }
    void SetModified() override { ++modifiedCount; }
    bool WriteProject() override
    {
        ++writes;
        return writeSucceeds;
    }
    void EditProjectSettings() override { ++settingsEdits; }
    bool HasPlayer() const override { return playerPresent; }
    bool CopyPlayer() override
    {
        ++playerCopies;
        playerPresent = playerCopySucceeds;
        return playerCopySucceeds;
    }
};

}  // namespace zelba::test
