// BoardLogic: the slide board's rules without a window: the slides and their thumbnails,
// selection, slide order mode, copy and paste, drops, hover text and command enabling.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "editor/board/board_document.h"
#include "editor/board/board_geometry.h"
#include "editor/board/slide_edit_request.h"
#include "editor/board/thumbnail_decode_queue.h"
#include "editor/dialogs/export_video/export_video_fields.h"
#include "show/effect_catalogue.h"
#include "show/gui/picture.h"
#include "editor/shared/edition.h"

namespace zelba {

// The board's commands by their command ids.
enum class BoardCommand {
    AddSlide = 32771,
    DeleteSlide = 32772,
    EditSlide = 32773,
    SlideOrder = 32774,
    TestProject = 32776,
    ProjectProperties = 32782,
    CopySlide = 32785,
    PasteSlide = 32786,
    ExportVideo = 32787,
};

// The thumbnails are decoded to about the cell's size.
inline constexpr QSize kThumbnailSize{kCellWidth, kCellHeight};

// Decodes an entry's bytes into a thumbnail at cell size; safe on any thread.
CPicture DecodeThumbnail(QByteArray bytes);

// How the board decodes its thumbnails: on worker threads, at most `parallel` at once (each
// holds its entry's bytes and its decoder's memory while it runs).
struct ThumbnailDecoding {
    ThumbnailDecodeQueue::Decoder decoder = DecodeThumbnail;
    int parallel = 2;
};

// What a drop onto the board asks of the window.
struct DropOutcome {
    enum class Kind { Nothing, PicturesPlaced, OpenArchive, Message };
    Kind kind = Kind::Nothing;
    QString archivePath;  // OpenArchive
    QString message;      // Message
    // PicturesPlaced: the files that were not taken, one line each naming the file and
    // why; empty when every file was.
    QString refusals;
};

// How the player is started for a test run: no shell, the archive path as the one argument.
struct TestRunLaunch {
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// Starts a program detached; false, with the reason in `failure`, when it did not start.
using ProgramLauncher = std::function<bool(const TestRunLaunch&, QString& failure)>;
// A question with Yes and No; true for Yes.
using YesNoQuestion = std::function<bool(const QString& text)>;

class BoardLogic {
public:
    explicit BoardLogic(BoardDocument& document, Edition edition,
                        ThumbnailDecoding decoding = {});

    // Set-up for a (new or opened) document: clears selection, order mode and thumbnails
    // and loads them again. The clipboard stays.
    void Reset();
    // Rebuilds thumbnails, names and slide count from the document's sheets and returns at
    // once: the pictures are decoded on worker threads, one decode for each entry however
    // many sheets name it. Meanwhile a sheet whose entry exists counts as a slide; when its
    // picture then does not decode it stops counting, so the count ends as the number of
    // sheets whose thumbnail loaded. Results asked for before are dropped.
    void LoadThumbnails();
    // Takes the thumbnails decoded so far into their cells and starts the next decodes;
    // true when a cell changed. Run on the board's thread whenever the notice says.
    bool TakeThumbnails();
    // Told on a worker thread whenever TakeThumbnails has something to take.
    void SetThumbnailNotice(std::function<void()> notice);
    // Whether sheet `index`'s thumbnail is still being decoded.
    bool ThumbnailPending(int index) const { return pending_[index]; }
    bool ThumbnailsPending() const;
    // Blocks until every thumbnail asked for is decoded and taken (and every decode still
    // under way for an earlier load has ended).
    void WaitForThumbnails();

    int SlideCount() const { return slideCount_; }
    int SelectedIndex() const { return selected_; }
    bool OrderMode() const { return orderMode_; }
    bool ClipboardFull() const { return clipboardFull_; }
    int OrderNumber(int index) const { return orderNumbers_[index]; }
    const CPicture& Thumbnail(int index) const { return thumbnails_[index]; }
    CPicture& Thumbnail(int index) { return thumbnails_[index]; }
    const std::string& ThumbnailName(int index) const { return names_[index]; }
    bool ProjectOpen() const { return document_.ProjectOpen(); }

    bool Enabled(BoardCommand command) const;

    // A left-button release at `point`; true when the board must be repainted. In order
    // mode the last click applies the new order.
    bool Release(QPoint point);
    // The sheet a double-click at `point` edits (a slide or the first free cell), or -1.
    int DoubleClickTarget(QPoint point) const;

    SlideEditRequest MakeEditRequest(int index) const;
    // Takes over what the slide editor returned on OK. When its new picture cannot be
    // taken the slide keeps its old one, and the refusal (naming the file and why) is
    // returned; empty otherwise.
    [[nodiscard]] QString ApplyEditResult(int index, const SlideEditResult& result);
    // Makes the picture file at `path` (absolute, or relative to the project folder)
    // sheet `index`'s picture: decoded for its thumbnail first, and only when it decodes
    // stored in the archive. Returns why it was not taken, naming the file; empty when it
    // was. A picture not taken changes nothing.
    [[nodiscard]] QString SetSlideImage(int index, const QString& path);

    QString DeleteQuestion() const;
    void DeleteSlide(int index);

    // Starts order mode; the window shows OrderPrompt() first.
    void StartSlideOrder();
    QString OrderPrompt() const;

    void CopySelected();
    void Paste();

    // Dropped files: pictures fill the free sheets while a project is open, and the files
    // not taken are told; without a project only the first file counts, an archive is
    // opened and anything else told.
    DropOutcome Drop(const QStringList& paths);

    // The hover text of the cell under `point` ("a.jpg : 640 x 480 Pixel"), empty for none.
    QString HoverText(QPoint point) const;
    // The grey text in the first free cell, its lines split at '\n'.
    QString FreeCellText() const;

    // Marks the document modified and writes the archive; the launch to run when written.
    std::optional<TestRunLaunch> PrepareTestRun();
    // Export Video reads the project from disk: writes it as Test Project does; the
    // archive and folder to export when written.
    std::optional<VideoExportRequest> PrepareVideoExport();
    // Test Project: writes the archive; when the project folder lacks the player (Save As
    // into another folder, a failed copy) says so and offers to copy it in; then starts
    // it. The message to show when the player could not be started.
    std::optional<QString> TestRun(const YesNoQuestion& askYesNo, const ProgramLauncher& launch);

private:
    // Marks the document modified and writes the archive; false when there is none on disk.
    bool WriteForRun();
    // LoadThumbnails, with the thumbnails in `decoded` (by ThumbnailKey) at hand.
    void LoadThumbnails(const std::map<std::string, CPicture>& decoded);
    // A decoded thumbnail's key: its entry and the identity of the bytes it was made from.
    static std::string ThumbnailKey(const std::string& entryName, std::uint64_t identity);
    // The thumbnails decoded so far, by ThumbnailKey, to be used again for the same bytes.
    std::map<std::string, CPicture> KeptThumbnails() const;
    void ApplySlideOrder();
    // Asks for sheet `index`'s thumbnail of entry `name`; `counted`: the sheet counts as a
    // slide until its picture fails.
    void RequestThumbnail(int index, const std::string& name, bool counted);
    // Whether a pending cell waits for entry `key`.
    bool Awaited(const std::string& key) const;
    // Starts decodes for waiting entries while a worker is free.
    void StartDecodes();
    // Sets the pending cells of entry `key` to `picture` (or to none when it did not load).
    bool SettleThumbnails(const std::string& key, const CPicture& picture);

    BoardDocument& document_;
    Edition edition_;
    int slideCount_ = 0;
    std::array<CPicture, kBoardCellCount> thumbnails_;
    std::array<std::string, kBoardCellCount> names_;
    std::array<std::uint64_t, kBoardCellCount> identities_{};
    int selected_ = -1;
    std::array<int, kBoardCellCount> orderNumbers_{};
    bool orderMode_ = false;
    int orderCounter_ = 0;
    SheetRecord clipboard_;
    bool clipboardFull_ = false;

    // Thumbnails on their way: the cell's entry key, and whether a failure lowers the count.
    std::array<bool, kBoardCellCount> pending_{};
    std::array<bool, kBoardCellCount> pendingCounted_{};
    std::array<std::string, kBoardCellCount> pendingKeys_;
    // Entries (key, name) whose bytes are not yet read for a decode, in sheet order.
    std::deque<std::pair<std::string, std::string>> waiting_;
    // Raised by every load, so results asked for by an earlier one are known and dropped.
    std::uint64_t generation_ = 0;
    ThumbnailDecodeQueue decodes_;  // last: its workers stop first
};

}  // namespace zelba
