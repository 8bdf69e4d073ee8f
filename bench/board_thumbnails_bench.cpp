// How long the slide board takes to show 20 camera-size JPEGs (5000 x 3000) as thumbnails
// when a project opens: the whole LoadThumbnails, decoding on all cores.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "editor/board/board_logic.h"

namespace zelba {
namespace {

QByteArray CameraJpeg()
{
    QImage image(5000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 5000, 3000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int line = 0; line < 3000; line += 7) {
        painter.setPen(QColor::fromHsv(line % 360, 200, 220));
        painter.drawLine(0, line, 5000, 3000 - line);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

class CameraShow : public BoardDocument {
public:
    CameraShow() : picture_(CameraJpeg())
    {
        for (int index = 0; index < kSheetCount; ++index) {
            show_.sheets[index].imageFile = "photo" + std::to_string(index) + ".jpg";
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

void BM_TwentyCameraThumbnails(benchmark::State& state)
{
    static CameraShow show;
    BoardLogic board(show);
    for (auto _ : state) {
        board.LoadThumbnails();
        benchmark::DoNotOptimize(board.SlideCount());
    }
    if (board.SlideCount() != kSheetCount) {
        state.SkipWithError("not every thumbnail loaded");
    }
}
BENCHMARK(BM_TwentyCameraThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zelba
