// Where named sections and keys lie in an upper-cased profile text, found in one pass
// over the text for all sections and one pass over a section for all keys, so that a
// reader asking for thousands of values does not search a large text thousands of times.
// The answers are those of the plain searches: the first "\r\n[SECTION]" in the text, its
// block up to the next "\r\n[", and the first "KEY=" anywhere in that block.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelba {

// `text` upper-cased as section and key names compare: itself when that changes nothing,
// else its copy in `buffer`.
std::string_view UpperCasedName(std::string_view text, std::string& buffer);

class ProfileLookupIndex {
public:
    // A section's block: from the "[" of its header to the next "\r\n[" (or the end).
    struct Block {
        std::size_t start = 0;
        std::size_t end = 0;
        int section = -1;  // the section's number in the index; -1 when found plainly
    };
    enum class Answer {
        NotIndexed,  // not one of the names given: search plainly
        Missing,
        Found,
    };

    // Finds the sections at once (names compare upper-cased, as in the text); keys are
    // found in a section on its first key lookup.
    ProfileLookupIndex(std::string_view upperText, const std::vector<std::string>& sections,
                       const std::vector<std::string>& keys);

    Answer FindSection(std::string_view upperSection, Block& block) const;
    // In the block of a section found by FindSection; `keyStart`: where "KEY=" begins in
    // the text. `upperText` must be the text the index was made from.
    Answer FindKey(std::string_view upperText, const Block& block, std::string_view upperKey,
                   std::size_t& keyStart);

private:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    struct SectionEntry {
        Block block;
        bool found = false;
        bool keysLocated = false;
        std::vector<std::size_t> keyStarts;  // by key number; kNotFound when missing
    };
    // The keys spelt backwards, so that the keys ending before one "=" are found by
    // walking back from it. No key holds "=", so no walk passes another "=". All nodes in
    // one array: a node's children are a list through their `nextSibling`.
    struct TrieNode {
        char letter = 0;
        int firstChild = -1;
        int nextSibling = -1;
        int key = -1;  // the key's number when a key ends here
    };

    void LocateSections(std::string_view upperText);
    void LocateKeys(std::string_view upperText, SectionEntry& section) const;
    void AddKey(std::string_view upperKey);
    int Child(int node, char c) const;
    // The key's number, or -1 when it is not one of the keys given.
    int KeyNumber(std::string_view upperKey) const;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> sectionNumbers_;
    std::vector<SectionEntry> sections_;
    std::size_t longestSection_ = 0;
    std::vector<TrieNode> trie_;           // node 0 is the root
    std::array<int, 256> rootChildren_{};  // by byte: a walk starts at every "="
    int keyCount_ = 0;
};

}  // namespace zelba
