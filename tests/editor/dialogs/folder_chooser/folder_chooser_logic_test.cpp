// The folder chooser's rules without a window, in both editions: the title, when a new
// folder may be made, where it goes and what making it does, the messages, OK's check of
// the path, and the names the new-folder dialog refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/dialogs/folder_chooser/folder_chooser_logic.h"
#include "editor/shared/file_name_bytes.h"
#include "editor/dialogs/folder_chooser/new_folder_logic.h"
#include "editor/dialogs/folder_chooser/fake_folder_source.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// The message of a refusal, for comparing with the text the user reads.
template <typename Control>
std::optional<QString> MessageOf(const std::optional<FieldFailure<Control>>& failure)
{
    // An empty optional means no refusal, so EXPECT_FALSE on the result means the value was taken.
    return failure ? std::optional<QString>(failure->message) : std::nullopt;
}

FolderChooserLogic At(const QString& folder, Edition edition = Edition::kEnglish)
{
    // Only the folder is set; the third field is the title, as the next test shows, and it is left
    // empty here.
    return FolderChooserLogic(FolderChooserFields{folder, QString(), QString()}, edition);
}

TEST(FolderChooserLogicTest, AnEmptyTitleKeepsTheTemplatesTitle)
{
    // An empty title falls back to the dialog template's own title.
    EXPECT_EQ(At(QString()).WindowTitle(), QStringLiteral("Select Project Folder"));
    const FolderChooserLogic titled(FolderChooserFields{QString(), QString(), QStringLiteral("Choose")}, Edition::kEnglish);
    EXPECT_EQ(titled.WindowTitle(), QStringLiteral("Choose"));
}

TEST(FolderChooserLogicTest, ANewFolderNeedsAFolderToGoIn)
{
    FolderChooserLogic logic = At(QStringLiteral("/home/ana"));
    EXPECT_TRUE(logic.CreateFolderEnabled());
    // The empty path stands for the Drives entry: it clears the folder and allows no new folder.
    logic.SelectionChanged(QString());  // "Drives"
    EXPECT_FALSE(logic.CreateFolderEnabled());
    EXPECT_EQ(logic.Fields().folder, QString());
    // The root "/" is a folder, so a new folder may be made in it again.
    logic.SelectionChanged(QStringLiteral("/"));
    EXPECT_TRUE(logic.CreateFolderEnabled());
}

TEST(FolderChooserLogicTest, ANewFolderGoesInsideTheChosenOneWithOneSlash)
{
    // Joining uses one slash: "/" with "New" gives "/New", and "/home/ana/" loses its last slash
    // before "New" is added.
    EXPECT_EQ(At(QStringLiteral("/")).NewFolderPath(QStringLiteral("New")), QStringLiteral("/New"));
    EXPECT_EQ(At(QStringLiteral("/home/ana")).NewFolderPath(QStringLiteral("New")), QStringLiteral("/home/ana/New"));
    EXPECT_EQ(At(QStringLiteral("/home/ana/")).NewFolderPath(QStringLiteral("New")), QStringLiteral("/home/ana/New"));
}

TEST(FolderChooserLogicTest, CreatingMakesTheFolderInsideTheChosenOne)
{
    FakeFolderSource disk;
    disk.Add(QStringLiteral("/home/ana/Shows"));
    const FolderChooserLogic logic = At(QStringLiteral("/home/ana/Shows"));

    // The logic is const here; the folder is made on the disk passed in, and the result carries
    // outcome, path and message.
    const FolderChooserLogic::Creation made = logic.CreateFolder(QStringLiteral("New"), disk);
    EXPECT_EQ(made.outcome, FolderCreation::Created);
    EXPECT_EQ(made.path, QStringLiteral("/home/ana/Shows/New"));
    EXPECT_TRUE(made.message.isEmpty());
    EXPECT_EQ(disk.folders.count(QStringLiteral("/home/ana/Shows/New")), 1u);

    // With refusal set the fake answers AccessDenied without adding anything, and the logic must
    // pass that outcome on with a message.
    disk.refusal = FolderCreation::AccessDenied;
    const FolderChooserLogic::Creation refused = logic.CreateFolder(QStringLiteral("Other"), disk);
    EXPECT_EQ(refused.outcome, FolderCreation::AccessDenied);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(disk.folders.count(QStringLiteral("/home/ana/Shows/Other")), 0u);
}

TEST(FolderChooserLogicTest, EveryFailureToCreateHasItsMessageInBothEditions)
{
    const QString path = QStringLiteral("/media/cd/New");
    const struct {
        FolderCreation outcome;
        const char* english;
        const char* german;
    } cases[] = {
        {FolderCreation::Created, "", ""},
        {FolderCreation::AlreadyExists, "The folder \"/media/cd/New\" already exists !",
         "Der Ordner \"/media/cd/New\" existiert bereits !"},
        {FolderCreation::AccessDenied,
         "The folder \"/media/cd/New\" cannot be created:\nyou have no permission to write there.",
         "Der Ordner \"/media/cd/New\" kann nicht erstellt werden:\nSie haben dort keine Schreibrechte."},
        {FolderCreation::ReadOnlyFileSystem,
         "The folder \"/media/cd/New\" cannot be created:\nthe drive is read-only.",
         "Der Ordner \"/media/cd/New\" kann nicht erstellt werden:\ndas Laufwerk ist schreibgeschützt."},
        {FolderCreation::NameTooLong, "The folder \"/media/cd/New\" cannot be created:\nthe name is too long.",
         "Der Ordner \"/media/cd/New\" kann nicht erstellt werden:\nder Name ist zu lang."},
        {FolderCreation::ParentMissing,
         "The folder \"/media/cd/New\" cannot be created:\nthe folder it should go in does not exist.",
         "Der Ordner \"/media/cd/New\" kann nicht erstellt werden:\nder Ordner, in dem er liegen soll, existiert nicht."},
        {FolderCreation::Failed, "The folder \"/media/cd/New\" cannot be created:\nthe system refused it.",
         "Der Ordner \"/media/cd/New\" kann nicht erstellt werden:\ndas System hat es abgelehnt."},
    };
    for (const auto& c : cases) {
        // Each outcome is checked in both editions; Created has no message in either.
        EXPECT_EQ(At(QString(), Edition::kEnglish).CreationMessage(c.outcome, path), QString::fromUtf8(c.english)) << c.english;
        EXPECT_EQ(At(QString(), Edition::kGerman).CreationMessage(c.outcome, path), QString::fromUtf8(c.german)) << c.german;
    }
}

TEST(FolderChooserLogicTest, OkTakesAPathOfUpTo240CharactersOnly)
{
    FolderChooserLogic logic = At(QStringLiteral("/home/ana"));
    // A slash and 239 letters make 240 characters exactly, the longest path OK takes.
    const QString longest = u'/' + QString(239, u'd');
    // A taken path gives an empty optional and becomes the folder of the fields.
    EXPECT_FALSE(logic.Accept(longest));
    EXPECT_EQ(logic.Fields().folder, longest);

    // One character more is refused, and the folder stays the last one taken.
    const std::optional<QString> failure = MessageOf(logic.Accept(longest + u'x'));
    EXPECT_EQ(failure, QStringLiteral("Please enter no more than 240 characters."));
    EXPECT_EQ(logic.Fields().folder, longest);
    EXPECT_EQ(MessageOf(At(QString(), Edition::kGerman).Accept(longest + u'x')),
              QStringLiteral("Bitte geben Sie nicht mehr als 240 Zeichen ein."));
}

// A folder whose name is not UTF-8 text shows U+FFFD for the bytes that cannot be decoded;
// that text names no folder on disk, so OK does not take it. A real folder whose name
// holds U+FFFD itself is taken.
TEST(FolderChooserLogicTest, OkRefusesAPathThatCannotNameTheFolderShown)
{
    QTemporaryDir temp;
    // The folder is made through raw bytes, since a name that is not UTF-8 cannot be written as a
    // QString.
    const QByteArray base = QFile::encodeName(temp.path());
    ASSERT_EQ(::mkdir((base + "/caf\xe9").constData(), 0700), 0);
    // Decoding turns the byte that is not UTF-8 into U+FFFD, so this text names a different path
    // from the folder on disk.
    const QString shown = temp.filePath(QFile::decodeName("caf\xe9"));

    FolderChooserLogic logic = At(temp.path());
    EXPECT_EQ(MessageOf(logic.Accept(shown)),
              QStringLiteral("The name of the folder \"%1\" is not UTF-8 text, so it cannot be used. "
                             "Please rename the folder.")
                  .arg(shown));
    // The refusal leaves the folder of the fields as it was.
    EXPECT_EQ(logic.Fields().folder, temp.path());
    EXPECT_EQ(MessageOf(At(temp.path(), Edition::kGerman).Accept(shown)),
              QStringLiteral("Der Name des Ordners \"%1\" ist kein UTF-8-Text, daher kann er nicht verwendet "
                             "werden. Bitte benennen Sie den Ordner um.")
                  .arg(shown));

    ASSERT_EQ(::mkdir(QFile::encodeName(shown).constData(), 0700), 0);  // the UTF-8 bytes of U+FFFD
    // A folder now exists whose name is exactly the shown text, so the same path is taken.
    EXPECT_FALSE(logic.Accept(shown));
    EXPECT_EQ(logic.Fields().folder, shown);
    EXPECT_EQ(::rmdir((base + "/caf\xe9").constData()), 0);  // QTemporaryDir cannot see it
}

// Chosen in the tree, such a folder is shown with U+FFFD and OK takes the folder itself,
// bytes and all.
TEST(FolderChooserLogicTest, OkTakesTheFolderChosenInTheTreeWhateverItsBytes)
{
    QTemporaryDir temp;
    const QByteArray base = QFile::encodeName(temp.path());
    ASSERT_EQ(::mkdir((base + "/caf\xe9").constData(), 0700), 0);
    // The name goes through DecodeFileName, and the resulting path is handed to the logic as if
    // chosen in the tree.
    const QString chosen = temp.path() + u'/' + DecodeFileName("caf\xe9");

    FolderChooserLogic logic = At(temp.path());
    logic.SelectionChanged(chosen);
    EXPECT_EQ(logic.ShownFolder(), temp.path() + QStringLiteral("/caf\ufffd"));
    // The shown text with U+FFFD is accepted because it is the folder chosen in the tree.
    EXPECT_FALSE(logic.Accept(logic.ShownFolder()));
    // Encoding the stored folder gives back the original bytes, so OK kept the chosen folder
    // itself and not the shown text.
    EXPECT_EQ(EncodeFileName(logic.Fields().folder), base + "/caf\xe9");
    EXPECT_EQ(::rmdir((base + "/caf\xe9").constData()), 0);  // QTemporaryDir cannot see it
}

TEST(NewFolderLogicTest, NamesThatCannotNameAFolderAreRefusedInBothEditions)
{
    const struct {
        QString name;
        const char* english;  // nullptr: the name is taken
        const char* german;
    } cases[] = {
        {QStringLiteral("New"), nullptr, nullptr},
        {QStringLiteral(".hidden"), nullptr, nullptr},
        {QStringLiteral("..."), nullptr, nullptr},
        {QStringLiteral(" Shows 2024 "), nullptr, nullptr},
        {QStringLiteral("Zürich\\Genf"), nullptr, nullptr},
        {QString(240, u'n'), nullptr, nullptr},
        {QString(241, u'n'), "Please enter no more than 240 characters.", "Bitte geben Sie nicht mehr als 240 Zeichen ein."},
        {QString(), "Please enter a folder name !", "Bitte einen Ordnernamen eingeben !"},
        {QStringLiteral("."), "\".\" cannot be used as a folder name !", "\".\" kann nicht als Ordnername verwendet werden !"},
        {QStringLiteral(".."), "\"..\" cannot be used as a folder name !", "\"..\" kann nicht als Ordnername verwendet werden !"},
        {QStringLiteral("a/b"), "A folder name must not contain \"/\" or a zero character !",
         "Ein Ordnername darf weder \"/\" noch ein Nullzeichen enthalten !"},
        {QStringLiteral("/"), "A folder name must not contain \"/\" or a zero character !",
         "Ein Ordnername darf weder \"/\" noch ein Nullzeichen enthalten !"},
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"),
         "A folder name must not contain \"/\" or a zero character !",
         "Ein Ordnername darf weder \"/\" noch ein Nullzeichen enthalten !"},
    };
    // Taken names include a leading dot, three dots, spaces, a backslash and exactly 240
    // characters; refused ones are 241 characters, empty, "." and "..", a slash and a zero
    // character.
    for (const auto& c : cases) {
        const std::optional<QString> english = MessageOf(NewFolderLogic(Edition::kEnglish).Accept({c.name}));
        const std::optional<QString> german = MessageOf(NewFolderLogic(Edition::kGerman).Accept({c.name}));
        // A null English text marks a name that both editions take.
        if (c.english == nullptr) {
            EXPECT_FALSE(english) << c.name.toStdString();
            EXPECT_FALSE(german) << c.name.toStdString();
        } else {
            EXPECT_EQ(english, QString::fromUtf8(c.english)) << c.name.toStdString();
            EXPECT_EQ(german, QString::fromUtf8(c.german)) << c.name.toStdString();
        }
    }
}

}  // namespace
}  // namespace zelba
