#include "ProxySettings.h"

#include "ServerProfileStore.h"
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
    return path.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(path);
}
} // namespace

bool ProxySettings::load(const QString &storePath)
{
    *this = ProxySettings();
    const auto store = openStore(storePath);
    if (!store->keyExists(proxyKey())) {
        store->createKey(proxyKey());
        if (!store->sync())
            return false;
    }
    hostName = store->readString(proxyKey(), u"proxyhostname"_s);
    login = store->readString(proxyKey(), u"proxylogin"_s);
    password = ServerProfileStore::decodePassword(store->readString(proxyKey(), u"proxypassword"_s));
    port = store->readString(proxyKey(), u"proxyport"_s);
    type = store->readString(proxyKey(), u"proxytype"_s);
    return true;
}

bool ProxySettings::save(const QString &storePath) const
{
    const auto store = openStore(storePath);
    store->createKey(proxyKey());
    if (!store->sync())
        return false;
    store->writeString(proxyKey(), u"proxyhostname"_s, hostName);
    store->writeString(proxyKey(), u"proxylogin"_s, login);
    store->writeString(proxyKey(), u"proxytype"_s, type);
    store->writeString(proxyKey(), u"proxyport"_s, port);
    store->writeString(proxyKey(), u"proxypassword"_s, ServerProfileStore::encodePassword(password));
    return store->sync();
}
