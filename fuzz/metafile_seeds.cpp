// Makes the starting inputs of metafile_fuzzer: small WMF and EMF files, one or two for
// each kind of record. Build and run from the source tree:
//   g++ -std=c++20 -I tests fuzz/metafile_seeds.cpp -o /tmp/metafile_seeds
//   /tmp/metafile_seeds fuzz/corpus/metafile_fuzzer
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/metafile_builder.h"

using namespace zelba::testing;

namespace {

// Writes the bytes as file `name` in `folder`, which must already exist, truncating any file of
// that name first. Binary mode keeps each 0x0A byte as built.
void Write(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Writes eleven seed files, six WMF and five EMF, into the one folder given. A wrong argument
// count exits with 2.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: metafile_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Shared by both formats. The first argument equals the entries per row and the second is the
    // bit count. Only the 8-, 4- and 1-bit DIBs carry a palette, which their entries index.
    const auto dib24 = PackedDib(2, 24, {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}});
    const auto dib8 = PackedDib(4, 8, {{0, 1, 2, 3}, {3, 2, 1, 0}}, {0, 0xFF0000, 0x00FF00, 0x0000FF});
    const auto dib4 = PackedDib(3, 4, {{0, 1, 2}}, {0xFFFFFF, 0, 0xFF00FF});
    // Nine 1-bit pixels need two bytes per row, the second only partly used.
    const auto dib1 = PackedDib(9, 1, {{1, 0, 1, 0, 1, 0, 1, 0, 1}}, {0, 0xFFFFFF});
    const auto dib32 = PackedDib(2, 32, {{0x123456, 0x654321}});

    // Select takes the index of an object made earlier in this chain, counting from 0: here the
    // brush is 0 and the pen 1. Record(type, words) adds records by their raw type number.
    Write(folder, "wmf_shapes.wmf",
          WmfBuilder().Brush(0, 0x0000FF).Select(0).Pen(0x2100, 3, 0xFF0000).Select(1).Rectangle(5, 5, 40, 40)
              .Ellipse(10, 50, 60, 90).Record(0x061C, {10, 10, 90, 90, 60, 60})
              .Record(0x0817, {90, 90, 10, 10, 95, 95, 50, 50}).Record(0x081A, {0, 0, 80, 80, 99, 99, 70, 70})
              .Record(0x0830, {0, 80, 80, 0, 99, 99, 70, 70}).Polygon({{1, 1}, {50, 90}, {90, 1}})
              .Record(0x0214, {5, 5}).Record(0x0213, {95, 95}).Record(0x041F, {0xFF, 0, 20, 20})
              .Build(4, 1440, 0, 0, 100, 100));
    // The clip, the brush and the polygon lie between SaveDc and RestoreDc(-1), and the final
    // Rectangle comes after the restore. The polygon's four points make crossing edges.
    Write(folder, "wmf_state.wmf",
          WmfBuilder().WindowOrg(0, 0).WindowExt(200, 100).MapMode(8).Record(0x020E, {50, 100})
              .Record(0x020D, {0, 0}).Record(0x0410, {1, 2, 1, 2}).Record(0x0412, {2, 1, 2, 1})
              .SaveDc().IntersectClip(0, 0, 50, 50).Record(0x0415, {20, 20, 10, 10}).Record(0x0220, {3, 3})
              .Brush(2, 0x00FF00, 3).Select(0).PolyFill(2).Polygon({{0, 0}, {100, 100}, {0, 100}, {100, 0}})
              .RestoreDc(-1).Record(0x0104, {7}).Rectangle(0, 0, 30, 30).Build(4));
    Write(folder, "wmf_text.wmf",
          WmfBuilder().Font(-20, "Arial").Select(0).TextColour(0x0000FF).BkMode(2).Record(0x012E, {24 | 6 | 1})
              .TextOut(50, 50, "Hello \xe9")
              .Raw(0x0A32, [] {
                  ByteWriter p;
                  // The count 3 matches the three characters of "abc". PadTo(2) evens out the odd
                  // length before the three 8s, one per character.
                  p.I16(20).I16(10).I16(3).U16(6).I16(0).I16(0).I16(50).I16(30).Text("abc").PadTo(2).I16(8).I16(8).I16(8);
                  return p.Data();
              }())
              .Build(4, 1440, 0, 0, 100, 100));
    // The two numbers after each DIB repeat its width and row count (2 by 2, 4 by 2, 3 by 1, 9 by
    // 1). Two of the calls add a last value.
    Write(folder, "wmf_bitmaps.wmf",
          WmfBuilder().StretchDib(0, 0, 50, 50, dib24, 2, 2).StretchDib(50, 0, 50, 50, dib8, 4, 2, 0x008800C6)
              .StretchDib(0, 50, 50, 50, dib4, 3, 1, 0x00EE0086).StretchDib(50, 50, 50, 50, dib1, 9, 1)
              .Raw(0x0142, [&] { ByteWriter p; p.U16(5).U16(0).Bytes(dib8); return p.Data(); }()).Select(0)
              .Rectangle(10, 10, 90, 90).Record(0x061D, {0x0021, 0x00F0, 20, 20, 40, 40})
              .Record(0x061D, {0x0062, 0x00FF, 5, 5, 0, 0})
              .Build(4, 96, 0, 0, 100, 100));
    Write(folder, "wmf_regions.wmf",
          WmfBuilder().Brush(0, 0xFF).Raw(0x06FF, [] {
                  ByteWriter p;
                  p.U16(0).I16(6).I32(0).I16(50).I16(1).I16(4).I16(0).I16(0).I16(50).I16(50);
                  p.U16(4).U16(0).U16(50).I16(0).I16(20).I16(30).I16(50).U16(4);
                  return p.Data();
              }())
              .Record(0x0228, {1, 0}).Record(0x0429, {1, 0, 2, 2}).Record(0x012B, {1}).Record(0x012C, {1})
              .Rectangle(0, 0, 100, 100).Build(4, 96, 0, 0, 100, 100));
    // The smallest seed: a 64 by 48 window extent, matching the display size metafile_fuzzer loads
    // at, one rectangle and the only Build(2).
    Write(folder, "wmf_plain.wmf", WmfBuilder().WindowExt(64, 48).Rectangle(1, 1, 30, 30).Build(2));

    // EMF objects carry their own index, so Brush(1, …) is chosen by Select(1). Types 3 and 87 get
    // the same three points, and all five EMF seeds share one Build call.
    Write(folder, "emf_shapes.emf",
          EmfBuilder().Brush(1, 0, 0x0000FF).Select(1).Pen(2, 0x1200, 4, 0xFF0000).Select(2).Rectangle(5, 5, 40, 40)
              .Ellipse(10, 50, 60, 90).Record(44, {0, 0, 90, 90, 20, 20}).Record(45, {0, 0, 80, 80, 80, 40, 40, 0})
              .Record(57, {2}).Record(46, {0, 0, 80, 80, 80, 40, 40, 0}).Record(47, {0, 0, 80, 80, 80, 40, 40, 0})
              .Poly(3, {{1, 1}, {50, 90}, {90, 1}}).Poly(87, {{1, 1}, {50, 90}, {90, 1}})
              .Poly(85, {{0, 0}, {30, 90}, {60, -30}, {90, 60}}).Record(27, {5, 5}).Record(54, {95, 95})
              .Poly(89, {{10, 10}, {20, 5}}).Poly(88, {{0, 0}, {30, 90}, {60, -30}})
              .Record(55, {0, 0, 50, 50, 50, 25, 25, 0}).Record(15, {3, 3, 0xFF})
              .Build(0, 0, 2540, 2540, 4, 1000, 254));
    // Each map mode from 1 to 8 draws a rectangle, modes 2 to 6 with a negative y. The 0.7, 0.7,
    // -0.7, 0.7 matrix turns by about 45 degrees and shifts by 50.
    Write(folder, "emf_mapping.emf",
          EmfBuilder().MapMode(8).WindowExt(1000, 1000).ViewportExt(100, 100).WindowOrg(10, 10).ViewportOrg(2, 2)
              .Record(32, {2, 1, 2, 1}).Record(31, {1, 2, 1, 2}).Brush(1, 2, 0x00FF00, 5).Select(1)
              .Rectangle(0, 0, 900, 900).MapMode(2).Rectangle(0, 0, 100, -100).MapMode(3).Rectangle(0, 0, 1000, -1000)
              .MapMode(4).Rectangle(0, 0, 100, -100).MapMode(5).Rectangle(0, 0, 1000, -1000).MapMode(6)
              .Rectangle(0, 0, 1440, -1440).MapMode(7).WindowExt(100, 50).ViewportExt(100, 100).Rectangle(0, 0, 50, 50)
              .MapMode(1).WorldTransform(0.7f, 0.7f, -0.7f, 0.7f, 50, 0).Rectangle(0, 0, 30, 30)
              .Record(36, [] { ByteWriter p; p.F32(1).F32(0).F32(0.3f).F32(1).F32(0).F32(0).U32(2); return p; }())
              .Rectangle(0, 0, 10, 10).Record(33, {}).Record(34, {-1}).Build(0, 0, 2540, 2540, 4, 1000, 254));
    // Records 59 and 60 bracket three groups, each followed by a different record (63, 64, 67).
    // Type 75 comes once with a full payload and once with two words, and Poly(8, {}) has no
    // points.
    Write(folder, "emf_paths_clip.emf",
          EmfBuilder().Brush(1, 0, 0xFF).Select(1).Record(59, {}).Record(27, {10, 10}).Record(54, {90, 10})
              .Record(54, {50, 90}).Record(61, {}).Ellipse(20, 20, 60, 60).Record(60, {}).Record(63, {0, 0, 0, 0})
              .Record(59, {}).Rectangle(0, 0, 50, 50).Record(60, {}).Record(64, {0, 0, 0, 0})
              .Record(59, {}).Ellipse(0, 0, 100, 100).Record(60, {}).Record(67, {1})
              .Record(30, {10, 10, 90, 90}).Record(29, {40, 40, 60, 60}).Record(26, {5, 5})
              .Record(75, [] {
                  ByteWriter p;
                  p.U32(48).U32(1).U32(32).U32(1).U32(1).U32(16).I32(0).I32(0).I32(50).I32(50);
                  p.I32(0).I32(0).I32(50).I32(50);
                  return p;
              }())
              .Record(19, {2}).Poly(8, {}).Rectangle(0, 0, 100, 100).Record(75, {0, 5})
              .Build(0, 0, 2540, 2540, 4, 1000, 254));
    // One text holds a character beyond Latin-1, and record 22 takes a different value before each
    // text.
    Write(folder, "emf_text.emf",
          EmfBuilder().Font(1, -20, u"Arial").Select(1).Record(24, {0xFF0000}).Record(25, {0x00FFFF}).Record(18, {2})
              .Record(22, {24 | 6}).TextOutW(50, 50, u"Hi \u20ac", 2).Record(22, {1}).TextOutW(5, 80, u"cp", 4)
              .Build(0, 0, 2540, 2540, 4, 1000, 254));
    // The number after each DIB is 40 plus 4 per palette entry: 40 for dib24 and dib32, 48 for
    // dib1 and 56 for dib8. dib1 is drawn with a width of -50.
    Write(folder, "emf_bitmaps.emf",
          EmfBuilder().StretchDiBits(0, 0, 50, 50, dib24, 40, 2, 2).StretchDiBits(50, 0, 50, 50, dib32, 40, 2, 1, 0x00660046)
              .StretchDiBits(0, 50, 50, 50, dib8, 56, 4, 2).StretchDiBits(50, 50, -50, 50, dib1, 48, 9, 1)
              .Record(94, [&] {
                  ByteWriter p;
                  // The last field counts dib8's bytes past its first 56, the offset given for
                  // dib8 above.
                  p.U32(1).U32(0).U32(32).U32(56).U32(88).U32(static_cast<std::uint32_t>(dib8.size() - 56)).Bytes(dib8);
                  return p;
              }())
              .Select(1).Rectangle(0, 0, 100, 100)
              .Build(0, 0, 2540, 2540, 4, 1000, 254));
    return 0;
}
