/*
 * Implements the undo commands: each writes its before or after state into the show's model or
 * archive through EditedShow. NamesEntry tells whether a command's states refer to an archive
 * entry, with names compared as the archive compares them. EditStep groups one step's commands and
 * skips the first redo.
 */
#include "editor/document/show_commands.h"

#include "show/show_archive.h"
#include "show/windows1252.h"

namespace zelba {
namespace {

bool SameEntry(const std::string& a, const std::string& b)
{
    // As the archive compares names: letter case ignored, also beyond ASCII.
    return UpperCase1252(a) == UpperCase1252(b);
}

bool SheetNames(const SheetRecord& sheet, const std::string& entryName)
{
    // A sheet without an image file names no entry; otherwise its file is reduced to an entry name
    // before the comparison.
    return !sheet.imageFile.empty() && SameEntry(NormalizeEntryName(sheet.imageFile), entryName);
}

bool ArrayNames(const SheetArray& sheets, const std::string& entryName)
{
    for (const SheetRecord& sheet : sheets) {
        if (SheetNames(sheet, entryName)) {
            return true;
        }
    }
    return false;
}

// A stored block holds the content and at least one zero byte up to the next 256 bytes;
// the bytes to add again for the same block are those up to its last non-zero byte, and
// never fewer than put the block at the same size.
std::vector<std::uint8_t> ContentOfBlock(std::vector<std::uint8_t> block)
{
    std::size_t length = block.size();
    // For a 600-byte block ending in 300 zeros, least is 344, so 256 zeros go and 344 bytes stay;
    // a block under 256 bytes may lose all its trailing zeros.
    const std::size_t least = block.size() >= 256 ? block.size() - 256 : 0;
    while (length > least && block[length - 1] == 0) {
        --length;
    }
    block.resize(length);
    return block;
}

}  // namespace

SheetCommand::SheetCommand(EditedShow& show, QUndoCommand* step, int index, SheetRecord before,
                           SheetRecord after)
    : ShowCommand(show, step), index_(index), before_(std::move(before)), after_(std::move(after))
{
}

// An index outside the sheet array makes at() throw std::out_of_range rather than change any
// sheet.
void SheetCommand::undo() { show_.EditedModel().sheets.at(static_cast<std::size_t>(index_)) = before_; }
void SheetCommand::redo() { show_.EditedModel().sheets.at(static_cast<std::size_t>(index_)) = after_; }

bool SheetCommand::NamesEntry(const std::string& entryName) const
{
    // Both states count, since undo sets one and redo the other.
    return SheetNames(before_, entryName) || SheetNames(after_, entryName);
}

SheetArrayCommand::SheetArrayCommand(EditedShow& show, QUndoCommand* step, const SheetArray& before,
                                     const SheetArray& after)
    : ShowCommand(show, step), before_(before), after_(after)
{
}

void SheetArrayCommand::undo() { show_.EditedModel().sheets = before_; }
void SheetArrayCommand::redo() { show_.EditedModel().sheets = after_; }

bool SheetArrayCommand::NamesEntry(const std::string& entryName) const
{
    return ArrayNames(before_, entryName) || ArrayNames(after_, entryName);
}

ShowWideCommand::ShowWideCommand(EditedShow& show, QUndoCommand* step, ShowWideValues before,
                                 ShowWideValues after)
    : ShowCommand(show, step), before_(std::move(before)), after_(std::move(after))
{
}

void ShowWideCommand::undo() { before_.PutInto(show_.EditedModel()); }
void ShowWideCommand::redo() { after_.PutInto(show_.EditedModel()); }

EntryCommand::EntryCommand(EditedShow& show, QUndoCommand* step, Change change, std::string name,
                           std::vector<std::uint8_t> bytes)
    : ShowCommand(show, step), change_(change), name_(std::move(name)), bytes_(ContentOfBlock(std::move(bytes)))
{
}

// A removal is undone by putting the bytes back and an addition by removing the entry; redo does
// the reverse.
void EntryCommand::undo() { Put(change_ == Change::kRemoved); }
void EntryCommand::redo() { Put(change_ == Change::kAdded); }

void EntryCommand::Put(bool present)
{
    ShowArchive& archive = show_.EditedArchive();
    if (present) {
        archive.AddMemory(name_, bytes_.data(), bytes_.size());
    } else {
        archive.Remove(name_);
    }
}

bool EntryCommand::NamesEntry(const std::string&) const
{
    // It keeps the bytes itself: the archive need not.
    return false;
}

void EditStep::redo()
{
    // done_ starts true, so the redo that QUndoStack::push runs does nothing; later redos run the
    // child commands in order through the base redo.
    if (done_) {
        done_ = false;
        return;
    }
    QUndoCommand::redo();
}

bool EditStep::NamesEntry(const std::string& entryName) const
{
    for (int i = 0; i < childCount(); ++i) {
        // Only ShowCommand children know their entries; any other child command is passed over.
        const auto* command = dynamic_cast<const ShowCommand*>(child(i));
        if (command != nullptr && command->NamesEntry(entryName)) {
            return true;
        }
    }
    return false;
}

}  // namespace zelba
