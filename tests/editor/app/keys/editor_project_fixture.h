// A temporary editor folder with help pages, a project in it made through the document as
// New and Save make it, and the editor started on it for real (offscreen), its windows
// answered by the test.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "editor/app/main_frame.h"
#include "editor/document/settings_store.h"
#include "editor/app/zelba_maker_app.h"
#include "editor/document/zelba_maker_doc.h"
#include "editor/shared/edition.h"

namespace zelba::test {

class EditorProjectFixture {
public:
    EditorProjectFixture()
    {
        const QString web = root_.filePath(QStringLiteral("help/web"));
        QDir().mkpath(web);
        for (const char* page : {"index.htm", "zelbamaker.htm"}) {
            QFile file(web + u'/' + QLatin1String(page));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(QByteArray("<html><head><title>") + page + "</title></head><body><p>" + page +
                           "</p></body></html>");
            }
        }
    }

    QString EditorFolder() const { return root_.path(); }
    QString ProjectFolder() const { return root_.filePath(QStringLiteral("Urlaub")); }
    QString ArchivePath() const { return ProjectFolder() + QStringLiteral("/ZELBA.ZLB"); }

    // Writes a project of `slides` slides (a small picture each) into ProjectFolder().
    void WriteProject(int slides)
    {
        QDir().mkpath(ProjectFolder());
        SettingsStore store(root_.filePath(QStringLiteral("maker.ini")));
        DocumentServices services;
        services.editProjectSettings = [this](const ProjectSettingsFields& asked) {
            ProjectSettingsFields fields = asked;
            fields.projectFolder = ProjectFolder();
            return std::optional<ProjectSettingsFields>(fields);
        };
        CZelbaMakerDoc document(store, EditorFolder(), QStringLiteral("010007"), std::move(services), Edition::kEnglish);
        document.SetStartupComplete(true);
        document.OnNewDocument();
        for (int index = 0; index < slides; ++index) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor(40 * index, 90, 160));
            const QString picture = root_.filePath(QStringLiteral("slide%1.bmp").arg(index));
            image.save(picture, "BMP");
            document.SetSheetImage(index, picture);
        }
        document.WriteProject();
    }

    // Starts the editor with `arguments`; its main window is shown and active once the
    // Start Center (without arguments) has been answered by the test.
    CZelbaMakerApp& Start(const QStringList& arguments, Edition edition = Edition::kEnglish)
    {
        AppEnvironment environment;
        environment.editorFolder = EditorFolder();
        environment.settingsPath = root_.filePath(QStringLiteral("settings.ini"));
        environment.edition = edition;
        app_ = std::make_unique<CZelbaMakerApp>(std::move(environment));
        started_ = app_->InitInstance(arguments);
        if (started_) {
            QTest::qWait(100);
            app_->Frame()->activateWindow();
            QApplication::setActiveWindow(app_->Frame());
            (void)QTest::qWaitForWindowActive(app_->Frame());
        }
        return *app_;
    }
    bool Started() const { return started_; }

private:
    QTemporaryDir root_;
    std::unique_ptr<CZelbaMakerApp> app_;
    bool started_ = false;
};

}  // namespace zelba::test
