/*
 * Builds a lookup index over an upper-cased profile text. The constructor puts the upper-cased
 * section names in a hash map and the keys in a trie of reversed letters, then scans the text once
 * for section headers. FindSection answers from that scan. FindKey scans a section's block on its
 * first key lookup and caches where each key first appears, so it changes the index, and it must
 * receive the same text the index was built from. NotIndexed tells the caller to fall back to a
 * plain search.
 */
#include "show/profile_lookup_index.h"

#include <algorithm>
#include <cstring>

#include "show/windows1252.h"

namespace zelba {

std::string_view UpperCasedName(std::string_view text, std::string& buffer)
{
    // A copy is made only when some byte changes: "Sound" goes into `buffer`, "SOUND" comes back
    // as is. The result may point into `buffer`, which the next call overwrites.
    for (const char c : text) {
        if (UpperCase1252(c) != c) {
            buffer = UpperCase1252(text);
            return buffer;
        }
    }
    return text;
}

ProfileLookupIndex::ProfileLookupIndex(std::string_view upperText, const std::vector<std::string>& sections,
                                       const std::vector<std::string>& keys)
{
    // -1 marks a byte with no root child yet; Child reads this table for node 0.
    rootChildren_.fill(-1);
    std::string buffer;
    for (const std::string& section : sections) {
        const std::string_view name = UpperCasedName(section, buffer);
        // A name holding "]" is not told by the first "]" after "[": such names are
        // searched plainly.
        if (name.find(']') != std::string_view::npos || sectionNumbers_.find(name) != sectionNumbers_.end()) {
            continue;
        }
        sectionNumbers_.emplace(name, static_cast<int>(sections_.size()));
        sections_.emplace_back();
        // This bounds the "]" search in LocateSections.
        longestSection_ = std::max(longestSection_, name.size());
    }
    // A key adds at most one node per letter, so after this reservation push_back in AddKey never
    // reallocates.
    std::size_t letters = 1;
    for (const std::string& key : keys) {
        letters += key.size();
    }
    trie_.reserve(letters);
    trie_.emplace_back();
    for (const std::string& key : keys) {
        AddKey(UpperCasedName(key, buffer));
    }
    LocateSections(upperText);
}

void ProfileLookupIndex::AddKey(std::string_view upperKey)
{
    // An empty key or one holding "=" cannot be found by walking back from one "=".
    if (upperKey.empty() || upperKey.find('=') != std::string_view::npos) {
        return;
    }
    int node = 0;
    // Letters go in last first: "VOL" is stored as L, O, V, matching LocateKeys walking leftward
    // from an "=".
    for (auto c = upperKey.rbegin(); c != upperKey.rend(); ++c) {
        int next = Child(node, *c);
        if (next < 0) {
            next = static_cast<int>(trie_.size());
            TrieNode added;
            added.letter = *c;
            // Root children are looked up directly by byte; deeper children form a list, and a new
            // child is pushed at its front.
            if (node == 0) {
                rootChildren_[static_cast<unsigned char>(*c)] = next;
            } else {
                added.nextSibling = trie_[static_cast<std::size_t>(node)].firstChild;
                trie_[static_cast<std::size_t>(node)].firstChild = next;
            }
            trie_.push_back(added);
        }
        node = next;
    }
    TrieNode& last = trie_[static_cast<std::size_t>(node)];
    // A repeated key keeps its first number, so keyCount_ counts distinct keys only.
    if (last.key < 0) {
        last.key = keyCount_++;
    }
}

int ProfileLookupIndex::Child(int node, char c) const
{
    if (node == 0) {
        return rootChildren_[static_cast<unsigned char>(c)];
    }
    for (int child = trie_[static_cast<std::size_t>(node)].firstChild; child >= 0;
         child = trie_[static_cast<std::size_t>(child)].nextSibling) {
        if (trie_[static_cast<std::size_t>(child)].letter == c) {
            return child;
        }
    }
    return -1;
}

int ProfileLookupIndex::KeyNumber(std::string_view upperKey) const
{
    int node = 0;
    for (auto c = upperKey.rbegin(); c != upperKey.rend() && node >= 0; ++c) {
        node = Child(node, *c);
    }
    // node > 0 rejects both no match (-1) and an empty key, which never leaves the root (0).
    return node > 0 ? trie_[static_cast<std::size_t>(node)].key : -1;
}

// Every line that opens a section ("\r\n[") is looked at once: its name runs to the first
// "]". A section's block ends at the next such line.
void ProfileLookupIndex::LocateSections(std::string_view upperText)
{
    const char* const text = upperText.data();
    const std::size_t size = upperText.size();
    std::size_t unfound = sections_.size();
    int open = -1;  // the section whose block has no end yet
    std::size_t pos = 0;
    // The scan ends once every indexed section is found and the last one's block has been closed.
    while (pos < size && (unfound > 0 || open >= 0)) {
        const void* hit = std::memchr(text + pos, '[', size - pos);
        if (hit == nullptr) {
            break;
        }
        const auto bracket = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        pos = bracket + 1;
        // A "[" counts only directly after "\r\n"; one at offset 0 or 1 is skipped.
        if (bracket < 2 || text[bracket - 2] != '\r' || text[bracket - 1] != '\n') {
            continue;
        }
        if (open >= 0) {
            // Any header line closes the open block, indexed or not, and the end lies before its
            // "\r\n".
            sections_[static_cast<std::size_t>(open)].block.end = bracket - 2;
            open = -1;
        }
        const std::size_t nameStart = bracket + 1;
        // At most longestSection_ + 1 bytes are searched: with a longest name of 5, six bytes
        // reach the "]" after any indexed name.
        const std::size_t room = std::min(longestSection_ + 1, size - nameStart);
        const void* close = std::memchr(text + nameStart, ']', room);
        if (close == nullptr) {
            continue;
        }
        const std::string_view name(text + nameStart,
                                    static_cast<std::size_t>(static_cast<const char*>(close) - (text + nameStart)));
        const auto number = sectionNumbers_.find(name);
        if (number == sectionNumbers_.end()) {
            continue;
        }
        SectionEntry& entry = sections_[static_cast<std::size_t>(number->second)];
        if (entry.found) {
            continue;  // the first of repeated sections wins
        }
        entry.found = true;
        // The block runs to the end of the text until a later header line closes it.
        entry.block = Block{bracket, size, number->second};
        open = number->second;
        --unfound;
    }
}

ProfileLookupIndex::Answer ProfileLookupIndex::FindSection(std::string_view upperSection, Block& block) const
{
    const auto number = sectionNumbers_.find(upperSection);
    if (number == sectionNumbers_.end()) {
        return Answer::NotIndexed;
    }
    const SectionEntry& entry = sections_[static_cast<std::size_t>(number->second)];
    if (!entry.found) {
        return Answer::Missing;
    }
    block = entry.block;
    return Answer::Found;
}

ProfileLookupIndex::Answer ProfileLookupIndex::FindKey(std::string_view upperText, const Block& block,
                                                       std::string_view upperKey, std::size_t& keyStart)
{
    // A block found plainly (section -1) or a key not given to the constructor yields NotIndexed.
    const int number = block.section < 0 ? -1 : KeyNumber(upperKey);
    if (number < 0) {
        return Answer::NotIndexed;
    }
    SectionEntry& entry = sections_[static_cast<std::size_t>(block.section)];
    if (!entry.keysLocated) {
        LocateKeys(upperText, entry);
    }
    const std::size_t start = entry.keyStarts[static_cast<std::size_t>(number)];
    if (start == kNotFound) {
        return Answer::Missing;
    }
    keyStart = start;
    return Answer::Found;
}

// From each "=" of the block, in order, the text before it is walked back along the
// reversed keys: every key met ends there, and the first such "=" of a key is its first
// occurrence. A walk stops at the first letter no key continues with, at the latest at
// the previous "=", so the whole block costs about one step a byte.
void ProfileLookupIndex::LocateKeys(std::string_view upperText, SectionEntry& section) const
{
    // Keys never met stay kNotFound, which FindKey reports as Missing.
    section.keyStarts.assign(static_cast<std::size_t>(keyCount_), kNotFound);
    section.keysLocated = true;
    const char* const text = upperText.data();
    const std::size_t blockStart = section.block.start;
    const std::size_t blockEnd = std::min(section.block.end, upperText.size());
    auto unfound = static_cast<std::size_t>(keyCount_);
    std::size_t pos = blockStart;
    while (unfound > 0 && pos < blockEnd) {
        const void* hit = std::memchr(text + pos, '=', blockEnd - pos);
        if (hit == nullptr) {
            break;
        }
        const auto equals = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        pos = equals + 1;
        int node = 0;
        // From "VOL=3", the walk reads L, O, V and records the position of V. "XVOL=" records VOL
        // too, as a plain search for "VOL=" would. The walk stops at blockStart or at the first
        // letter no key continues with.
        for (std::size_t at = equals; at > blockStart;) {
            --at;
            node = Child(node, text[at]);
            if (node < 0) {
                break;
            }
            const int key = trie_[static_cast<std::size_t>(node)].key;
            if (key >= 0 && section.keyStarts[static_cast<std::size_t>(key)] == kNotFound) {
                section.keyStarts[static_cast<std::size_t>(key)] = at;
                --unfound;
            }
        }
    }
}

}  // namespace zelba
