#include "show/read_until_end.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "show/show_archive.h"

namespace zelba {
namespace {

constexpr std::size_t kReadStep = 64 * 1024;

// Gives `block` the rounded size for `length` bytes, keeping its first `length` bytes
// followed by `extra`, and fills the padding with zero bytes.
bool Resize(MemoryBlock& block, std::uint64_t length, const std::vector<std::uint8_t>& extra)
{
    const auto storedSize = static_cast<std::uint32_t>(StoredSizeFor(length));
    if (block.Size() != storedSize) {
        const std::size_t kept = static_cast<std::size_t>(length) - extra.size();
        MemoryBlock head = std::move(block);  // the slot keeps its reporter and limit
        if (block.Allocate(storedSize, true) == nullptr) {
            return false;
        }
        std::memcpy(block.Data(), head.Data(), kept);
        if (!extra.empty()) {
            std::memcpy(block.Data() + kept, extra.data(), extra.size());
        }
    }
    std::memset(block.Data() + length, 0, storedSize - length);
    return true;
}

}  // namespace

ReadUntilEndResult ReadUntilEnd(ByteSource& source, std::uint64_t sizeHint,
                                std::uint64_t maxLength, MemoryBlock& block,
                                std::uint64_t& length)
{
    length = 0;
    // One byte more than the hint, so the end shows without a second allocation.
    const auto capacity = static_cast<std::uint32_t>(StoredSizeFor(std::min(sizeHint, maxLength)));
    if (block.Allocate(capacity, true) == nullptr) {
        return ReadUntilEndResult::kOutOfMemory;
    }
    std::uint64_t got = source.Read(block.Data(), capacity);
    std::vector<std::uint8_t> extra;
    if (got == capacity) {
        // The file is longer than it said: the rest in steps, so memory follows it.
        for (;;) {
            const std::size_t before = extra.size();
            extra.resize(before + kReadStep);
            const std::size_t step = source.Read(extra.data() + before, kReadStep);
            extra.resize(before + step);
            if (got + extra.size() > maxLength) {
                block.Free();
                return ReadUntilEndResult::kTooLong;
            }
            if (step < kReadStep) {
                break;
            }
        }
        got += extra.size();
    }
    if (source.Failed()) {
        block.Free();
        return ReadUntilEndResult::kReadError;
    }
    if (got > maxLength) {
        block.Free();
        return ReadUntilEndResult::kTooLong;
    }
    if (!Resize(block, got, extra)) {
        return ReadUntilEndResult::kOutOfMemory;
    }
    length = got;
    return ReadUntilEndResult::kRead;
}

}  // namespace zelba
