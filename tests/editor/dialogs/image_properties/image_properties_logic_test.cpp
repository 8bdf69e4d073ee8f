// The image properties dialog's rules without a window: opening from the sheet, where the
// picture comes from, the duration checks, browsing, dropping, and what OK changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string_view>
#include <vector>

#include "editor/dialogs/image_properties/image_properties_logic.h"
#include "show/show_archive.h"
#include "show/widgets/field_checks.h"
#include "editor/dialogs/image_properties/image_dialog_test_support.h"
#include "support/grey_jpeg.h"
#include "support/test_show.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Writes `bytes` to `path`, creating its folder.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE can only be used in a function returning void, and when it fails it returns from
    // this helper alone. The write result is not checked, so a short write shows up later as a
    // picture that fails to load.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Encodes a solid-colour image of the given size. The tests tell pictures apart by their width, so
// each source of a picture in a test gets its own width.
QByteArray PictureBytes(int width, int height)
{
    return test::EncodePicture(test::SolidImage(width, height, Qt::darkCyan));
}

// Fields that pass every check on their own: 3000 lies inside the 50 to 10000 duration range, and
// "None Animation" is the first English effect label. Tests change one member of these fields to
// probe one rule.
ImagePropertiesFields ValidFields()
{
    return {QStringLiteral("3000"), QStringLiteral("None Animation"), QStringLiteral("None Animation"),
            false, 1};
}

// A logic whose picture is loaded from a file in `folder`.
void OpenWithPicture(ImagePropertiesLogic& logic, const QTemporaryDir& folder, const SheetRecord& sheet)
{
    WriteFile(folder.filePath(QStringLiteral("Sunset.bmp")), PictureBytes(8, 6));
    // The setters only record their values. The picture is looked for when OpeningFields runs, so
    // the sheet, folder and path have to be set before that call.
    logic.SetSheet(sheet);
    logic.SetProjectFolder(folder.path());
    logic.SetPicturePath(QStringLiteral("Sunset.bmp"));
    logic.OpeningFields();
    ASSERT_TRUE(logic.Picture().Loaded());
}

TEST(ImagePropertiesTest, OpeningShowsTheSheetInTheEditionsLanguage)
{
    // Each row pairs an edition with the labels the sample sheet's two effects should show in it,
    // plus two fixed entries of the effect list. This shows that both the fields and the list are
    // translated.
    struct {
        Edition edition;
        const char* fadeIn;
        const char* fadeOut;
        const char* firstLabel;
        const char* sixthLabel;
    } const editions[] = {
        {Edition::kEnglish, "Shift from left", "Rotate to right", "None Animation", "From outside to inside"},
        {Edition::kGerman, "Von links schieben", "Nach rechts rotieren", "Keine Animation", "Von Außen nach Innen"},
    };
    for (const auto& e : editions) {
        ImagePropertiesLogic logic(e.edition);
        logic.SetSheet(test::SampleSheet());
        // The sample sheet opens as a 4500 duration, unchecked apply flag and speed 2. Only the
        // effect labels differ between editions.
        const ImagePropertiesFields fields = logic.OpeningFields();
        EXPECT_EQ(fields, (ImagePropertiesFields{QStringLiteral("4500"), QString::fromUtf8(e.fadeIn),
                                                 QString::fromUtf8(e.fadeOut), false, 2}));
        const QStringList labels = logic.EffectLabels();
        // The list size is the same in every edition, so index 5 names the same effect in English
        // and German.
        ASSERT_EQ(labels.size(), 15);
        EXPECT_EQ(labels[0], QString::fromUtf8(e.firstLabel));
        EXPECT_EQ(labels[5], QString::fromUtf8(e.sixthLabel));
        // No picture path: nothing is looked for.
        EXPECT_FALSE(logic.Picture().Loaded());
    }
}

TEST(ImagePropertiesTest, ComboBoxSelectsTheFirstItemBeginningWithTheLabelInAnyCase)
{
    ImagePropertiesLogic logic(Edition::kEnglish);
    const QStringList items = logic.EffectLabels();
    // MatchingItem compares prefixes without regard to case and takes the lowest index that
    // matches. "shift" gives 9 even though item 11 also begins with "Shift". An empty label
    // matches item 0, since every label begins with it. A label no item begins with, such as
    // another edition's text, gives -1.
    const struct {
        const char* label;
        int item;
    } cases[] = {
        {"Rotate to right", 13}, {"shift", 9}, {"SHIFT FROM T", 11}, {"", 0},
        {"Shift sideways", -1},  {"Von links schieben", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImagePropertiesLogic::MatchingItem(items, QString::fromUtf8(c.label)), c.item) << c.label;
    }
}

TEST(ImagePropertiesTest, PictureComesFromTheArchiveFirstThenFromDisk)
{
    QTemporaryDir folder;
    ShowArchive archive;
    // In the archive 20 x 10; on disk under the same name 30 x 15; only on disk 40 x 20.
    const QByteArray archived = PictureBytes(20, 10);
    // Sunset.bmp exists both in the archive and on disk with different sizes. A width of 20 can
    // only come from the archive and 30 only from the disk.
    ASSERT_TRUE(archive.AddMemory("Sunset.bmp", archived.constData(), static_cast<std::size_t>(archived.size())));
    // An entry that is present but does not decode. Its disk twin is 35 wide, so the expected
    // width shows whether the lookup fell back to the file.
    ASSERT_TRUE(archive.AddMemory("Broken.bmp", "not a picture", 13));
    WriteFile(folder.filePath(QStringLiteral("Sunset.bmp")), PictureBytes(30, 15));
    WriteFile(folder.filePath(QStringLiteral("Broken.bmp")), PictureBytes(35, 17));
    WriteFile(folder.filePath(QStringLiteral("OnDisk.bmp")), PictureBytes(40, 20));
    WriteFile(folder.filePath(QStringLiteral("sub/Deep.bmp")), PictureBytes(45, 22));

    const struct {
        QString path;
        int width;  // 0: no picture
    } cases[] = {
        // The archive holds it: taken from there, whatever the folder in front of the name.
        {QStringLiteral("Sunset.bmp"), 20},
        {QStringLiteral("/nowhere/at/all/SUNSET.BMP"), 20},
        // The entry does not decode: the file on disk.
        {QStringLiteral("Broken.bmp"), 35},
        // Not in the archive: a relative name is looked up in the project folder.
        {QStringLiteral("OnDisk.bmp"), 40},
        {QStringLiteral("sub\\Deep.bmp"), 45},
        {folder.filePath(QStringLiteral("OnDisk.bmp")), 40},
        {QStringLiteral("Missing.bmp"), 0},
    };
    // Each case gets a fresh logic, so a picture loaded in one case cannot carry over into the
    // next.
    for (const auto& c : cases) {
        ImagePropertiesLogic logic(Edition::kEnglish);
        logic.SetSheet(test::SampleSheet());
        logic.SetArchive(&archive);
        logic.SetProjectFolder(folder.path());
        logic.SetPicturePath(c.path);
        logic.OpeningFields();
        // Width() is checked even when nothing loads. The test expects 0 for a picture that was
        // not found.
        EXPECT_EQ(logic.Picture().Loaded(), c.width != 0) << qPrintable(c.path);
        EXPECT_EQ(logic.Picture().Width(), c.width) << qPrintable(c.path);
    }
}

// The cases check that surrounding blanks are trimmed. They also check that a negative number
// counts as out of range, while a number too large for an int counts as not an integer.
TEST(ImagePropertiesTest, DisplayDurationMustBeAnIntegerFrom50To10000)
{
    const struct {
        const char* text;
        bool accepted;
        const char* message;  // "range" or "integer": which standard message
    } cases[] = {
        {"50", true, ""},
        {"10000", true, ""},
        {" 700 ", true, ""},
        {"49", false, "range"},
        {"10001", false, "range"},
        {"-100", false, "range"},
        {"12a", false, "integer"},
        {"", false, "integer"},
        {"99999999999", false, "integer"},
    };
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        for (const auto& c : cases) {
            // A fresh folder and logic for every case keep the picture file and any accepted sheet
            // from leaking into the next case.
            QTemporaryDir folder;
            ImagePropertiesLogic logic(edition);
            OpenWithPicture(logic, folder, test::SampleSheet());
            // Kept so that a refused Accept can be shown to leave the dialog's fields exactly as
            // they were when opened.
            const ImagePropertiesFields opened = logic.Fields();
            ImagePropertiesFields fields = ValidFields();
            fields.displayDuration = QString::fromUtf8(c.text);
            // Accept returns nothing on success. On failure it returns the control to focus and
            // the message to show, and the test expects the message in the logic's own edition.
            const std::optional<FieldFailure<ImagePropertiesCheck>> failure = logic.Accept(fields);
            EXPECT_EQ(!failure, c.accepted) << c.text;
            if (failure) {
                EXPECT_EQ(failure->control, ImagePropertiesCheck::kDisplayDuration);
                EXPECT_EQ(failure->message, std::string_view(c.message) == "range"
                                                ? IntegerRangeMessage(EditionCharacter(edition), 50, 10000)
                                                : NotAnIntegerMessage(EditionCharacter(edition)));
                // Nothing was read or changed.
                EXPECT_EQ(logic.Sheet(), test::SampleSheet());
                EXPECT_EQ(logic.Fields(), opened);
            } else {
                // On success the delay is the trimmed text read as an integer. For example, " 700
                // " becomes 700.
                EXPECT_EQ(logic.Sheet().delay, QString::fromUtf8(c.text).trimmed().toInt());
            }
        }
    }
}

TEST(ImagePropertiesTest, OkWithoutAPictureAsksForOneAndChangesNothing)
{
    const struct {
        Edition edition;
        const char* message;
    } editions[] = {{Edition::kEnglish, "Please specify a background image !"}, {Edition::kGerman, "Bitte ein Hintergrundbild angeben !"}};
    for (const auto& e : editions) {
        ImagePropertiesLogic logic(e.edition);
        logic.SetSheet(test::SampleSheet());
        // The path points nowhere, and neither an archive nor a project folder is set. This means
        // OpeningFields finds no picture.
        logic.SetPicturePath(QStringLiteral("/no/such/picture.bmp"));
        logic.OpeningFields();
        // Fields that are otherwise valid isolate the one missing-picture failure. That failure
        // names the background-image control, not the duration.
        const std::optional<FieldFailure<ImagePropertiesCheck>> failure = logic.Accept(ValidFields());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->control, ImagePropertiesCheck::kBackgroundImage);
        EXPECT_EQ(failure->message, QString::fromUtf8(e.message));
        EXPECT_EQ(logic.Sheet(), test::SampleSheet());
    }
}

TEST(ImagePropertiesTest, OkSelectsEffectsByTheBeginningOfTheirLabels)
{
    // Letter case counts here, unlike in the combo box; a label nothing begins with keeps
    // the sheet's effect.
    const struct {
        Edition edition;
        const char* label;
        Transition expected;
    } cases[] = {
        {Edition::kEnglish, "From top to bottom", Transition::TopBottom},
        {Edition::kEnglish, "Shift", Transition::MoveLeftRight},
        {Edition::kEnglish, "", Transition::None},
        {Edition::kEnglish, "shift from left", Transition::RotateBottom},
        {Edition::kEnglish, "Von oben nach unten", Transition::RotateBottom},
        {Edition::kEnglish, "Rotate to bottom and back", Transition::RotateBottom},
        {Edition::kGerman, "Von oben nach unten", Transition::TopBottom},
        {Edition::kGerman, "Von Außen", Transition::FullCenter},
        {Edition::kGerman, "From top to bottom", Transition::RotateBottom},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        SheetRecord sheet = test::SampleSheet();
        // Both effects start as RotateBottom, which no tested label maps to. An unchanged
        // RotateBottom therefore proves that the label matched nothing.
        sheet.fadeIn.Set(Transition::RotateBottom);
        sheet.fadeOut.Set(Transition::RotateBottom);
        ImagePropertiesLogic logic(c.edition);
        OpenWithPicture(logic, folder, sheet);
        ImagePropertiesFields fields = ValidFields();
        fields.fadeInLabel = QString::fromUtf8(c.label);
        fields.fadeOutLabel = QString::fromUtf8(c.label);
        // Accept returning empty means the fields were taken. The checks then read the effects
        // from the updated sheet.
        ASSERT_FALSE(logic.Accept(fields));
        EXPECT_EQ(logic.Sheet().fadeIn.Value(), c.expected) << EditionCharacter(c.edition) << ' ' << c.label;
        EXPECT_EQ(logic.Sheet().fadeOut.Value(), c.expected) << EditionCharacter(c.edition) << ' ' << c.label;
    }
}

TEST(ImagePropertiesTest, OkTakesDurationPictureSpeedAndTheApplyFlag)
{
    QTemporaryDir folder;
    ImagePropertiesLogic logic(Edition::kEnglish);
    OpenWithPicture(logic, folder, test::SampleSheet());
    // Every field differs from the sample sheet. This shows that each one is copied onto the
    // sheet, with speed 0 as a legal value.
    const ImagePropertiesFields fields{QStringLiteral("750"), QStringLiteral("From left to right"),
                                       QStringLiteral("Vertical stripes"), true, 0};
    ASSERT_FALSE(logic.Accept(fields));
    SheetRecord expected = test::SampleSheet();
    expected.delay = 750;
    expected.fadeSpeed = 0;
    expected.fadeIn.Set(Transition::LeftRight);
    expected.fadeOut.Set(Transition::VerticalStripes);
    // The sheet stores the path exactly as given to SetPicturePath. Here that is the relative name
    // under which OpenWithPicture wrote the file.
    expected.imageFile = "Sunset.bmp";
    EXPECT_EQ(logic.Sheet(), expected);
    // The apply flag is not part of the sheet. The logic keeps it separately for whoever applies
    // the change.
    EXPECT_TRUE(logic.ApplyToAllSheets());
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("Sunset.bmp"));
}

TEST(ImagePropertiesTest, ASpeedOutsideTheThreeChecksNoRadioAndKeepsTheSheets)
{
    QTemporaryDir folder;
    SheetRecord sheet = test::SampleSheet();
    // 7 is not one of the three radio choices, yet the opening fields still report it unchanged.
    sheet.fadeSpeed = 7;
    ImagePropertiesLogic logic(Edition::kEnglish);
    OpenWithPicture(logic, folder, sheet);
    ImagePropertiesFields fields = logic.Fields();
    EXPECT_EQ(fields.fadeSpeed, 7);
    // The dialog reads -1 when no radio button is checked.
    fields.fadeSpeed = -1;
    ASSERT_FALSE(logic.Accept(fields));
    // A speed of -1 from the fields leaves the sheet's stored speed as it was, instead of writing
    // -1.
    EXPECT_EQ(logic.Sheet().fadeSpeed, 7);
}

TEST(ImagePropertiesTest, BrowsingStartsInTheProjectFolder)
{
    // The initial name is the folder followed by the "*.*" pattern. A trailing slash is not
    // doubled, and an empty folder gives the pattern alone.
    const struct {
        const char* folder;
        const char* initialName;
    } cases[] = {{"", "*.*"}, {"/home/ann/Show", "/home/ann/Show/*.*"}, {"/", "/*.*"}, {"/home/ann/Show/", "/home/ann/Show/*.*"}};
    for (const auto& c : cases) {
        ImagePropertiesLogic logic(Edition::kEnglish);
        logic.SetProjectFolder(QString::fromUtf8(c.folder));
        EXPECT_EQ(logic.BrowseInitialName(), QString::fromUtf8(c.initialName));
    }
}

TEST(ImagePropertiesTest, ABrowsedPictureIsTakenByItsFullPathOnlyWhenItLoads)
{
    QTemporaryDir pictures;
    WriteFile(pictures.filePath(QStringLiteral("Sunset.JPG")), PictureBytes(12, 9));  // BMP bytes: the content decides
    WriteFile(pictures.filePath(QStringLiteral("movie.avi")), PictureBytes(13, 9));
    WriteFile(pictures.filePath(QStringLiteral("x.jpgold")), QByteArray("no picture"));
    WriteFile(pictures.filePath(QStringLiteral("notes.txt")), PictureBytes(14, 9));
    WriteFile(pictures.filePath(QStringLiteral("photo")), PictureBytes(15, 9));
    // A file one byte over the archive's content limit. Resizing allocates no data, so the size
    // check is reached without writing that many bytes.
    QFile big(pictures.filePath(QStringLiteral("big.jpg")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(static_cast<qint64>(ShowArchive::kMaxContentLength) + 1));  // sparse
    big.close();

    const struct {
        QString candidate;
        int width;            // 0: refused, the previous picture stays
        const char* refusal;  // what the author is told
    } cases[] = {
        {pictures.filePath(QStringLiteral("Sunset.JPG")), 12, ""},
        {pictures.filePath(QStringLiteral("movie.avi")), 13, ""},
        {pictures.filePath(QStringLiteral("x.jpgold")), 0,
         "\"x.jpgold\" cannot be used: the file holds no picture in a format the player shows."},
        {pictures.filePath(QStringLiteral("notes.txt")), 0,
         "\"notes.txt\" cannot be used: only pictures named .bmp, .gif, .jpg, .jpeg, .jif, .wmf, .emf, .dib, "
         ".xgs, .xgp, .png, .webp can be used."},
        {pictures.filePath(QStringLiteral("photo")), 0,
         "\"photo\" cannot be used: only pictures named .bmp, .gif, .jpg, .jpeg, .jif, .wmf, .emf, .dib, "
         ".xgs, .xgp, .png, .webp can be used."},
        {pictures.filePath(QStringLiteral("Missing.gif")), 0, "\"Missing.gif\" cannot be used: the file cannot be read."},
        {big.fileName(), 0,
         "\"big.jpg\" cannot be used: the file is larger than a project's archive can hold (at most 99,999,743 bytes)."},
    };
    for (const auto& c : cases) {
        QTemporaryDir project;
        ImagePropertiesLogic logic(Edition::kEnglish);
        OpenWithPicture(logic, project, test::SampleSheet());
        // ChooseFile reports whether the candidate was taken. Each refused case keeps the 8-wide
        // Sunset.bmp opened by OpenWithPicture.
        EXPECT_EQ(logic.ChooseFile(c.candidate), c.width != 0) << qPrintable(c.candidate);
        // The refusal text names only the file name, not its folder. An accepted choice leaves the
        // refusal empty.
        EXPECT_EQ(logic.Refusal(), QString::fromUtf8(c.refusal));
        if (c.width != 0) {
            // A browsed picture is kept by the full path the dialog returned, not by a name
            // relative to the project.
            EXPECT_EQ(logic.PicturePath(), c.candidate);
            EXPECT_EQ(logic.Picture().Width(), c.width);
        } else {
            EXPECT_EQ(logic.PicturePath(), QStringLiteral("Sunset.bmp"));
            EXPECT_EQ(logic.Picture().Width(), 8);
        }
        // Browsing copies nothing into the project folder.
        EXPECT_EQ(QDir(project.path()).entryList(QDir::Files), QStringList{QStringLiteral("Sunset.bmp")});
    }
}

TEST(ImagePropertiesTest, ACancelledOpenFileDialogIsNoChoiceAndTellsNothing)
{
    for (const bool withFolder : {true, false}) {
        QTemporaryDir project;
        ImagePropertiesLogic logic(Edition::kEnglish);
        OpenWithPicture(logic, project, test::SampleSheet());
        // Clearing the folder after opening changes the initial name to the bare "*.*" pattern.
        // That bare pattern is the second way a cancel can look.
        if (!withFolder) {
            logic.SetProjectFolder(QString());
        }
        // What a cancelled open-file dialog leaves: its initial name.
        EXPECT_FALSE(logic.ChooseFile(logic.BrowseInitialName()));
        EXPECT_EQ(logic.Refusal(), QString());
        EXPECT_EQ(logic.PicturePath(), QStringLiteral("Sunset.bmp"));
    }
}

// 8000 x 6000 is 183 MiB decoded whole, over the image reader's limit: the dialog keeps
// such a camera picture only at the size its preview shows.
TEST(ImagePropertiesTest, ACameraSizePictureIsDecodedToFitThePreview)
{
    QTemporaryDir project;
    QTemporaryDir pictures;
    const QString camera = pictures.filePath(QStringLiteral("camera.jpg"));
    WriteFile(camera, testing::GreyJpeg(8000, 6000));
    ShowArchive archive;
    ASSERT_TRUE(archive.AddMemory("stored.jpg", testing::GreyJpeg(6000, 8000).constData(),
                                  static_cast<std::size_t>(testing::GreyJpeg(6000, 8000).size())));

    ImagePropertiesLogic logic(Edition::kEnglish);
    logic.SetProjectFolder(project.path());
    logic.SetArchive(&archive);
    // The preview is 358 x 244. The image is scaled to fit inside it while keeping its shape. For
    // 6000 x 8000 the height limits the scale (244 / 8000), giving 183 x 244.
    logic.SetPreviewSize(QSize(358, 244));
    logic.SetPicturePath(QStringLiteral("stored.jpg"));
    logic.OpeningFields();
    ASSERT_TRUE(logic.Picture().Loaded());
    // Width and Height still report the picture's full size. Only the stored image is reduced.
    EXPECT_EQ(QSize(logic.Picture().Width(), logic.Picture().Height()), QSize(6000, 8000));
    EXPECT_EQ(logic.Picture().Image().size(), QSize(183, 244));

    ASSERT_TRUE(logic.ChooseFile(camera));
    EXPECT_EQ(logic.Refusal(), QString());
    EXPECT_EQ(QSize(logic.Picture().Width(), logic.Picture().Height()), QSize(8000, 6000));
    // For 8000 x 6000 the height again limits the scale, because 244 / 6000 is below 358 / 8000.
    // That gives 325 x 244, since 8000 x 244 / 6000 is 325.3.
    EXPECT_EQ(logic.Picture().Image().size(), QSize(325, 244));

    // Dropping the same camera file imports it, and the picture is again kept only at preview
    // size. Unlike browsing, the path then becomes the relative name.
    ASSERT_TRUE(logic.DropFile(camera));
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("camera.jpg"));
    EXPECT_EQ(logic.Picture().Image().size(), QSize(325, 244));
}

TEST(ImagePropertiesTest, ADroppedPictureIsImportedAndTakenByItsRelativeName)
{
    QTemporaryDir project;
    QTemporaryDir elsewhere;
    const QString dropped = elsewhere.filePath(QStringLiteral("Beach.gif"));
    WriteFile(dropped, PictureBytes(16, 9));
    WriteFile(elsewhere.filePath(QStringLiteral("notes.txt")), PictureBytes(16, 9));
    WriteFile(elsewhere.filePath(QStringLiteral("Fake.bmp")), QByteArray("no picture"));

    std::vector<std::pair<QString, QString>> imports;
    ImagePropertiesLogic logic(Edition::kEnglish);
    OpenWithPicture(logic, project, test::SampleSheet());
    // The hook records every call and then does the plain copy. An empty `imports` therefore
    // proves that a refused drop never got as far as importing.
    logic.SetProjectFolderImport([&](const QString& file, const QString& folder) -> std::optional<QString> {
        imports.emplace_back(file, folder);
        return CopyIntoProjectFolder(file, folder);
    });

    // Names the test refuses, and files that are no picture, never reach the import: the
    // author is told and nothing lands in the project folder.
    EXPECT_FALSE(logic.DropFile(elsewhere.filePath(QStringLiteral("notes.txt"))));
    EXPECT_TRUE(logic.Refusal().startsWith(QStringLiteral("\"notes.txt\" cannot be used: only pictures named")));
    // A bare extension and a name without one are both refused by name before any file is opened.
    EXPECT_FALSE(logic.DropFile(QStringLiteral(".bmp")));
    EXPECT_FALSE(logic.DropFile(QStringLiteral("photo")));
    EXPECT_FALSE(logic.DropFile(elsewhere.filePath(QStringLiteral("Fake.bmp"))));
    EXPECT_EQ(logic.Refusal(),
              QStringLiteral("\"Fake.bmp\" cannot be used: the file holds no picture in a format the player shows."));
    // None of the four refused drops reached the hook, and the earlier picture is still in place.
    EXPECT_TRUE(imports.empty());
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("Sunset.bmp"));
    EXPECT_FALSE(QFile::exists(project.filePath(QStringLiteral("Fake.bmp"))));

    EXPECT_TRUE(logic.DropFile(dropped));
    EXPECT_EQ(logic.Refusal(), QString());
    // The hook receives the dropped file's full path together with the project folder. The name it
    // returns becomes the picture path.
    EXPECT_EQ(imports.back(), std::make_pair(dropped, project.path()));
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("Beach.gif"));
    EXPECT_EQ(logic.Picture().Width(), 16);
    EXPECT_TRUE(QFile::exists(project.filePath(QStringLiteral("Beach.gif"))));

    // An import that fails changes nothing.
    logic.SetProjectFolderImport([](const QString&, const QString&) { return std::optional<QString>(); });
    // A hook that returns no name makes the drop fail. The picture path stays at the last accepted
    // drop.
    EXPECT_FALSE(logic.DropFile(dropped));
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("Beach.gif"));
    EXPECT_EQ(logic.Refusal(), QStringLiteral("\"Beach.gif\" cannot be used: it could not be copied into the project folder."));

    // A German logic with no picture or sheet still refuses a bad file. Its message uses German
    // wording and quotation marks.
    ImagePropertiesLogic german(Edition::kGerman);
    german.SetProjectFolder(project.path());
    EXPECT_FALSE(german.DropFile(elsewhere.filePath(QStringLiteral("Fake.bmp"))));
    EXPECT_EQ(german.Refusal(), QString::fromUtf8("„Fake.bmp“ kann nicht verwendet werden: Die Datei enthält kein "
                                                  "Bild in einem Format, das der Player zeigt."));
}

// A received project folder may hold links where pictures go: a picture dropped onto the
// dialog replaces the link, and the file it pointed to stays as it was.
TEST(ImagePropertiesTest, ADroppedPictureReplacesALinkInTheProjectFolderNotItsTarget)
{
    QTemporaryDir project;
    QTemporaryDir elsewhere;
    const QString dropped = elsewhere.filePath(QStringLiteral("Beach.bmp"));
    WriteFile(dropped, PictureBytes(16, 9));
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    WriteFile(victim, QByteArray("keep me"));
    ImagePropertiesLogic logic(Edition::kEnglish);
    OpenWithPicture(logic, project, test::SampleSheet());
    const QString link = project.filePath(QStringLiteral("Beach.bmp"));
    // The project already holds a link named like the dropped file, pointing at an unrelated file
    // outside the project.
    ASSERT_TRUE(QFile::link(victim, link));

    ASSERT_TRUE(logic.DropFile(dropped)) << logic.Refusal().toStdString();
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("Beach.bmp"));
    // After the drop, the name in the project folder is a plain file holding the picture's bytes.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    QFile copy(link);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), PictureBytes(16, 9));
    QFile target(victim);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("keep me"));
}

TEST(ImagePropertiesTest, PlainImportCopiesIntoTheFolderUnderTheSameName)
{
    QTemporaryDir root;
    const QString project = root.filePath(QStringLiteral("Show"));
    QDir().mkpath(project);
    WriteFile(root.filePath(QStringLiteral("Pictures/Sunset.jpg")), QByteArray("new sunset"));
    // A file of the same name already sits in the project. The copy is expected to replace its
    // contents.
    WriteFile(project + QStringLiteral("/Sunset.jpg"), QByteArray("old"));
    WriteFile(project + QStringLiteral("/sub/Inside.bmp"), QByteArray("inside"));
    // A folder whose name only begins like the project folder's.
    WriteFile(root.filePath(QStringLiteral("Show2/Near.bmp")), QByteArray("near"));

    // An outside file is copied to the folder's top level, and the result is just its file name.
    EXPECT_EQ(CopyIntoProjectFolder(root.filePath(QStringLiteral("Pictures/Sunset.jpg")), project),
              QStringLiteral("Sunset.jpg"));
    QFile copied(project + QStringLiteral("/Sunset.jpg"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("new sunset"));

    // Already inside: named by its path below the folder, not copied.
    EXPECT_EQ(CopyIntoProjectFolder(project + QStringLiteral("/sub/Inside.bmp"), project),
              QStringLiteral("sub/Inside.bmp"));
    // A trailing slash on the folder does not change the relative name, and the file is still not
    // copied.
    EXPECT_EQ(CopyIntoProjectFolder(project + QStringLiteral("/sub/Inside.bmp"), project + u'/'),
              QStringLiteral("sub/Inside.bmp"));
    EXPECT_FALSE(QFile::exists(project + QStringLiteral("/Inside.bmp")));

    // Show2 only begins like Show, so its file counts as outside and is copied.
    EXPECT_EQ(CopyIntoProjectFolder(root.filePath(QStringLiteral("Show2/Near.bmp")), project),
              QStringLiteral("Near.bmp"));
    EXPECT_TRUE(QFile::exists(project + QStringLiteral("/Near.bmp")));

    // A missing source or an empty source path gives no name.
    EXPECT_FALSE(CopyIntoProjectFolder(root.filePath(QStringLiteral("Missing.bmp")), project));
    EXPECT_FALSE(CopyIntoProjectFolder(QString(), project));
    // Without a project folder there is nowhere to copy to.
    EXPECT_FALSE(CopyIntoProjectFolder(root.filePath(QStringLiteral("Pictures/Sunset.jpg")), QString()));
    // A folder that does not exist is refused rather than created.
    EXPECT_FALSE(CopyIntoProjectFolder(root.filePath(QStringLiteral("Pictures/Sunset.jpg")),
                                       root.filePath(QStringLiteral("NoSuchFolder"))));
}

}  // namespace
}  // namespace zelba
