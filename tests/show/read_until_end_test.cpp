// Reading a file into an archive block until its end, whatever size it claimed.
#include "show/read_until_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "show/show_archive.h"

namespace zelba {
namespace {

// Gives `bytes` in reads of at most `chunk` bytes, then fails once `failAfter` bytes
// have been given (when set), as a disk or /proc file can.
class ScriptedSource : public ByteSource {
public:
    ScriptedSource(std::string bytes, std::size_t failAfter = std::string::npos)
        : bytes_(std::move(bytes)), failAfter_(failAfter)
    {
    }
    std::size_t Read(void* dst, std::size_t n) override
    {
        // Reading never goes past failAfter_, so a source meant to fail stops short there.
        const std::size_t end = std::min(bytes_.size(), failAfter_);
        const std::size_t count = std::min(n, end - position_);
        std::memcpy(dst, bytes_.data() + position_, count);
        position_ += count;
        // Failure is set when a read comes up short exactly at failAfter_. Without failAfter_, the
        // short read at the end of the bytes reads as a plain end of file.
        failed_ = failed_ || (count < n && position_ == failAfter_);
        return count;
    }
    bool Failed() const override { return failed_; }

private:
    std::string bytes_;
    std::size_t failAfter_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// The letters a to z repeat and hold no zero byte, so content cannot pass the check on the zero
// padding.
std::string Content(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 26);
    }
    return bytes;
}

TEST(ReadUntilEndTest, StoresWhatArrivedWhateverTheHintSaid)
{
    struct Case {
        const char* what;
        std::size_t size;
        std::uint64_t hint;
    };
    // The hint is the size the file claimed. In the last case 512 bytes arrive after a hint of
    // 300: the hint's block of StoredSizeFor(300) = 512 is filled exactly, yet the stored block
    // must be StoredSizeFor(512) = 768.
    const Case cases[] = {
        {"hint right", 1000, 1000},
        {"file grew past its block", 1000, 10},
        {"size reported as 0 (/proc)", 1500, 0},
        {"file grew by more than a read step", 200'000, 300},
        {"file shrank", 300, 5000},
        {"file emptied", 0, 700},
        {"empty file", 0, 0},
        {"content fills the hint's block exactly", 512, 300},
    };
    for (const Case& c : cases) {
        const std::string content = Content(c.size);
        ScriptedSource source(content);
        MemoryBlock block;
        // Starts at 99 so that a length left unset would show.
        std::uint64_t length = 99;
        ASSERT_EQ(ReadUntilEnd(source, c.hint, ShowArchive::kMaxContentLength, block, length),
                  ReadUntilEndResult::kRead)
            << c.what;
        EXPECT_EQ(length, c.size) << c.what;
        ASSERT_EQ(block.Size(), StoredSizeFor(c.size)) << c.what;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.Data()), c.size), content) << c.what;
        // Every byte after the content, up to the block's end, must be zero.
        EXPECT_TRUE(std::all_of(block.Data() + c.size, block.Data() + block.Size(),
                                [](std::uint8_t b) { return b == 0; }))
            << c.what << ": padding";
    }
}

// Whether reading fails or the content passes maxLength, the block is left without data and length
// is reset to 0.
TEST(ReadUntilEndTest, AReadErrorOrTooMuchContentStoresNothing)
{
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t failAfter;
        std::uint64_t hint;
        std::uint64_t maxLength;
        ReadUntilEndResult result;
    };
    // A hint of 0 with 200,000 bytes against a limit of 100,000 shows the limit is checked against
    // what arrives, not against the hint.
    const Case cases[] = {
        {"error at once", 1000, 0, 1000, 10'000, ReadUntilEndResult::kReadError},
        {"error inside the hinted length", 1000, 600, 1000, 10'000, ReadUntilEndResult::kReadError},
        {"error past the hinted length", 100'000, 70'000, 10, 1'000'000, ReadUntilEndResult::kReadError},
        {"longer than allowed, hint honest", 5000, std::string::npos, 5000, 4000,
         ReadUntilEndResult::kTooLong},
        {"longer than allowed, hint small", 200'000, std::string::npos, 0, 100'000,
         ReadUntilEndResult::kTooLong},
    };
    for (const Case& c : cases) {
        ScriptedSource source(Content(c.size), c.failAfter);
        MemoryBlock block;
        std::uint64_t length = 99;
        EXPECT_EQ(ReadUntilEnd(source, c.hint, c.maxLength, block, length), c.result) << c.what;
        EXPECT_EQ(block.Data(), nullptr) << c.what;
        EXPECT_EQ(length, 0u) << c.what;
    }
}

// The block allows 1024 bytes, but 2000 bytes need StoredSizeFor(2000) = 2048. So reading ends
// with kOutOfMemory, and the block's own reporter gets its text.
TEST(ReadUntilEndTest, AFailedAllocationIsReportedByTheBlock)
{
    ScriptedSource source(Content(2000));
    MemoryBlock block;
    std::string report;
    block.SetFailureReporter([&report](const std::string& text) { report = text; });
    block.SetAllocationLimit(1024);
    std::uint64_t length = 0;
    EXPECT_EQ(ReadUntilEnd(source, 100, ShowArchive::kMaxContentLength, block, length),
              ReadUntilEndResult::kOutOfMemory);
    EXPECT_EQ(report, MemoryBlock::kOutOfMemoryText);  // the limit stayed with the block
}

}  // namespace
}  // namespace zelba
