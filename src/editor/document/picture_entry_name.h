// The archive entry a picture the author adds goes to. Entry names are short (24
// characters), Windows-1252 and compared without regard to letter case, so two different
// pictures can come to the same name ("Urlaub_Italien_2024_Strand_01.jpg" and "..._02.jpg"
// both become "Urlaub_Italien_2024_.jpg"). A picture never replaces another: it shares an
// entry only with the same bytes, and otherwise gets a numbered name of its own.
#pragma once

#include <string>
#include <string_view>

namespace zelba {

class ShowArchive;

// `entryName` with "~number" before its extension, its base shortened so the whole fits
// an entry name: NumberedEntryName("Urlaub_Italien_2024_.jpg", 2) is
// "Urlaub_Italien_202~2.jpg".
std::string NumberedEntryName(std::string_view entryName, int number);

// True when the file at `path` holds exactly the content of entry `index`: its bytes,
// then the zero bytes that round the stored block up.
bool FileHoldsEntry(const std::string& path, const ShowArchive& archive, int index);

struct PictureEntry {
    std::string name;
    bool shared = false;  // an entry with the same bytes is there already
};

// Where the picture file at `path` goes: the first of its entry name ("=" made "_"),
// "~2", "~3", ... that is either free or already holds the same bytes.
PictureEntry ChoosePictureEntry(const ShowArchive& archive, const std::string& path);

}  // namespace zelba
