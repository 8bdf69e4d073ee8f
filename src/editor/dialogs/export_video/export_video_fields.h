// What Export Video works on: the project written to disk, and the save dialog's answer.
#pragma once

#include <QString>

namespace zelba {

// The project as the export reads it: its archive, just written, and its folder.
struct VideoExportRequest {
    QString archivePath;
    QString projectFolder;
};

// The video's file as chosen in the save dialog.
struct ExportVideoFields {
    QString path;        // as typed or picked; may lack the extension
    int filterIndex = 0; // the file type chosen: 0 MP4, 1 WebM
};

}  // namespace zelba
