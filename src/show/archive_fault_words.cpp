/*
 * Turns an ArchiveFault into one UTF-8 phrase in English or German. The Words helper holds the
 * fault, the edition's language and the caller's name display. ArchiveFaultWords picks the phrase
 * by the fault's kind and fills in the entry name, its number, the declared value or the available
 * byte count as that kind needs.
 */
#include "show/archive_fault_words.h"

#include <cerrno>
#include <system_error>

#include "show/effect_catalogue.h"
#include "show/show_archive.h"

namespace zelba {
namespace {

// The fault is held by reference, so a Words must not outlive the fault it was built from.
class Words {
public:
    Words(const ArchiveFault& fault, char edition, EntryNameDisplay displayName)
        : fault_(fault), german_(IsGermanEdition(edition)), displayName_(displayName)
    {
    }

    std::string Say(const char* english, const char* german) const { return german_ ? german : english; }
    std::string Number(long long n) const { return std::to_string(n); }
    std::string Name() const
    {
        const std::string name = displayName_(fault_.entryName);
        return german_ ? "\xE2\x80\x9E" + name + "\xE2\x80\x9C" : '"' + name + '"';
    }
    // The length field of a record that does not match the record's size.
    std::string RecordLength(const std::string& english, const std::string& german, int expected) const
    {
        // Sets the declared length against the record's fixed size; for the header, a declared 40
        // reads "the header says it is 40 bytes long, not " followed by ShowArchive::kHeaderSize.
        return german_ ? "beschädigtes Archiv: die Längenangabe " + german + " lautet " + Number(fault_.declared) +
                             " Bytes statt " + Number(expected)
                       : "damaged archive: the " + english + " says it is " + Number(fault_.declared) +
                             " bytes long, not " + Number(expected);
    }
    // Entries count from 0 in the fault but from 1 in the words, so entry 0 reads as entry 1.
    std::string EntryNumber() const { return Number(fault_.entry + 1); }

private:
    const ArchiveFault& fault_;
    bool german_;
    EntryNameDisplay displayName_;
};

}  // namespace

std::string ArchiveFaultWords(const ArchiveFault& fault, char edition, EntryNameDisplay displayName)
{
    const Words w(fault, edition, displayName);
    switch (fault.kind) {
    case ArchiveFaultKind::kNone:
        return {};
    case ArchiveFaultKind::kCannotOpen:
        // EISDIR gets its own phrase; any other nonzero errno uses the standard library's message
        // for it, and 0 falls back to a generic phrase.
        if (fault.systemError == EISDIR) {
            return w.Say("is a directory, not a show archive", "ist ein Ordner, kein Show-Archiv");
        }
        return fault.systemError != 0 ? std::generic_category().message(fault.systemError)
                                      : w.Say("cannot open the archive", "das Archiv kann nicht geöffnet werden");
    case ArchiveFaultKind::kEmpty:
        return w.Say("empty file, not a show archive", "leere Datei, kein Show-Archiv");
    case ArchiveFaultKind::kNotAnArchive:
        return w.Say("not a show archive (no ZELBA___ header)", "kein Show-Archiv (kein Kopf ZELBA___)");
    case ArchiveFaultKind::kHeaderCut:
        return w.Say("truncated archive: the header is cut short", "abgeschnittenes Archiv: der Kopf ist unvollständig");
    case ArchiveFaultKind::kHeaderLength:
        return w.RecordLength("header", "des Kopfes", ShowArchive::kHeaderSize);
    case ArchiveFaultKind::kCountCut:
        return w.Say("truncated archive: the entry count is missing",
                     "abgeschnittenes Archiv: die Anzahl der Einträge fehlt");
    case ArchiveFaultKind::kCountLength:
        return w.RecordLength("count record", "des Zähldatensatzes", ShowArchive::kCountSize);
    case ArchiveFaultKind::kCountOutOfRange:
        // For example, a declared 30 gives "damaged archive: it declares 30 entries (1 to 24 are
        // possible)".
        return w.Say("damaged archive: it declares ", "beschädigtes Archiv: es gibt ") + w.Number(fault.declared) +
               w.Say(" entries (1 to 24 are possible)", " Einträge an (möglich sind 1 bis 24)");
    case ArchiveFaultKind::kDirectoryCut:
        // Here fault.entry is the index of the cut record, which equals the number of records read
        // before it, so it is printed without adding 1: record 2 of a declared 5 reads "after 2 of
        // 5 entries".
        return w.Say("truncated archive: the directory ends after ",
                     "abgeschnittenes Archiv: das Verzeichnis endet nach ") +
               w.Number(fault.entry) + w.Say(" of ", " von ") + w.Number(fault.declared) +
               w.Say(" entries", " Einträgen");
    case ArchiveFaultKind::kDirectoryLength:
        return w.RecordLength("directory record of entry " + w.EntryNumber(),
                              "des Verzeichniseintrags von Eintrag " + w.EntryNumber(), ShowArchive::kDirectorySize);
    case ArchiveFaultKind::kSizeDigits:
        return w.Say("damaged archive: entry ", "beschädigtes Archiv: Eintrag ") + w.Name() +
               w.Say(" has the impossible size ", " hat die unmögliche Größe ") + w.Number(fault.declared);
    case ArchiveFaultKind::kBlockPastEnd:
        // For example, declared 1024 and available 10 give "needs 1024 bytes, only 10 are left",
        // with the quoted name in between.
        return w.Say("truncated archive: entry ", "abgeschnittenes Archiv: Eintrag ") + w.Name() +
               w.Say(" needs ", " braucht ") + w.Number(fault.declared) + w.Say(" bytes, only ", " Bytes, nur ") +
               w.Number(static_cast<long long>(fault.available)) + w.Say(" are left", " sind vorhanden");
    case ArchiveFaultKind::kAllocation:
        return w.Say("the archive could not be read: out of memory for entry ",
                     "das Archiv konnte nicht gelesen werden: kein Speicher für Eintrag ") +
               w.Name() + " (" + w.Number(fault.declared) + w.Say(" bytes)", " Bytes)");
    // This kind still read every entry, so its phrase only counts the extra bytes.
    case ArchiveFaultKind::kTrailingBytes:
        return w.Number(static_cast<long long>(fault.available)) +
               w.Say(" unexpected bytes after the last entry", " unerwartete Bytes nach dem letzten Eintrag");
    }
    // Reached only for a value outside the enumerators; it yields an empty phrase, as kNone does.
    return {};
}

}  // namespace zelba
