#include "editor/board/board_logic.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <utility>

#include "editor/shared/edition_text.h"
#include "editor/shared/opened_folders.h"
#include "editor/dialogs/image_properties/offered_picture.h"
#include "editor/document/edit_step_name.h"
#include "editor/document/project_file_path.h"
#include "editor/document/project_files.h"
#include "show/gui/show_text.h"
#include "show/show_archive.h"
#include "show/show_area.h"

namespace zelba {

CPicture DecodeThumbnail(QByteArray bytes)
{
    CPicture picture;
    picture.LoadFromBytes(std::move(bytes), kThumbnailSize);
    return picture;
}

BoardLogic::BoardLogic(BoardDocument& document, Edition edition, ThumbnailDecoding decoding)
    : document_(document),
      edition_(edition),
      decodes_(std::move(decoding.decoder), decoding.parallel)
{
    orderNumbers_.fill(-1);
}

void BoardLogic::Reset()
{
    selected_ = -1;
    orderMode_ = false;
    orderCounter_ = 0;
    orderNumbers_.fill(-1);
    // An undo, a redo or new settings redraw everything: thumbnails of bytes that did not
    // change are kept rather than decoded again.
    LoadThumbnails(KeptThumbnails());
}

std::string BoardLogic::ThumbnailKey(const std::string& entryName, std::uint64_t identity)
{
    return EntryLookupKey(entryName) + '\n' + std::to_string(identity);
}

std::map<std::string, CPicture> BoardLogic::KeptThumbnails() const
{
    std::map<std::string, CPicture> kept;
    for (int cell = 0; cell < kBoardCellCount; ++cell) {
        if (thumbnails_[cell].Loaded() && identities_[cell] != 0) {
            kept.emplace(ThumbnailKey(names_[cell], identities_[cell]), thumbnails_[cell].SharedCopy());
        }
    }
    return kept;
}

void BoardLogic::LoadThumbnails()
{
    LoadThumbnails({});
}

void BoardLogic::LoadThumbnails(const std::map<std::string, CPicture>& decoded)
{
    ++generation_;
    waiting_.clear();
    pending_.fill(false);
    slideCount_ = 0;
    const ShowModel& show = document_.Show();
    for (int index = 0; index < kBoardCellCount; ++index) {
        thumbnails_[index].Release();
        names_[index] = show.sheets[index].imageFile;
        identities_[index] = names_[index].empty() ? 0 : document_.PictureIdentity(names_[index]);
        // A sheet whose entry is missing is no slide, as one whose picture fails.
        if (names_[index].empty() || !document_.HasPicture(names_[index])) {
            continue;
        }
        ++slideCount_;
        if (const auto known = decoded.find(ThumbnailKey(names_[index], identities_[index]));
            known != decoded.end()) {
            thumbnails_[index] = known->second.SharedCopy();
        } else {
            RequestThumbnail(index, names_[index], true);
        }
    }
    StartDecodes();
}

void BoardLogic::RequestThumbnail(int index, const std::string& name, bool counted)
{
    const std::string key = EntryLookupKey(name);
    // An entry another cell already waits for is decoded once for both.
    const bool asked = Awaited(key);
    pending_[index] = true;
    pendingCounted_[index] = counted;
    pendingKeys_[index] = key;
    if (!asked) {
        waiting_.emplace_back(key, name);
    }
}

bool BoardLogic::Awaited(const std::string& key) const
{
    for (int index = 0; index < kBoardCellCount; ++index) {
        if (pending_[index] && pendingKeys_[index] == key) {
            return true;
        }
    }
    return false;
}

void BoardLogic::StartDecodes()
{
    while (!waiting_.empty() && decodes_.HasRoom()) {
        auto [key, name] = std::move(waiting_.front());
        waiting_.pop_front();
        // Cells given another picture meanwhile no longer wait for this one.
        if (!Awaited(key)) {
            continue;
        }
        // The bytes are read only now, so only the decodes under way hold theirs.
        if (std::optional<QByteArray> bytes = document_.PictureBytes(name)) {
            decodes_.Start(generation_, std::move(key), std::move(*bytes));
        } else {
            SettleThumbnails(key, CPicture());
        }
    }
}

bool BoardLogic::SettleThumbnails(const std::string& key, const CPicture& picture)
{
    bool changed = false;
    for (int index = 0; index < kBoardCellCount; ++index) {
        if (!pending_[index] || pendingKeys_[index] != key) {
            continue;
        }
        pending_[index] = false;
        changed = true;
        if (picture.Loaded()) {
            thumbnails_[index] = picture.SharedCopy();
        } else if (pendingCounted_[index]) {
            --slideCount_;
        }
    }
    return changed;
}

bool BoardLogic::TakeThumbnails()
{
    bool changed = false;
    for (ThumbnailDecodeQueue::Finished& finished : decodes_.TakeFinished()) {
        // A picture asked for before the last load may be of another document or sheet.
        if (finished.generation == generation_) {
            changed = SettleThumbnails(finished.key, finished.picture) || changed;
        }
    }
    StartDecodes();
    return changed;
}

void BoardLogic::SetThumbnailNotice(std::function<void()> notice)
{
    decodes_.SetReadyNotice(std::move(notice));
}

bool BoardLogic::ThumbnailsPending() const
{
    return std::find(pending_.begin(), pending_.end(), true) != pending_.end();
}

void BoardLogic::WaitForThumbnails()
{
    // Each round settles a decode or ends: every pending cell has its entry waiting or
    // being decoded.
    while (decodes_.Busy()) {
        decodes_.WaitForFinished();
        TakeThumbnails();
    }
}

bool BoardLogic::Enabled(BoardCommand command) const
{
    const bool slideSelected = selected_ >= 0 && selected_ < slideCount_ && !orderMode_;
    switch (command) {
    case BoardCommand::AddSlide:
        return document_.ProjectOpen() && slideCount_ < kBoardCellCount && !orderMode_;
    case BoardCommand::EditSlide:
    case BoardCommand::DeleteSlide:
    case BoardCommand::CopySlide:
        return slideSelected;
    case BoardCommand::SlideOrder:
        // The order is clicked on the thumbnails, so they must all be there; and a picture
        // that fails meanwhile would change the count the clicks run up to.
        return !orderMode_ && slideCount_ > 1 && !ThumbnailsPending();
    case BoardCommand::PasteSlide:
        return slideCount_ < kBoardCellCount && clipboardFull_;
    case BoardCommand::TestProject:
    case BoardCommand::ExportVideo:
        return !orderMode_ && slideCount_ > 0;
    case BoardCommand::ProjectProperties:
        return !orderMode_ && !document_.ArchivePath().isEmpty();
    }
    return false;
}

bool BoardLogic::Release(QPoint point)
{
    const int cell = BoardCellAt(point);
    if (orderMode_) {
        // Only an unnumbered slide takes the next number, so the order stays a
        // rearrangement of the slides there are.
        if (cell < 0 || cell >= slideCount_ || orderNumbers_[cell] >= 0) {
            return false;
        }
        orderNumbers_[cell] = ++orderCounter_;
        if (orderCounter_ >= slideCount_) {
            orderMode_ = false;
            ApplySlideOrder();
        }
        return true;
    }
    if (cell >= 0 && cell < slideCount_) {
        selected_ = cell;
        return true;
    }
    if (selected_ >= 0) {
        selected_ = -1;
        return true;
    }
    return false;
}

int BoardLogic::DoubleClickTarget(QPoint point) const
{
    const int cell = BoardCellAt(point);
    return cell >= 0 && cell <= slideCount_ ? cell : -1;
}

SlideEditRequest BoardLogic::MakeEditRequest(int index) const
{
    const ShowModel& show = document_.Show();
    const ShowAreaSize area =
        ShowAreaForWindow(document_.WindowWidth(), document_.WindowHeight());
    SlideEditRequest request;
    request.projectFolder = document_.ProjectFolder();
    request.sheetIndex = index;
    request.slideCount = slideCount_;
    request.picturePath = ShowTextToQString(names_[index]);
    request.areaWidth = area.width;
    request.areaHeight = area.height;
    request.sheet.CopyFrom(show.sheets[index]);
    request.document = &document_;
    return request;
}

QString BoardLogic::ApplyEditResult(int index, const SlideEditResult& result)
{
    const EditStepScope step(
        document_, EditStepName(index >= slideCount_ ? EditStepKind::kAddSlide : EditStepKind::kEditSlide,
                                edition_, index + 1));
    const bool newPicture = result.picturePath != ShowTextToQString(names_[index]);
    // The sheet keeps the picture it had until the new one is in the archive.
    SheetRecord sheet;
    sheet.CopyFrom(result.sheet);
    if (newPicture) {
        sheet.imageFile = names_[index];
    }
    document_.SetSheet(index, sheet);
    document_.SetModified();
    QString refusal;
    if (newPicture) {
        refusal = SetSlideImage(index, result.picturePath);
    }
    // The next new slide starts with the transitions, timing and text styles and
    // positions of the slide before it.
    const int next = slideCount_;
    const ShowModel& show = document_.Show();
    if (next > 0 && next < kBoardCellCount && show.sheets[next].imageFile.empty()) {
        SheetRecord prepared;
        prepared.CopyFrom(show.sheets[next - 1]);
        prepared.imageFile.clear();
        for (TextRecord& text : prepared.texts) {
            text.text.clear();
        }
        document_.SetSheet(next, prepared);
    }
    if (result.imageSettingsToAllSlides) {
        document_.ApplyTransitionToAllSheets(index);
    }
    if (result.textStyleScope == TextStyleScope::AllTextsOfAllSlides) {
        document_.ApplyTextStyleToAllSheets(index, 0);
    } else if (result.textStyleScope == TextStyleScope::AllTextsOfSlide) {
        document_.ApplyTextStyleToSheet(index, 0);
    }
    return refusal;
}

QString BoardLogic::SetSlideImage(int index, const QString& path)
{
    // A name relative to the project folder (a picture dropped onto the slide editor, and
    // copied there) is found there, whatever the working folder.
    const QString file = ProjectDiskPath(document_.ProjectFolder(), path);
    OfferedPicture offer = DecodeOfferedPicture(file, kThumbnailSize, DisplayFit::kExact, edition_);
    if (!offer.Usable()) {
        return offer.refusal;
    }
    SheetRecord before;
    before.CopyFrom(document_.Show().sheets[index]);
    // The sheet names the entry the picture got, which need not be its file's name; when
    // the archive did not take it the sheet stays as it was.
    if (!document_.SetSheetImage(index, file)) {
        document_.SetSheet(index, before);
        return PictureRefusalText(edition_, path, PictureRefusal::kNotStored);
    }
    const std::string name = document_.Show().sheets[index].imageFile;
    pending_[index] = false;  // a decode of its former picture, still on its way, is not wanted
    thumbnails_[index] = std::move(offer.picture);
    names_[index] = name;
    identities_[index] = document_.PictureIdentity(name);
    if (index >= slideCount_) {
        ++slideCount_;
    }
    return {};
}

QString BoardLogic::DeleteQuestion() const
{
    return EditionText(edition_, "Delete sheet no.: %1 ?", "Folie Nr.: %1 löschen ?")
        .arg(selected_ + 1);
}

void BoardLogic::DeleteSlide(int index)
{
    const EditStepScope step(document_, EditStepName(EditStepKind::kDeleteSlide, edition_, index + 1));
    // The other entries keep their bytes, so their thumbnails are kept, not decoded again.
    const std::map<std::string, CPicture> kept = KeptThumbnails();
    document_.RemoveSheet(index, names_[index]);
    LoadThumbnails(kept);
}

void BoardLogic::StartSlideOrder()
{
    orderNumbers_.fill(-1);
    orderMode_ = true;
    orderCounter_ = 0;
}

QString BoardLogic::OrderPrompt() const
{
    return EditionText(edition_, "Please click the thumbnails in the required order",
                       "Bitte die Miniaturansichten in \nder gewüschten Reihenfolge klicken");
}

void BoardLogic::ApplySlideOrder()
{
    const EditStepScope step(document_, EditStepName(EditStepKind::kSlideOrder, edition_));
    const ShowModel& show = document_.Show();
    ShowModel reordered;
    for (int index = 0; index < kBoardCellCount; ++index) {
        if (orderNumbers_[index] >= 1) {
            reordered.sheets[orderNumbers_[index] - 1].CopyFrom(show.sheets[index]);
        }
    }
    for (int index = 0; index < kBoardCellCount; ++index) {
        document_.SetSheet(index, reordered.sheets[index]);
    }
    // The slides only move, with their thumbnails (decoded or on their way) and their
    // count; the sheets without a number are reset and lose theirs.
    std::array<CPicture, kBoardCellCount> thumbnails;
    std::array<bool, kBoardCellCount> pending{};
    std::array<bool, kBoardCellCount> pendingCounted{};
    std::array<std::string, kBoardCellCount> pendingKeys;
    for (int index = 0; index < kBoardCellCount; ++index) {
        if (orderNumbers_[index] >= 1) {
            const int target = orderNumbers_[index] - 1;
            thumbnails[target] = std::move(thumbnails_[index]);
            pending[target] = pending_[index];
            pendingCounted[target] = pendingCounted_[index];
            pendingKeys[target] = std::move(pendingKeys_[index]);
        }
    }
    thumbnails_ = std::move(thumbnails);
    pending_ = pending;
    pendingCounted_ = pendingCounted;
    pendingKeys_ = std::move(pendingKeys);
    for (int index = 0; index < kBoardCellCount; ++index) {
        names_[index] = show.sheets[index].imageFile;
        identities_[index] = names_[index].empty() ? 0 : document_.PictureIdentity(names_[index]);
    }
    document_.SetModified();
}

void BoardLogic::CopySelected()
{
    if (!Enabled(BoardCommand::CopySlide)) {
        return;
    }
    clipboard_.CopyFrom(document_.Show().sheets[selected_]);
    clipboardFull_ = true;
}

void BoardLogic::Paste()
{
    if (!Enabled(BoardCommand::PasteSlide)) {
        return;
    }
    const int index = slideCount_;
    const EditStepScope step(document_, EditStepName(EditStepKind::kPasteSlide, edition_, index + 1));
    document_.SetSheet(index, clipboard_);
    ++slideCount_;
    names_[index] = clipboard_.imageFile;
    identities_[index] = names_[index].empty() ? 0 : document_.PictureIdentity(names_[index]);
    thumbnails_[index].Release();
    pending_[index] = false;
    // The pasted slide shares its entry with the copied one: a thumbnail of it at hand is
    // shared too, otherwise it is decoded (its failure leaves the count as it is).
    const std::string key = EntryLookupKey(names_[index]);
    const auto sameEntry = [&](int cell) {
        return cell != index && thumbnails_[cell].Loaded() && EntryLookupKey(names_[cell]) == key;
    };
    int source = 0;
    while (source < kBoardCellCount && !sameEntry(source)) {
        ++source;
    }
    if (source < kBoardCellCount) {
        thumbnails_[index] = thumbnails_[source].SharedCopy();
    } else if (!names_[index].empty()) {
        RequestThumbnail(index, names_[index], false);
        StartDecodes();
    }
    document_.SetModified();
}

DropOutcome BoardLogic::Drop(const QStringList& paths)
{
    DropOutcome outcome;
    if (paths.isEmpty()) {
        return outcome;
    }
    if (!document_.ProjectOpen()) {
        const QString& first = paths.front();
        const qsizetype dot = first.lastIndexOf(u'.');
        if (dot > 0 && first.mid(dot).toUpper() == QStringLiteral(".ZLB")) {
            outcome.kind = DropOutcome::Kind::OpenArchive;
            outcome.archivePath = first;
        } else {
            outcome.kind = DropOutcome::Kind::Message;
            outcome.message =
                EditionText(edition_, "Please open or create a project at first !",
                            "Bitte zuerst ein Projekt öffnen oder neu erstellen !");
        }
        return outcome;
    }
    QStringList refusals;
    bool placed = false;
    const EditStepScope step(document_, EditStepName(EditStepKind::kDropPictures, edition_));
    for (const QString& path : paths) {
        const auto& sheets = document_.Show().sheets;
        const auto free = std::find_if(sheets.begin(), sheets.end(),
                                       [](const SheetRecord& s) { return s.imageFile.empty(); });
        const QString refusal =
            free == sheets.end() ? PictureRefusalText(edition_, path, PictureRefusal::kNoFreeSlide)
                                 : SetSlideImage(static_cast<int>(free - sheets.begin()), path);
        if (refusal.isEmpty()) {
            placed = true;
        } else {
            refusals << refusal;
        }
    }
    if (placed) {
        document_.SetModified();
    }
    outcome.kind = DropOutcome::Kind::PicturesPlaced;
    outcome.refusals = refusals.join(u'\n');
    return outcome;
}

QString BoardLogic::HoverText(QPoint point) const
{
    const int cell = BoardCellAt(point);
    if (cell < 0 || names_[cell].empty()) {
        return {};
    }
    const QString name = NameOfPath(ShowTextToQString(names_[cell]));
    if (pending_[cell]) {
        return name;  // its size is known once it is decoded
    }
    return QStringLiteral("%1 : %2 x %3 Pixel")
        .arg(name)
        .arg(thumbnails_[cell].Width())
        .arg(thumbnails_[cell].Height());
}

QString BoardLogic::FreeCellText() const
{
    return EditionText(edition_, "\nDouble click here\nto add or edit slide",
                       "Hier doppelklicken\num Folie \nhinzuzufügen\noder zu bearbeiten");
}

bool BoardLogic::WriteForRun()
{
    document_.SetModified();
    // Without an archive on disk there is nothing the player or the export could open.
    return document_.WriteProject() && !document_.ArchivePath().isEmpty();
}

std::optional<VideoExportRequest> BoardLogic::PrepareVideoExport()
{
    if (!WriteForRun()) {
        return std::nullopt;
    }
    return VideoExportRequest{document_.ArchivePath(), document_.ProjectFolder()};
}

std::optional<TestRunLaunch> BoardLogic::PrepareTestRun()
{
    if (!WriteForRun()) {
        return std::nullopt;
    }
    const QString folder = document_.ProjectFolder();
    // A folder reached through a descriptor of the editor is the player's working folder
    // (entered before the player starts); the player names its archive from there.
    const QString archive = IsOpenedFolderPath(folder) ? NameOfPath(document_.ArchivePath()) : document_.ArchivePath();
    return TestRunLaunch{QDir(folder).filePath(QString::fromLatin1(kPlayerProgramName)), {archive}, folder};
}

std::optional<QString> BoardLogic::TestRun(const YesNoQuestion& askYesNo, const ProgramLauncher& launch)
{
    const std::optional<TestRunLaunch> run = PrepareTestRun();
    if (!run) {
        return std::nullopt;  // the failed write has been told
    }
    if (!document_.HasPlayer()) {
        const QString question =
            EditionText(edition_,
                        "The project folder %1 holds no player (%2), so the show cannot be tested.\n"
                        "Copy the player into the folder now?",
                        "Im Projektordner %1 gibt es keinen Player (%2), daher kann die Show nicht "
                        "getestet werden.\nSoll der Player jetzt in den Ordner kopiert werden?")
                .arg(run->workingDirectory, QString::fromLatin1(kPlayerProgramName));
        if (!askYesNo || !askYesNo(question) || !document_.CopyPlayer()) {
            return std::nullopt;
        }
    }
    QString failure;
    if (launch && launch(*run, failure)) {
        return std::nullopt;
    }
    return EditionText(edition_, "The player %1 could not be started:\n%2",
                       "Der Player %1 konnte nicht gestartet werden:\n%2")
        .arg(run->program, failure)
        .trimmed();
}

}  // namespace zelba
