// Helpers for zlb's tests: a scratch folder, running zlb in-process, and archives made
// either with the archive writer or byte by byte where the layout itself is the point.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "show/show_archive.h"
#include "tools/zlb/zlb_tool.h"

namespace zelba::testing {

struct ZlbRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ZlbRun RunZlbWith(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    ZlbRun run;
    run.exitCode = RunZlb(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One entry of an archive laid out by hand: the name as stored and the block's bytes.
struct RawEntry {
    std::string name;
    std::string block;
};

inline std::string Field8(long long number)
{
    char text[24];
    std::snprintf(text, sizeof text, "%08lld", number);
    return text;
}

// The archive file for these entries, exactly as the writer lays it out; `declaredCount`
// overrides the count record when not negative.
inline std::string RawArchive(const std::vector<RawEntry>& entries, long long declaredCount = -1)
{
    std::string bytes = "00000032" "00" "      " "ZELBA___" "010007  ";
    bytes += "00000016" + Field8(declaredCount < 0 ? static_cast<long long>(entries.size())
                                                   : declaredCount);
    for (const RawEntry& entry : entries) {
        std::string name = entry.name;
        name.resize(24, '\0');
        bytes += "00000048" + std::string(8, '\0') + name +
                 Field8(static_cast<long long>(entry.block.size()));
    }
    for (const RawEntry& entry : entries) {
        bytes += entry.block;
    }
    return bytes;
}

// A scratch folder per test, removed afterwards.
class ZlbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        folder_ = std::filesystem::temp_directory_path() / ("zlb_tests_" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Writes `content` to a file in the scratch folder and returns its path.
    std::string MakeFile(const std::string& name, const std::string& content) const
    {
        WriteBytes(folder_ / name, content);
        return PathOf(name);
    }

    // Writes an archive with the archive writer: entries named and filled as given.
    std::string MakeArchive(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& entries) const
    {
        ShowArchive archive;
        for (const auto& [entryName, content] : entries) {
            EXPECT_TRUE(archive.AddMemory(entryName, content.data(), content.size()));
        }
        const std::string path = PathOf(name);
        EXPECT_TRUE(archive.OpenForWrite(path, "010007"));
        archive.WriteAll();
        EXPECT_TRUE(archive.Close());
        return path;
    }

    std::filesystem::path folder_;
};

// A show description with the given [SHOW] VERSION line (empty: none) and one sheet.
inline std::string ShowDescriptionText(const std::string& versionLine)
{
    return "\r\n\r\n[SHOW]\r\n" + versionLine +
           "\r\n\r\n[WINDOW]\r\nWIDTH=320\r\nHEIGHT=240\r\n"
           "\r\n[SHEET00]\r\nIMAGE-FILE=a.jpg\r\n\r\n  ";
}

}  // namespace zelba::testing
