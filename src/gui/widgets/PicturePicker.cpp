/*
 * Lets a user pick a picture: choose() opens a file dialog at the remembered folder, remembers the
 * new folder and signals it, then keeps files BaselineJpeg accepts as they are and asks to convert
 * any other into a JPEG saved where the user chooses. Result.chosen says whether the row's picture
 * changes; chosen with an empty file means the row loses its picture.
 */
#include "PicturePicker.h"

#include "BaselineJpeg.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "Utils.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

PicturePicker::PicturePicker(QObject *parent) : QObject(parent) {}

QString PicturePicker::filter()
{
    // "*tif" without its dot is how the pattern has always been offered.
    return u"All graphics (*.jpeg *.jpg *.gif *.bmp *.png *.tif *.tiff)"_s;
}

QString PicturePicker::conversionFilter()
{
    return u"JPEG Bitmap (JPG,JPEG) (*.jpg *.jpeg)"_s;
}

QString PicturePicker::conversionMessage()
{
    return u"This image must be converted to work in Fotovia\n"
           u"Please choose where you want to save the converted version."_s;
}

QString PicturePicker::startFolder() const
{
    // A folder set through setStartFolder() wins over the system Pictures folder.
    if (!m_folder.isEmpty())
        return m_folder;
    return includeTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

void PicturePicker::setStartFolder(const QString &folder)
{
    // An empty folder returns the picker to the Pictures folder.
    m_folder = folder.isEmpty() ? QString() : includeTrailingSlash(folder);
}

PicturePicker::Result PicturePicker::choose(QWidget *parent)
{
    Result result;
    const QString path = FileDialog::openFileName(parent, QString(), startFolder(), filter());
    // A cancelled dialog returns the untouched result, so the row is left as it is.
    if (path.isEmpty())
        return result;
    const QFileInfo chosen(path);
    // Remembered even when the conversion below is declined or fails.
    setStartFolder(chosen.absolutePath());
    emit startFolderChanged(m_folder);

    if (BaselineJpeg::isUsableAsIs(path)) {
        result.chosen = true;
        result.file = path;
        return result;
    }

    MessageBox::information(parent, u"Fotovia"_s, conversionMessage());
    // Same folder and name, last suffix replaced: "trip.old.png" becomes "trip.old.jpg".
    const QString proposed = includeTrailingSlash(chosen.absolutePath()) + chosen.completeBaseName() + u".jpg"_s;
    const QString target = FileDialog::saveFileName(parent, QString(), proposed, conversionFilter());
    if (target.isEmpty()) {
        // Declining the conversion leaves the row without a picture.
        result.chosen = true;
        return result;
    }
    QString error;
    if (!BaselineJpeg::saveAsBaseline(path, target, &error)) {
        // Nothing usable was made: keep the icon the row has.
        MessageBox::warning(parent, u"Fotovia"_s,
                            u"The picture could not be converted.\n"_s + path
                                + u"\n"_s + error);
        return result;
    }
    result.chosen = true;
    result.file = target;
    return result;
}
