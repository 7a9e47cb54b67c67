#pragma once

#include "ServerProfileStore.h"

#include <QString>
#include <QStringList>

// The user's proxy settings for internet access, kept beside the server profiles. The port and the
// type are kept as the texts the dialog shows.
struct ProxySettings
{
    static QString proxyKey(); // beside the profiles; see ServerProfileStore::profilesKey()
    static QStringList typeNames(); // in the order the dialog lists them

    QString hostName;
    QString login;
    QString password; // plain in memory
    QString port;
    QString type;

    // Both open the key, creating it if missing; false when it can be neither opened nor created
    // (then the settings stay empty, or nothing is stored). storePath: empty for the per-user file.
    // The password goes to the desktop's secret store as the profiles' do (see ServerProfileStore).
    bool load(const QString &storePath = {}, ServerProfileStore::Passwords passwords = ServerProfileStore::Passwords::SecretStoreFirst);
    bool save(const QString &storePath = {}, ServerProfileStore::Passwords passwords = ServerProfileStore::Passwords::SecretStoreFirst) const;
};
