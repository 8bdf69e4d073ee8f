// An owned byte buffer whose allocation failures are reported instead of thrown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zelba {

// Shows one message to the user (the GUI puts it in a message box); empty = stay silent.
using MessageReporter = std::function<void(const std::string& text)>;

class MemoryBlock {
public:
    // Text of a failed allocation: the out-of-memory text of the platform.
    static constexpr const char* kOutOfMemoryText = "Out of memory.";
    // Shown when a failure left no text of its own (ends in a tab, as it always has).
    static constexpr const char* kNoTextFailure = "Can not allocate enough memory\t";

    MemoryBlock() = default;
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    MemoryBlock(MemoryBlock&& other) noexcept;
    MemoryBlock& operator=(MemoryBlock&& other) noexcept;
    ~MemoryBlock() = default;

    // Releases the current buffer and allocates `size` bytes (content undefined). On
    // failure returns nullptr, Size() is 0, ErrorText() holds the reason and, when
    // `report` is set, the failure goes to the reporter (the "Error" message box).
    std::uint8_t* Allocate(std::uint32_t size, bool report);
    void Free();

    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }
    std::uint32_t Size() const { return size_; }
    const std::string& ErrorText() const { return errorText_; }

    // Where failures of Allocate with `report` set are shown.
    void SetFailureReporter(MessageReporter reporter) { reporter_ = std::move(reporter); }

    // Test seam: the largest size Allocate will grant (larger requests fail as out of memory).
    void SetAllocationLimit(std::uint32_t limit) { limit_ = limit; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::uint32_t size_ = 0;
    std::string errorText_;
    bool report_ = false;
    MessageReporter reporter_;
    std::uint32_t limit_ = UINT32_MAX;
};

}  // namespace zelba
