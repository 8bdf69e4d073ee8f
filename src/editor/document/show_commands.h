// The edits an author makes to a show, as undoable commands. Each command holds the state
// before and after its edit and sets one or the other, so doing it again is harmless; an
// author's step (one menu command, one dialog confirmed) is an EditStep holding the
// commands it made, in order.
#pragma once

#include <QUndoCommand>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/show_wide_values.h"
#include "show/show_model.h"

namespace zelba {

class ShowArchive;

// What the commands change: the document's show model and archive.
class EditedShow {
public:
    virtual ShowModel& EditedModel() = 0;
    virtual ShowArchive& EditedArchive() = 0;

protected:
    ~EditedShow() = default;
};

using SheetArray = std::array<SheetRecord, kSheetCount>;

// A command that knows which archive entries its show states name and does not keep
// itself: those entries must stay in the archive while it may still be undone or redone.
class ShowCommand : public QUndoCommand {
public:
    ShowCommand(EditedShow& show, QUndoCommand* step) : QUndoCommand(step), show_(show) {}
    virtual bool NamesEntry(const std::string& entryName) const = 0;

protected:
    EditedShow& show_;
};

// One sheet replaced (slide editor, paste, a text style, a new picture).
class SheetCommand : public ShowCommand {
public:
    SheetCommand(EditedShow& show, QUndoCommand* step, int index, SheetRecord before, SheetRecord after);
    void undo() override;
    void redo() override;
    bool NamesEntry(const std::string& entryName) const override;

private:
    int index_;
    SheetRecord before_;
    SheetRecord after_;
};

// Every sheet at once (delete, slide order, a transition or text style for all).
class SheetArrayCommand : public ShowCommand {
public:
    SheetArrayCommand(EditedShow& show, QUndoCommand* step, const SheetArray& before, const SheetArray& after);
    void undo() override;
    void redo() override;
    bool NamesEntry(const std::string& entryName) const override;

private:
    SheetArray before_;
    SheetArray after_;
};

// The project settings' show-wide values.
class ShowWideCommand : public ShowCommand {
public:
    ShowWideCommand(EditedShow& show, QUndoCommand* step, ShowWideValues before, ShowWideValues after);
    void undo() override;
    void redo() override;
    bool NamesEntry(const std::string&) const override { return false; }

private:
    ShowWideValues before_;
    ShowWideValues after_;
};

// One archive entry added or removed; the command keeps its bytes, so undoing a removal
// gives the picture back even after the archive was written without it.
class EntryCommand : public ShowCommand {
public:
    enum class Change { kAdded, kRemoved };
    // `block`: the entry's stored block, as the archive holds it.
    EntryCommand(EditedShow& show, QUndoCommand* step, Change change, std::string name,
                 std::vector<std::uint8_t> block);
    void undo() override;
    void redo() override;
    bool NamesEntry(const std::string& entryName) const override;

private:
    void Put(bool present);

    Change change_;
    std::string name_;
    std::vector<std::uint8_t> bytes_;
};

// An author's step: its commands have been done when it is pushed, so the stack's first
// redo does nothing.
class EditStep : public QUndoCommand {
public:
    explicit EditStep(const QString& name) : QUndoCommand(name) {}
    void redo() override;
    // Whether one of its commands names the entry.
    bool NamesEntry(const std::string& entryName) const;

private:
    bool done_ = true;
};

}  // namespace zelba
