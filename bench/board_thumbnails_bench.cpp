// The slide board when a project of 20 camera pictures opens (progressive JPEGs of
// 8000 x 6000, 48 Mpixels): how soon LoadThumbnails returns (the board answers), and how
// long until every thumbnail is decoded; for 20 entries and for one entry named by all 20
// sheets.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <string>

#include "editor/board/board_logic.h"

namespace zelba {
namespace {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

QByteArray CameraJpeg()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kWidth, kHeight);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int line = 0; line < kHeight; line += 7) {
        painter.setPen(QColor::fromHsv(line % 360, 200, 220));
        painter.drawLine(0, line, kWidth, kHeight - line);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

class CameraShow : public BoardDocument {
public:
    // `entries`: how many different entries the 20 sheets name (all of the same bytes).
    explicit CameraShow(int entries)
    {
        static const QByteArray picture = CameraJpeg();
        picture_ = picture;
        for (int index = 0; index < kSheetCount; ++index) {
            show_.sheets[index].imageFile = "photo" + std::to_string(index % entries) + ".jpg";
        }
    }
    bool ProjectOpen() const override { return true; }
    const ShowModel& Show() const override { return show_; }
    QString ProjectFolder() const override { return {}; }
    QString ArchivePath() const override { return {}; }
    int WindowWidth() const override { return 640; }
    int WindowHeight() const override { return 480; }
    std::optional<QByteArray> PictureBytes(const std::string&) const override { return picture_; }
    bool HasPicture(const std::string&) const override { return true; }
    // Each entry keeps its bytes for the whole run: its name alone tells it apart.
    std::uint64_t PictureIdentity(const std::string& entryName) const override
    {
        return std::hash<std::string>{}(entryName) | 1u;
    }
    void SetSheet(int, const SheetRecord&) override {}
    bool SetSheetImage(int, const QString&) override { return true; }
    void RemoveSheet(int, const std::string&) override {}
    void ApplyTransitionToAllSheets(int) override {}
    void ApplyTextStyleToAllSheets(int, int) override {}
    void ApplyTextStyleToSheet(int, int) override {}
    void SetModified() override {}
    bool WriteProject() override { return true; }
    void EditProjectSettings() override {}
    bool HasPlayer() const override { return true; }
    bool CopyPlayer() override { return true; }

private:
    ShowModel show_;
    QByteArray picture_;
};

// Until LoadThumbnails returns: the board answers from then on. A few iterations only:
// each decodes every picture, untimed, and the timed part alone is short.
void BM_BoardAnswers(benchmark::State& state)
{
    CameraShow show(static_cast<int>(state.range(0)));
    BoardLogic board(show, kBuildEdition);
    for (auto _ : state) {
        board.LoadThumbnails();
        state.PauseTiming();
        board.WaitForThumbnails();
        state.ResumeTiming();
    }
    if (board.SlideCount() != kSheetCount) {
        state.SkipWithError("not every thumbnail loaded");
    }
}
BENCHMARK(BM_BoardAnswers)->Arg(20)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Until every thumbnail is decoded and taken.
void BM_BoardAllThumbnails(benchmark::State& state)
{
    CameraShow show(static_cast<int>(state.range(0)));
    BoardLogic board(show, kBuildEdition);
    for (auto _ : state) {
        board.LoadThumbnails();
        board.WaitForThumbnails();
    }
    if (board.SlideCount() != kSheetCount) {
        state.SkipWithError("not every thumbnail loaded");
    }
}
BENCHMARK(BM_BoardAllThumbnails)->Arg(20)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zelba
