/*
 * Reads and writes the proxy settings (host, login, password, port, type) under a single settings
 * key, with the password kept either encoded in the file or in the secret store. load() resets
 * every field before reading, and save() writes all fields back and then syncs.
 */
#include "ProxySettings.h"

#include "ServerProfileStore.h"
#include "SecretStore.h"
#include "SettingsStore.h"

#include <memory>

using namespace Qt::StringLiterals;

QString ProxySettings::proxyKey()
{
    return u"Software\\Pellicon Software\\Internet\\Proxy"_s;
}

QStringList ProxySettings::typeNames()
{
    return {u"Socks4"_s, u"Socks5"_s, u"Web Standard"_s, u"Relay"_s, u"Socks4a"_s};
}

namespace {
std::unique_ptr<SettingsStore> openStore(const QString &path)
{
    // An empty path uses the store built without one.
    return path.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(path);
}
} // namespace

namespace {
const QString ProxySecretKey = u"Proxy"_s;
} // namespace

bool ProxySettings::load(const QString &storePath, ServerProfileStore::Passwords passwords)
{
    *this = ProxySettings();
    // The reset above leaves any field that is not stored at its default.
    const auto store = openStore(storePath);
    // A missing key is created; load fails only if syncing that new key fails.
    if (!store->keyExists(proxyKey())) {
        store->createKey(proxyKey());
        if (!store->sync())
            return false;
    }
    hostName = store->readString(proxyKey(), u"proxyhostname"_s);
    login = store->readString(proxyKey(), u"proxylogin"_s);
    // A value in the file is the older reversible form; it moves to the secret store at the next save.
    password = ServerProfileStore::decodePassword(store->readString(proxyKey(), u"proxypassword"_s));
    // The secret store is read only when the file holds no password.
    if (password.isEmpty() && passwords == ServerProfileStore::Passwords::SecretStoreFirst)
        SecretStore::read(ProxySecretKey, &password);
    port = store->readString(proxyKey(), u"proxyport"_s);
    type = store->readString(proxyKey(), u"proxytype"_s);
    return true;
}

bool ProxySettings::save(const QString &storePath, ServerProfileStore::Passwords passwords) const
{
    const auto store = openStore(storePath);
    store->createKey(proxyKey());
    if (!store->sync())
        return false;
    store->writeString(proxyKey(), u"proxyhostname"_s, hostName);
    store->writeString(proxyKey(), u"proxylogin"_s, login);
    store->writeString(proxyKey(), u"proxytype"_s, type);
    store->writeString(proxyKey(), u"proxyport"_s, port);
    // The encoded form stays in the file unless the secret store confirms the write. An empty
    // password removes the secret entry and keeps the encoded value.
    QString stored = ServerProfileStore::encodePassword(password);
    if (passwords == ServerProfileStore::Passwords::SecretStoreFirst) {
        if (password.isEmpty())
            SecretStore::remove(ProxySecretKey);
        else if (SecretStore::write(ProxySecretKey, password) == SecretStore::Result::Done)
            stored.clear();
    }
    store->writeString(proxyKey(), u"proxypassword"_s, stored);
    // The result is the final sync's success.
    return store->sync();
}
