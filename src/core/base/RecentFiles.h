#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The galleries opened or saved last, newest first, kept in the settings store so that the
// File menu offers them again in the next run.
class RecentFiles
{
public:
    static constexpr int MaxCount = 8;

    explicit RecentFiles(SettingsStore &settings);

    QStringList files() const;
    // Puts path first (once), dropping the oldest beyond MaxCount.
    void add(const QString &path);
    void remove(const QString &path);

private:
    void store(const QStringList &files);

    SettingsStore &m_settings;
};
