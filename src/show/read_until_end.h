// Reading a whole file into an archive block when its size is only a hint: a file may
// shrink or grow while it is read, and files under /proc report size 0.
#pragma once

#include <cstdint>

#include "show/byte_source.h"
#include "show/memory_block.h"

namespace zelba {

enum class ReadUntilEndResult {
    kRead,         // `block` holds the content, then zero bytes up to the rounded size
    kReadError,    // the source failed before its end; `block` is empty
    kTooLong,      // more than `maxLength` bytes; `block` is empty
    kOutOfMemory,  // an allocation of `block` failed (and was reported by the block)
};

// Reads `source` until its end into `block`, whose size becomes the rounded size of
// what arrived (StoredSizeFor); `length` receives the content's length. `sizeHint` is
// the length expected: memory follows it, and only content beyond it is read in steps.
ReadUntilEndResult ReadUntilEnd(ByteSource& source, std::uint64_t sizeHint,
                                std::uint64_t maxLength, MemoryBlock& block,
                                std::uint64_t& length);

}  // namespace zelba
