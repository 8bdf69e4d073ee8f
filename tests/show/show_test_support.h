// Small fixtures for the format core's tests: a temporary folder, archive bytes laid out
// by hand, and a byte stream of unknown length.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "show/byte_source.h"

namespace zelba::test {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelba-core-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(std::string_view name) const { return (path_ / name).string(); }
    const std::filesystem::path& Root() const { return path_; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

// A stream whose length is not known in advance (a pipe, a socket).
class UnsizedSource : public ByteSource {
public:
    explicit UnsizedSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(void* dst, std::size_t n) override { return inner_.Read(dst, n); }

private:
    std::string bytes_;
    MemoryByteSource inner_{bytes_.data(), bytes_.size()};
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Field(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08lld", value);
    return text;
}

inline std::string HeaderRecord(std::string_view magic = "ZELBA___", std::string_view length = "00000032")
{
    return std::string(length) + "00      " + std::string(magic) + "010007  ";
}

inline std::string CountRecord(long long count)
{
    return "00000016" + Field(count);
}

inline std::string DirectoryRecord(std::string_view name, long long storedSize,
                                   std::string_view length = "00000048")
{
    std::string record = std::string(length) + std::string(8, '\0');
    std::string nameField(name.substr(0, 24));
    nameField.resize(24, '\0');
    return record + nameField + Field(storedSize);
}

// Names a parameterised case after its `what` text, each character gtest would refuse
// turned into '_': pass as the last argument of INSTANTIATE_TEST_SUITE_P.
struct NameFromWhat {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    }
};

}  // namespace zelba::test
