#include "editor/dialogs/image_properties/image_file_filter.h"

#include <QStringList>

#include "editor/shared/edition_text.h"

#include <array>

namespace zelba {
namespace {

// ".avi" passes the name test but is not offered: a picture decoder decides later whether
// such a file holds anything it can show. ".png" and ".webp", the pictures Linux desktops
// have most, come after the classic ten, in the filter and in the name test.
constexpr std::array<PictureExtension, 13> kPictureExtensions{{
    {".bmp", true},
    {".gif", true},
    {".jpg", true},
    {".jpeg", true},
    {".jif", true},
    {".wmf", true},
    {".emf", true},
    {".dib", true},
    {".xgs", true},
    {".xgp", true},
    {".avi", false},
    {".png", true},
    {".webp", true},
}};

}  // namespace

QStringList CImageFileFilter::OfferedExtensions()
{
    QStringList extensions;
    for (const PictureExtension& entry : kPictureExtensions) {
        if (entry.offeredInFilter) {
            extensions << QLatin1String(entry.extension);
        }
    }
    return extensions;
}

namespace {

QStringList Patterns()
{
    QStringList patterns;
    for (const QString& extension : CImageFileFilter::OfferedExtensions()) {
        patterns << u'*' + extension;
    }
    return patterns;
}

QString DisplayName(Edition edition)
{
    return EditionText(edition, "Image Files (", "Bilddateien (") +
           CImageFileFilter::OfferedExtensions().join(QStringLiteral(", ")) + u')';
}

}  // namespace

std::span<const PictureExtension> CImageFileFilter::Extensions()
{
    return kPictureExtensions;
}

QString CImageFileFilter::FilterText(Edition edition)
{
    return DisplayName(edition) + u'|' + Patterns().join(u';') + QStringLiteral("||");
}

QString CImageFileFilter::NameFilter(Edition edition)
{
    return DisplayName(edition) + QStringLiteral(" (") + Patterns().join(u' ') + u')';
}

bool CImageFileFilter::IsImageFile(const QString& name)
{
    lastExtension_.clear();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) {
        return false;
    }
    lastExtension_ = name.mid(dot).toLower();
    for (const PictureExtension& entry : kPictureExtensions) {
        if (lastExtension_.startsWith(QLatin1String(entry.extension))) {
            return true;
        }
    }
    return false;
}

}  // namespace zelba
