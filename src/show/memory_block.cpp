/*
 * Moves and allocates an owned byte buffer. Allocate always frees the old buffer first, then tries
 * a non-throwing new within the allocation limit. On failure it records the error text and, if
 * asked, hands that text to the reporter.
 */
#include "show/memory_block.h"

#include <new>
#include <utility>

namespace zelba {

// A moved block takes the buffer and its state; the reporter and limit stay with the slot.
MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : data_(std::move(other.data_)),
      size_(std::exchange(other.size_, 0)),
      errorText_(std::move(other.errorText_)),
      report_(other.report_)
{
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept
{
    if (this != &other) {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        errorText_ = std::move(other.errorText_);
        report_ = other.report_;
    }
    return *this;
}

std::uint8_t* MemoryBlock::Allocate(std::uint32_t size, bool report)
{
    // Freeing first means a failed request leaves no buffer behind and Size() at 0, so the old
    // contents never pass for the new block.
    Free();
    report_ = report;
    errorText_.clear();
    if (size <= limit_) {
        // A zero-byte request still allocates one byte, so success always returns a non-null
        // pointer, while Size() reports 0.
        data_.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    }
    if (data_) {
        size_ = size;
        return data_.get();
    }
    // Reached when the request exceeds the limit, since data_ stays null after Free, and also when
    // the nothrow new returns null.
    errorText_ = kOutOfMemoryText;
    if (report_ && reporter_) {
        reporter_(errorText_.empty() ? std::string(kNoTextFailure) : errorText_);
    }
    return nullptr;
}

void MemoryBlock::Free()
{
    data_.reset();
    size_ = 0;
}

}  // namespace zelba
