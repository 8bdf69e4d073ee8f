// The folder tree without a window: its root items, drives and folders read only when an
// item opens, the paths composed from the tree, and the walk along a path.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "editor/dialogs/folder_chooser/folder_tree_model.h"
#include "editor/dialogs/folder_chooser/fake_folder_source.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

// Reads the display text of column 0 of each row under parent, in the model's own row order, so
// comparing the result with a list checks the sorting as well as the contents.
QStringList Labels(const FolderTreeModel& model, const QModelIndex& parent)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        labels.append(model.index(row, 0, parent).data().toString());
    }
    return labels;
}

// Returns the first row under parent whose text equals label exactly, so case matters, or an
// invalid index when no row matches.
QModelIndex Child(const FolderTreeModel& model, const QModelIndex& parent, const QString& label)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (child.data().toString() == label) {
            return child;
        }
    }
    return QModelIndex();
}

// Every model operation is checked by Qt's own model tester; anything it reports fails
// the test.
class FolderTreeModelTest : public ::testing::Test {
protected:
    // Each added path makes every folder on its way known to the fake disk: the tests open "/",
    // then "home", then the user folder as separate levels. The folders under the home folder mix
    // upper and lower case and include a hidden one and an empty one.
    FolderTreeModelTest()
    {
        disk.Add(QStringLiteral("/home/ana/Desktop/Show"));
        disk.Add(QStringLiteral("/home/ana/Shows/Demo"));
        // A hidden folder; the listing test expects it to appear, sorted first.
        disk.Add(QStringLiteral("/home/ana/.config"));
        // These three are added out of order and in mixed case, so the expected order ".config,
        // Alpha, beta, Desktop, Empty, Shows, zeta" shows the sort ignores case and insertion
        // order.
        disk.Add(QStringLiteral("/home/ana/zeta"));
        disk.Add(QStringLiteral("/home/ana/beta"));
        disk.Add(QStringLiteral("/home/ana/Alpha"));
        // No folder lies below this one, so opening it leaves zero rows; the path test relies on
        // that.
        disk.Add(QStringLiteral("/home/ana/Empty"));
        // "/media/usb" is a drive and "/media/usbstick" is not. The walk test uses the pair to
        // check that a mount point must match whole path parts, not just the first letters.
        disk.Add(QStringLiteral("/media/usb/Shows"));
        disk.Add(QStringLiteral("/media/usbstick/Shows"));
        disk.drives = {QStringLiteral("/"), QStringLiteral("/media/usb")};
        // Installed before the tester exists, so every warning the tester emits in Warning mode,
        // including those from the Fill below, lands in the collected list.
        previousHandler = qInstallMessageHandler(&CollectWarning);
        // The list is static and outlives each test, so it is emptied here; otherwise an earlier
        // test's warnings would fail this one.
        warnings().clear();
        // Created before Fill so the tester watches Fill's own row changes, not just the result.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.Fill();
    }
    // The tester is dropped first so it stops watching before anything else changes. The handler
    // is restored only after that, so any warning raised on the way out still counts.
    ~FolderTreeModelTest() override
    {
        tester.reset();
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
    }

    // A function-local static, because the handler is a plain function pointer and has no test
    // object to write into.
    static QStringList& warnings()
    {
        static QStringList collected;
        return collected;
    }
    static void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info output is ignored; warnings, critical and fatal messages count as
        // failures.
        if (type != QtDebugMsg && type != QtInfoMsg) {
            warnings().append(text);
        }
    }

    // Opens each item along the labels from a root item.
    QModelIndex OpenAlong(QModelIndex index, const QStringList& labels)
    {
        // The starting item is opened first, so its children exist before the first label is
        // looked up.
        model.Open(index);
        for (const QString& label : labels) {
            index = Child(model, index, label);
            model.Open(index);
        }
        return index;
    }

    // Declared before the model, which is built on it, and therefore destroyed after it.
    FakeFolderSource disk;
    FolderTreeModel model{disk, Edition::kEnglish};
    // Declared after the model, so that even without the explicit reset it would go before the
    // model does.
    std::unique_ptr<QAbstractItemModelTester> tester;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(FolderTreeModelTest, FillGivesDrivesAndTheDesktopUnopenedWithoutReadingTheDisk)
{
    // Only these two top-level items exist, Drives before Desktop.
    EXPECT_EQ(Labels(model, QModelIndex()), (QStringList{QStringLiteral("Drives"), QStringLiteral("Desktop")}));
    for (const QModelIndex& root : {model.DrivesIndex(), model.DesktopIndex()}) {
        // An unopened item holds exactly one placeholder row. It has no text and cannot be
        // selected, so a view can show an expander without anything having been read.
        ASSERT_EQ(model.rowCount(root), 1);
        EXPECT_TRUE(model.IsPlaceholder(model.index(0, 0, root)));
        EXPECT_EQ(model.index(0, 0, root).data().toString(), QString());
        EXPECT_FALSE(model.flags(model.index(0, 0, root)) & Qt::ItemIsSelectable);
        EXPECT_FALSE(model.IsOpen(root));
    }
    // Fill read no folder at all; the drive list is not taken until Drives opens.
    EXPECT_TRUE(disk.listed.isEmpty());
    // Drives stands for no folder and has an empty path. The desktop path ends in "/" like any
    // folder not yet opened.
    EXPECT_EQ(model.FullPath(model.DrivesIndex()), QString());
    EXPECT_EQ(model.FullPath(model.DesktopIndex()), QStringLiteral("/home/ana/Desktop/"));
}

TEST_F(FolderTreeModelTest, TheGermanEditionNamesTheRootItemsInGerman)
{
    FolderTreeModel german{disk, Edition::kGerman};
    german.Fill();
    EXPECT_EQ(Labels(german, QModelIndex()),
              (QStringList{QStringLiteral("Laufwerke"), QStringLiteral("Schreibtisch")}));
    // Only the label is translated; the path under the desktop item is the same in both editions.
    EXPECT_EQ(german.FullPath(german.DesktopIndex()), QStringLiteral("/home/ana/Desktop/"));
    // A desktop folder the system named itself keeps its name in both editions.
    for (const Edition edition : {Edition::kEnglish, Edition::kGerman}) {
        EXPECT_EQ(FolderTreeModel::DesktopLabel(edition, QStringLiteral("/home/ana/Bureau")),
                  QStringLiteral("Bureau"));
    }
}

TEST_F(FolderTreeModelTest, OpeningDrivesListsTheMountPointsInTheirOrderEachOpenable)
{
    // The drive list is changed after Fill, so the labels checked below show the drives are read
    // when Drives opens, not when the tree is filled.
    disk.drives = {QStringLiteral("/"), QStringLiteral("/media/usb"), QStringLiteral("/boot/efi")};
    model.Open(model.DrivesIndex());
    // The drives keep the source's order: "/boot/efi" stays after "/media/usb" and is not sorted.
    EXPECT_EQ(Labels(model, model.DrivesIndex()), disk.drives);
    const QModelIndex usb = Child(model, model.DrivesIndex(), QStringLiteral("/media/usb"));
    EXPECT_TRUE(model.IsPlaceholder(model.index(0, 0, usb)));
    EXPECT_EQ(model.FullPath(usb), QStringLiteral("/media/usb/"));
    // Opening Drives lists no folder on any drive; each drive waits behind its own placeholder.
    EXPECT_TRUE(disk.listed.isEmpty());
}

TEST_F(FolderTreeModelTest, OpeningAFolderListsItsFoldersSortedHiddenOnesTooAndOnlyOnce)
{
    // Opening "/", "home" and the user folder reads three folders, one for each level.
    const QModelIndex ana = OpenAlong(model.DrivesIndex(), {QStringLiteral("/"), QStringLiteral("home"), QStringLiteral("ana")});
    EXPECT_EQ(Labels(model, ana), (QStringList{QStringLiteral(".config"), QStringLiteral("Alpha"),
                                               QStringLiteral("beta"), QStringLiteral("Desktop"),
                                               QStringLiteral("Empty"), QStringLiteral("Shows"),
                                               QStringLiteral("zeta")}));
    // Each folder was listed once, by its path with the final "/".
    EXPECT_EQ(disk.listed, (QStringList{QStringLiteral("/"), QStringLiteral("/home/"), QStringLiteral("/home/ana/")}));
    // Opening an item that is already open reads nothing; the count below stays at 3.
    model.Open(ana);
    EXPECT_EQ(disk.listed.size(), 3);
    // Its folders are not read before they open.
    EXPECT_TRUE(model.IsPlaceholder(model.index(0, 0, Child(model, ana, QStringLiteral("Shows")))));
}

TEST_F(FolderTreeModelTest, PathsKeepTheRootSlashAndLeaveItOffFoldersOpenedOrNot)
{
    model.Open(model.DrivesIndex());
    const QModelIndex root = Child(model, model.DrivesIndex(), QStringLiteral("/"));
    const QModelIndex ana = OpenAlong(model.DrivesIndex(), {QStringLiteral("/"), QStringLiteral("home"), QStringLiteral("ana")});
    const QModelIndex empty = Child(model, ana, QStringLiteral("Empty"));
    const QModelIndex shows = Child(model, ana, QStringLiteral("Shows"));
    const QModelIndex desktopShow = OpenAlong(model.DesktopIndex(), {QStringLiteral("Show")});
    // "full" is FullPath and "shown" is ShownPath of it. A folder that still has rows, real or
    // placeholder, ends in "/"; one opened and found empty does not. ShownPath drops a final "/"
    // except from the bare root, so "/" stays "/".
    const struct {
        QModelIndex index;
        const char* full;
        const char* shown;
    } cases[] = {
        {model.DrivesIndex(), "", ""},
        {root, "/", "/"},
        {ana, "/home/ana/", "/home/ana"},
        {empty, "/home/ana/Empty/", "/home/ana/Empty"},  // not opened: its placeholder
        {shows, "/home/ana/Shows/", "/home/ana/Shows"},
        {model.DesktopIndex(), "/home/ana/Desktop/", "/home/ana/Desktop"},
        {desktopShow, "/home/ana/Desktop/Show", "/home/ana/Desktop/Show"},  // opened, empty
    };
    // Each case is checked both ways; the full path is printed so a failure names its case.
    for (const auto& c : cases) {
        EXPECT_EQ(model.FullPath(c.index), QLatin1String(c.full)) << c.full;
        EXPECT_EQ(FolderTreeModel::ShownPath(model.FullPath(c.index)), QLatin1String(c.shown)) << c.full;
    }
    // A folder found empty on opening shows the same path as before.
    model.Open(empty);
    EXPECT_EQ(model.rowCount(empty), 0);
    EXPECT_EQ(model.FullPath(empty), QStringLiteral("/home/ana/Empty"));
    EXPECT_EQ(FolderTreeModel::ShownPath(model.FullPath(empty)), QStringLiteral("/home/ana/Empty"));
    // A drive found empty keeps its slash.
    disk.drives = {QStringLiteral("/"), QStringLiteral("/mnt/blank")};
    model.Close(model.DrivesIndex());
    // The fake disk knows no folder below "/mnt/blank", so it opens to zero rows; unlike an empty
    // folder, a drive keeps its slash in the full path.
    const QModelIndex blank = OpenAlong(model.DrivesIndex(), {QStringLiteral("/mnt/blank")});
    EXPECT_EQ(model.rowCount(blank), 0);
    EXPECT_EQ(model.FullPath(blank), QStringLiteral("/mnt/blank/"));
    EXPECT_EQ(FolderTreeModel::ShownPath(model.FullPath(blank)), QStringLiteral("/mnt/blank"));
}

TEST_F(FolderTreeModelTest, ClosingPutsThePlaceholderBackAndReopeningReadsTheDiskAgain)
{
    // Shows is opened along the way and holds only Demo; Demo is then opened too, so Close below
    // must also drop an open grandchild.
    const QModelIndex shows = OpenAlong(model.DrivesIndex(), {QStringLiteral("/"), QStringLiteral("home"),
                                                              QStringLiteral("ana"), QStringLiteral("Shows")});
    EXPECT_EQ(Labels(model, shows), QStringList{QStringLiteral("Demo")});
    OpenAlong(shows, {QStringLiteral("Demo")});

    // Close throws away the loaded rows and puts back the single placeholder, leaving the item as
    // if it had never been opened.
    model.Close(shows);
    EXPECT_FALSE(model.IsOpen(shows));
    ASSERT_EQ(model.rowCount(shows), 1);
    EXPECT_TRUE(model.IsPlaceholder(model.index(0, 0, shows)));
    EXPECT_EQ(model.FullPath(shows), QStringLiteral("/home/ana/Shows/"));

    // This folder did not exist when Shows was first read, so it can only appear if the next Open
    // reads the disk again.
    disk.Add(QStringLiteral("/home/ana/Shows/Added"));
    model.Open(shows);
    EXPECT_EQ(Labels(model, shows), (QStringList{QStringLiteral("Added"), QStringLiteral("Demo")}));
    // The Shows folder was listed once per Open, two times in all.
    EXPECT_EQ(disk.listed.count(QStringLiteral("/home/ana/Shows/")), 2);
}

TEST_F(FolderTreeModelTest, WalkingAPathOpensEachPartThroughTheDriveThatHoldsIt)
{
    // "reached" is the deepest item that matched. A path that goes wrong part-way still opens
    // every item up to that point. For example, in "/home/ana/shows/demo", "shows" does not match
    // "Shows", so the walk stops at the user folder with found false.
    const struct {
        const char* path;
        bool found;
        const char* reached;  // the shown path of the last item found
        const char* drive;    // the drive the walk went through
    } cases[] = {
        {"/home/ana/Shows/Demo", true, "/home/ana/Shows/Demo", "/"},
        {"/home//ana/Shows/", true, "/home/ana/Shows", "/"},
        {"/", true, "/", "/"},
        {"/media/usb/Shows", true, "/media/usb/Shows", "/media/usb"},
        {"/media/usb", true, "/media/usb", "/media/usb"},
        // The same letters at the start are no mount point of their own.
        {"/media/usbstick/Shows", true, "/media/usbstick/Shows", "/"},
        // Letter case counts, as it does for Linux file names.
        {"/home/ana/shows/demo", false, "/home/ana", "/"},
        {"/home/bob", false, "/home", "/"},
        {"/home/ana/Shows/Demo/..", false, "/home/ana/Shows/Demo", "/"},
        // A folder on the desktop is found through its drive.
        {"/home/ana/Desktop/Show", true, "/home/ana/Desktop/Show", "/"},
    };
    for (const auto& c : cases) {
        // Each case starts from a freshly filled, fully closed tree, so what one walk opened
        // cannot help the next.
        model.Fill();
        const FolderTreeModel::PathWalk walk = model.WalkTo(QString::fromUtf8(c.path));
        EXPECT_EQ(walk.found, c.found) << c.path;
        EXPECT_EQ(FolderTreeModel::ShownPath(model.FullPath(walk.reached)), QLatin1String(c.reached)) << c.path;
        // Every item on the way is open, up to "Drives".
        QModelIndex drive;
        // Climbs from the reached item to the top level, whose parent is invalid. On the way it
        // records the ancestor directly under Drives, which is the drive the walk used.
        for (QModelIndex index = walk.reached; index.isValid(); index = index.parent()) {
            EXPECT_TRUE(model.IsOpen(index)) << c.path << " at " << index.data().toString().toStdString();
            if (index.parent() == model.DrivesIndex()) {
                drive = index;
            }
        }
        EXPECT_EQ(drive.data().toString(), QLatin1String(c.drive)) << c.path;
        // A path under the desktop is reached through its drive, and the Desktop item stays
        // closed.
        EXPECT_FALSE(model.IsOpen(model.DesktopIndex())) << c.path;
    }
}

TEST_F(FolderTreeModelTest, APathThatIsNotAbsoluteStopsAtDrives)
{
    // A relative path, an empty one and one starting with "~" all leave the walk at Drives. Drives
    // itself is opened anyway, and found is false.
    for (const char* path : {"home/ana", "", "~/Shows"}) {
        model.Fill();
        const FolderTreeModel::PathWalk walk = model.WalkTo(QString::fromUtf8(path));
        EXPECT_FALSE(walk.found) << path;
        EXPECT_EQ(walk.reached, model.DrivesIndex()) << path;
        EXPECT_TRUE(model.IsOpen(model.DrivesIndex())) << path;
    }
}

TEST_F(FolderTreeModelTest, FillingAgainClosesEverything)
{
    // Opens two levels so there is something for Fill to throw away.
    OpenAlong(model.DrivesIndex(), {QStringLiteral("/"), QStringLiteral("home")});
    model.Fill();
    EXPECT_FALSE(model.IsOpen(model.DrivesIndex()));
    // Drives is back to its single placeholder row.
    EXPECT_EQ(model.rowCount(model.DrivesIndex()), 1);
}

}  // namespace
}  // namespace zelba
