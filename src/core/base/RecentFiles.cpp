/*
 * Keeps the recent-file list as the values File1 to File8 under one settings key. files() reads
 * them in order. add() and remove() rebuild the whole list and hand it to store(), which writes
 * the used slots, deletes the rest and syncs.
 */
#include "RecentFiles.h"

#include "SettingsStore.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
const QString RecentKey = SettingsStore::WindowSettingsKey + u"\\Recent Files"_s;

QString entryName(int index)
{
    // Slots are numbered from 1, so index 0 is "File1".
    return u"File%1"_s.arg(index + 1);
}
} // namespace

RecentFiles::RecentFiles(SettingsStore &settings) : m_settings(settings) {}

QStringList RecentFiles::files() const
{
    QStringList files;
    for (int i = 0; i < MaxCount; ++i) {
        const QString path = m_settings.readString(RecentKey, entryName(i));
        // Empty slots and repeated paths are skipped, so a gap in the file does not cut the list
        // short.
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    return files;
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, MaxCount));
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = files();
    list.removeAll(QFileInfo(path).absoluteFilePath());
    store(list);
}

void RecentFiles::store(const QStringList &files)
{
    for (int i = 0; i < MaxCount; ++i) {
        if (i < files.size())
            m_settings.writeString(RecentKey, entryName(i), files[i]);
        else
            m_settings.deleteValue(RecentKey, entryName(i));
    }
    m_settings.sync();
}
