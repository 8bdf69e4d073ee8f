// Little-endian reads within a bounded span: a read past the end yields zero and marks the
// view as overrun, so a decoder checks once after reading a record's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zelba::metafile {

class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Size() const { return size_; }
    const std::uint8_t* Data() const { return data_; }
    bool Overrun() const { return overrun_; }
    bool Has(std::size_t offset, std::size_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    std::uint8_t U8(std::size_t offset) const
    {
        return Has(offset, 1) ? data_[offset] : Fail<std::uint8_t>();
    }
    std::uint16_t U16(std::size_t offset) const
    {
        if (!Has(offset, 2)) {
            return Fail<std::uint16_t>();
        }
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const
    {
        if (!Has(offset, 4)) {
            return Fail<std::uint32_t>();
        }
        return static_cast<std::uint32_t>(data_[offset]) |
               (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    float F32(std::size_t offset) const
    {
        const std::uint32_t bits = U32(offset);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The sub-span [offset, offset + length), or an empty overrun view when it does not fit.
    ByteView Sub(std::size_t offset, std::size_t length) const
    {
        if (!Has(offset, length)) {
            overrun_ = true;
            ByteView empty;
            empty.overrun_ = true;
            return empty;
        }
        return ByteView(data_ + offset, length);
    }

private:
    template <typename T>
    T Fail() const
    {
        overrun_ = true;
        return T{};
    }

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    mutable bool overrun_ = false;
};

}  // namespace zelba::metafile
