// Shared by the WMF and EMF decoders: the command list with its work and bitmap budgets.
#pragma once

#include <cstdint>

#include "show/metafile/byte_view.h"
#include "show/metafile/metafile.h"

namespace zelba::metafile {

class CommandSink {
public:
    explicit CommandSink(Metafile& file) : file_(file) {}

    // Spends `units` of the work budget; false (and the file marked cut short) when the
    // budget or the command cap is used up.
    bool Spend(std::uint64_t units)
    {
        if (file_.commands.size() >= kMaxCommands || units > work_) {
            work_ = 0;
            file_.truncated = true;
            return false;
        }
        work_ -= units;
        return true;
    }
    bool Exhausted() const { return work_ == 0; }
    Command& Add(Op op)
    {
        file_.commands.emplace_back();
        file_.commands.back().op = op;
        return file_.commands.back();
    }
    // Reserves room for a bitmap of `pixels`; false when the file's bitmaps would exceed
    // their cap.
    bool TakePixels(std::uint64_t pixels)
    {
        if (pixels > pixelsLeft_) {
            return false;
        }
        pixelsLeft_ -= pixels;
        return Spend(pixels / 64);
    }
    Metafile& File() { return file_; }

private:
    Metafile& file_;
    std::uint64_t work_ = kWorkBudget;
    std::uint64_t pixelsLeft_ = kMaxBitmapPixels;
};

// A device-independent bitmap: the info header with its colour table (`info`) and the
// pixel bytes (`bits`). Null when a field is out of range, the bytes do not cover the
// rows, or the pixel budget is used up. Run-length compressed bitmaps are not decoded.
std::shared_ptr<const Bitmap> DecodeDib(ByteView info, ByteView bits, CommandSink& sink);
// The same for a packed bitmap: the header, colour table and pixels in one span.
std::shared_ptr<const Bitmap> DecodePackedDib(ByteView packed, CommandSink& sink);

inline Colour ReadColourRef(const ByteView& view, std::size_t offset)
{
    return Colour{view.U8(offset), view.U8(offset + 1), view.U8(offset + 2)};
}

void DecodeWmfRecords(ByteView file, std::size_t firstRecord, CommandSink& sink);
void DecodeEmfRecords(ByteView file, CommandSink& sink);

}  // namespace zelba::metafile
