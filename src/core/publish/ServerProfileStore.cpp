/*
 * Keeps the in-memory list of server profiles and mirrors it into a settings store, one subkey per
 * profile, reopening the store for each load, save or erase. Loading turns each subkey's string
 * values back into numbers and "1"/"0" flags; saving writes them under the profile's name.
 * Passwords go through passwordToStore and storedPassword, which choose between the secret store
 * and an encoded value in the settings file, and set m_passwordsInSettingsFile for the caller to
 * report after a save. Rename and delete erase the old key, and under SecretStoreFirst its secret,
 * before the list changes.
 */
#include "ServerProfileStore.h"

#include "PasswordScrambler.h"
#include "SecretStore.h"
#include "SettingsStore.h"

#include <algorithm>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

QString ServerProfileStore::profilesKey()
{
    return u"Software\\Pellicon Software\\Internet\\Profiles"_s;
}
const QString ServerProfileStore::KEY = u"mq7Tz!kw2Lp-Xv9;hN4cRb8&Fy3Jd_Ge6Ws1Ko5Ua0Hi2Qx7Vn-Zt4Ec9Lm3Bo8Pj"_s;
const QString ServerProfileStore::SaveErrorText = u"Error 1: Could not save the server profiles."_s;

namespace {

std::unique_ptr<SettingsStore> openStore(const QString &path)
{
    // An empty path opens the default per-user settings file, any other path that file, matching
    // settingsFilePath().
    return path.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(path);
}

QString bookmarkName(int n) { return u"Bookmark "_s + QString::number(n); }
QString boolText(bool value) { return value ? u"1"_s : u"0"_s; }

const QString TrustedValue = u"TrustedFingerprints"_s;
const QString WebAddressValue = u"WebAddress"_s;
const QString TransfersValue = u"SimultaneousTransfers"_s;

struct NotANumber
{
    QString text;
};

// Only an absent value takes the default; an empty or malformed text is an error.
int readNumber(const SettingsStore &store, const QString &key, const QString &name, int fallback)
{
    if (!store.valueExists(key, name))
        return fallback;
    const QString text = store.readString(key, name);
    bool ok = false;
    // Trimming lets " 21 " read as 21; "21a" fails toInt, and the throw ends the whole load
    // through the catch in loadProfiles.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw NotANumber{text};
    return value;
}

} // namespace

const QString ServerProfileStore::PasswordInSettingsFileText =
    u"No secret store is available: the password is stored, reversibly encoded, in the settings file %1."_s;

ServerProfileStore::ServerProfileStore(const QString &storePath, Passwords passwords)
    : m_storePath(storePath), m_passwords(passwords)
{
}

QString ServerProfileStore::settingsFilePath() const
{
    return m_storePath.isEmpty() ? SettingsStore::defaultFilePath() : m_storePath;
}

// Names are one key in the settings whatever their letter case, and so in the secret store.
QString ServerProfileStore::secretKey(const QString &name)
{
    return u"Server profile "_s + name.toCaseFolded();
}

// A value in the settings file is the reversible form of older versions (or of a machine
// without a secret store); it is used as it is and moves to the secret store at the next save.
QString ServerProfileStore::storedPassword(const QString &name, const QString &stored, bool saved) const
{
    // A non-empty value in the file wins, so an encoded password there is decoded and used; the
    // secret store is asked only for a saved password with nothing in the file under
    // SecretStoreFirst.
    if (!stored.isEmpty() || !saved || m_passwords == Passwords::SettingsFileOnly)
        return decodePassword(stored);
    QString password;
    // read fills password only on Done, so a missing entry or a store that does not answer leaves
    // the profile with an empty password.
    SecretStore::read(secretKey(name), &password);
    return password;
}

QString ServerProfileStore::passwordToStore(const ServerProfile &p)
{
    const bool secrets = m_passwords == Passwords::SecretStoreFirst;
    // A profile that keeps no password clears both places: its secret entry is removed and the
    // settings value is written empty.
    if (!p.savePassword || p.password.isEmpty()) {
        if (secrets)
            SecretStore::remove(secretKey(p.itemName));
        return {};
    }
    // Once the secret store holds the password, the settings file gets an empty value, which
    // storedPassword later reads as "look in the secret store".
    if (secrets && SecretStore::write(secretKey(p.itemName), p.password) == SecretStore::Result::Done)
        return {};
    // Reached under SettingsFileOnly or when the write failed; the flag lets the caller show
    // PasswordInSettingsFileText after the save.
    m_passwordsInSettingsFile = true;
    return encodePassword(p.password);
}

int ServerProfileStore::indexOf(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        // An exact, case-sensitive match, unlike siteNameExists.
        if (m_items.at(i).itemName == name)
            return i;
    }
    return -1;
}

QString ServerProfileStore::loadProfiles()
{
    // Cleared first, so a store without the profiles key yields an empty list and no error.
    m_items.clear();
    const auto store = openStore(m_storePath);
    if (!store->keyExists(profilesKey()))
        return {};
    for (const QString &sub : store->subKeys(profilesKey())) {
        const QString key = profilesKey() + u'\\' + sub;
        ServerProfile p;
        try {
            p.hostName = store->readString(key, u"hostname"_s);
            p.itemName = store->readString(key, u"itemname"_s, p.hostName);
            p.hostDirName = store->readString(key, u"hostdirname"_s);
            p.localDirName = store->readString(key, u"localdirname"_s);
            p.username = store->readString(key, u"username"_s);
            p.comment = store->readString(key, u"comment"_s);
            p.anonymous = store->readString(key, u"anonymous"_s) == u"1"_s;
            p.passiveMode = store->readString(key, u"passivemode"_s) == u"1"_s;
            p.savePassword = store->readString(key, u"savepassword"_s) == u"1"_s;
            p.port = readNumber(*store, key, u"port"_s, 21);
            p.timeout = readNumber(*store, key, u"timeout"_s, 60);
            p.useNoop = store->readString(key, u"usenoop"_s) == u"1"_s;
            p.secure = store->readString(key, u"secure"_s) == u"1"_s;
            p.password = storedPassword(p.itemName, store->readString(key, u"password"_s), p.savePassword);
            p.protocol = readNumber(*store, key, u"protocol"_s, 0);
            // Out-of-range counts are pulled into 1..8: a stored 12 loads as 8, a 0 as 1; text
            // that is not a number still throws.
            p.simultaneousTransfers = std::clamp(
                readNumber(*store, key, TransfersValue, ServerProfile::DefaultTransfers),
                ServerProfile::MinTransfers, ServerProfile::MaxTransfers);
            // Older versions knew only "secure" for SFTP and may have left the protocol at FTP.
            if (p.secure)
                p.protocol = ServerProfile::Sftp;
        } catch (const NotANumber &e) {
            // The first bad number stops the load; profiles already appended stay, and the
            // remaining subkeys are not read.
            return u"'%1' is not a valid integer value"_s.arg(e.text);
        }
        // Bookmarks are numbered from 0 with no stored count; the first empty value ends the list,
        // so a gap hides every later bookmark.
        for (int n = 0;; ++n) {
            const QString bookmark = store->readString(key, bookmarkName(n));
            if (bookmark.isEmpty())
                break;
            p.bookmarks.append(bookmark);
        }
        // Fingerprints share one space-separated value; SkipEmptyParts makes an empty value an
        // empty list, not a list holding one empty string.
        p.trustedFingerprints = store->readString(key, TrustedValue).split(u' ', Qt::SkipEmptyParts);
        p.webAddress = store->readString(key, WebAddressValue);
        m_items.append(p);
    }
    return {};
}

bool ServerProfileStore::saveProfiles(QStringList *skipped)
{
    const auto store = openStore(m_storePath);
    store->createKey(profilesKey());
    if (!store->sync())
        return false;
    // Reset only after the store proved writable, so a save that fails here leaves the previous
    // answer of passwordsInSettingsFile.
    m_passwordsInSettingsFile = false;

    std::set<QString> keys;
    for (int i = 0; i < count(); ++i) {
        const ServerProfile &p = m_items.at(i);
        // An unnamed profile is stored under "Untitled " plus its list index, so the third profile
        // becomes "Untitled 2".
        const QString sub = p.itemName.isEmpty() ? u"Untitled "_s + QString::number(i) : p.itemName;
        // Windows refuse such names; a profile given one anyway, or one whose key an earlier
        // profile already took, is left out rather than stored where it would not read back.
        if (!isStorableName(sub) || !keys.insert(sub.toCaseFolded()).second) {
            if (skipped)
                skipped->append(p.itemName);
            continue;
        }
        const QString key = profilesKey() + u'\\' + sub;
        // Old bookmarks are deleted first because loading stops at the first empty one: with three
        // stored and one kept, "Bookmark 1" and "Bookmark 2" would otherwise remain and load back.
        for (int n = 0; !store->readString(key, bookmarkName(n)).isEmpty(); ++n)
            store->deleteValue(key, bookmarkName(n));
        store->createKey(key);
        store->writeString(key, u"ItemName"_s, p.itemName);
        store->writeString(key, u"HostName"_s, p.hostName);
        store->writeString(key, u"Username"_s, p.username);
        store->writeString(key, u"Port"_s, QString::number(p.port));
        store->writeString(key, u"Timeout"_s, QString::number(p.timeout));
        store->writeString(key, u"LocalDirName"_s, p.localDirName);
        store->writeString(key, u"HostDirName"_s, p.hostDirName);
        store->writeString(key, u"Anonymous"_s, boolText(p.anonymous));
        store->writeString(key, u"PassiveMode"_s, boolText(p.passiveMode));
        store->writeString(key, u"SavePassword"_s, boolText(p.savePassword));
        store->writeString(key, u"Secure"_s, boolText(p.secure));
        store->writeString(key, u"LocalDirName"_s, p.localDirName);
        store->writeString(key, u"Comment"_s, p.comment);
        store->writeString(key, u"UseNoop"_s, boolText(p.useNoop));
        store->writeString(key, u"Protocol"_s, QString::number(p.protocol));
        // Called once per profile; besides returning the settings value, it may write or remove
        // the secret entry and set m_passwordsInSettingsFile.
        store->writeString(key, u"Password"_s, passwordToStore(p));
        for (int n = 0; n < p.bookmarks.size(); ++n)
            store->writeString(key, bookmarkName(n), p.bookmarks.at(n));
        store->writeString(key, TrustedValue, p.trustedFingerprints.join(u' '));
        store->writeString(key, WebAddressValue, p.webAddress);
        store->writeString(key, TransfersValue, QString::number(p.simultaneousTransfers));
    }
    // The final sync's result is the method's answer; skipped profiles do not make it false.
    return store->sync();
}

void ServerProfileStore::eraseProfileKey(const QString &name)
{
    if (name.isEmpty())
        return; // would name the profiles key itself
    const auto store = openStore(m_storePath);
    store->deleteKey(profilesKey() + u'\\' + name);
    store->sync();
    // Under SettingsFileOnly the password lived only in the key just deleted, so the secret store
    // is left alone.
    if (m_passwords == Passwords::SecretStoreFirst)
        SecretStore::remove(secretKey(name));
}

// The store matches key names without regard to case, so "Home" and "home" would share one key
// and the later profile would overwrite the earlier.
bool ServerProfileStore::siteNameExists(const QString &name) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&name](const ServerProfile &p) {
        return p.itemName.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void ServerProfileStore::addProfile(const ServerProfile &profile)
{
    m_items.append(profile);
}

const QString ServerProfileStore::NameTakenText = u"A site with that name already exists, please choose another one."_s;
const QString ServerProfileStore::BadNameText = u"A site name cannot contain \"/\" or \"\\\", please choose another one."_s;

bool ServerProfileStore::isStorableName(const QString &name)
{
    return !name.contains(u'\\') && !name.contains(u'/') && !name.trimmed().isEmpty();
}

ServerProfileStore::RenameResult ServerProfileStore::renameProfile(int index, const QString &newName)
{
    if (index < 0 || index >= count())
        return RenameResult::NameTaken;
    // Only a change of letter case may reuse the profile's own name.
    const bool ownName = m_items.at(index).itemName.compare(newName, Qt::CaseInsensitive) == 0;
    // Renaming to the very same text counts as NameTaken, while "home" for a profile called "Home"
    // passes because ownName skips the clash check.
    if (m_items.at(index).itemName == newName || (!ownName && siteNameExists(newName)))
        return RenameResult::NameTaken;
    if (!isStorableName(newName))
        return RenameResult::BadName;
    // The old key and secret go first; saveProfiles then rewrites every profile, and the renamed
    // one's password is written again under its new secret key from memory.
    eraseProfileKey(m_items.at(index).itemName);
    m_items[index].itemName = newName;
    return saveProfiles() ? RenameResult::Renamed : RenameResult::SaveFailed;
}

void ServerProfileStore::deleteProfile(int index)
{
    if (index < 0 || index >= count())
        return;
    // The stored key goes before the list entry; the other profiles are not rewritten.
    eraseProfileKey(m_items.at(index).itemName);
    m_items.removeAt(index);
}

QString ServerProfileStore::encodePassword(const QString &text)
{
    // The third argument chooses the direction: 1 here, 0 in decodePassword, both with KEY.
    return cryptoFix(text, KEY, 1);
}

QString ServerProfileStore::decodePassword(const QString &text)
{
    return cryptoFix(text, KEY, 0);
}
