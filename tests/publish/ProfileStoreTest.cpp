/*
 * Tests for the store that writes FTP site profiles to an INI-style settings file and reads them
 * back: password handling, defaults for missing values, bounds, renames and clashes between names
 * that differ only in letter case. Further tests cover the proxy settings round trip, the password
 * encoding helpers, FTP directory-listing parsing and the byte-size text. The fixture tests work
 * in two ways. Some save through ServerProfileStore and then open the same file with SettingsStore
 * to inspect the raw values. Others write raw values first and then load them, to see how the
 * store reads them. Each fixture test gets a fresh temporary folder.
 */
#include "FtpTestServer.h"
#include "SettingsStore.h"
#include "PasswordScrambler.h"
#include "FtpListing.h"
#include "GalleryUploader.h"
#include "ProxySettings.h"
#include "ServerProfileStore.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class ProfileStore : public ::testing::Test
{
protected:
    // The conf subfolder does not exist when the test starts, so a successful save shows that the
    // store also creates the parent folder.
    QString file() const { return m_dir.path() + u"/conf/store.ini"_s; }
    // Builds the group path of one profile: the store's profiles key, a backslash, then the
    // profile's name. subKeys() on profilesKey() later lists these names, for example "Kept".
    QString key(const QString &sub) const { return ServerProfileStore::profilesKey() + u'\\' + sub; }
    QTemporaryDir m_dir;
};

// Without a secret store (a machine with no desktop session) the settings file keeps the
// reversible form.
TEST_F(ProfileStore, PasswordIsStoredEncodedOnlyWhenSaved)
{
    // SettingsFileOnly keeps the password in the settings file itself, which is where the
    // assertions below look for it.
    ServerProfileStore profiles(file(), ServerProfileStore::Passwords::SettingsFileOnly);
    // The password mixes a non-ASCII letter, a space, ';', '=' and a double quote, all of which
    // INI syntax treats specially. The last argument is the only difference from the profile
    // below, and it decides whether the password is saved.
    ServerProfile kept = ServerProfile::makeNew(u"Kept"_s, u"h1"_s, u"u"_s, u"p\u00e9 ss;=\"w"_s, {}, false, true);
    ServerProfile dropped = ServerProfile::makeNew(u"Dropped"_s, u"h2"_s, u"u"_s, u"secret"_s, {}, false, false);
    profiles.addProfile(kept);
    profiles.addProfile(dropped);
    ASSERT_TRUE(profiles.saveProfiles());
    {
        SettingsStore store(file());
        // A value that differs from the plain text but is not empty shows that the password was
        // written in encoded form.
        EXPECT_NE(store.readString(key(u"Kept"_s), u"Password"_s), kept.password);
        EXPECT_FALSE(store.readString(key(u"Kept"_s), u"Password"_s).isEmpty());
        EXPECT_EQ(store.readString(key(u"Dropped"_s), u"Password"_s), QString());
        // Timeout 120 and passive mode "1" come from makeNew's defaults, and they are written even
        // though the test never set them.
        EXPECT_EQ(store.readString(key(u"Kept"_s), u"Timeout"_s), u"120"_s);
        EXPECT_EQ(store.readString(key(u"Kept"_s), u"PassiveMode"_s), u"1"_s);
    }
    // Neither the group nor other users may read the file, since it can hold passwords.
    const auto perms = QFileInfo(file()).permissions();
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther));

    ServerProfileStore reloaded(file(), ServerProfileStore::Passwords::SettingsFileOnly);
    // loadProfiles returns an empty string on success and an error message otherwise.
    EXPECT_EQ(reloaded.loadProfiles(), QString());
    ASSERT_EQ(reloaded.count(), 2);
    const ServerProfile &k = reloaded.items().at(reloaded.indexOf(u"Kept"_s));
    EXPECT_EQ(k.password, kept.password);
    // Port 21 is the default, because makeNew is given no port.
    EXPECT_EQ(k.port, 21);
    EXPECT_EQ(k.timeout, 120);
    EXPECT_TRUE(k.passiveMode);
    EXPECT_EQ(reloaded.items().at(reloaded.indexOf(u"Dropped"_s)).password, QString());
}

TEST_F(ProfileStore, MissingValuesTakeTheStoredDefaults)
{
    {
        // The scope closes this raw store before the profile store opens the same file.
        SettingsStore store(file());
        // The value names are lower case, but the store's keys ignore letter case, so "hostname"
        // is read as the host name.
        store.writeString(key(u"anything"_s), u"hostname"_s, u"ftp.example.org"_s);
        store.writeString(key(u"anything"_s), u"anonymous"_s, u"true"_s);
        store.writeString(key(u"anything"_s), u"SavePassword"_s, u"1"_s);
    }
    ServerProfileStore profiles(file());
    EXPECT_EQ(profiles.loadProfiles(), QString());
    ASSERT_EQ(profiles.count(), 1);
    const ServerProfile &p = profiles.items().at(0);
    EXPECT_EQ(p.itemName, u"ftp.example.org"_s); // no ItemName: the host name
    EXPECT_EQ(p.port, 21);
    // A missing timeout loads as 60, which is not makeNew's 120: the loader's defaults and a new
    // profile's defaults differ.
    EXPECT_EQ(p.timeout, 60);
    EXPECT_FALSE(p.passiveMode);
    EXPECT_FALSE(p.anonymous); // only "1" is true
    EXPECT_TRUE(p.savePassword);
    EXPECT_EQ(p.protocol, 0);
    EXPECT_EQ(p.webAddress, QString());
    EXPECT_EQ(p.simultaneousTransfers, ServerProfile::DefaultTransfers);

    // Saved under its new name; the subkey it came from stays.
    ASSERT_TRUE(profiles.saveProfiles());
    // Saving writes the profile under its item name and leaves the original subkey in place. The
    // sort removes any dependence on the order in which subKeys lists them.
    SettingsStore store(file());
    QStringList subs = store.subKeys(ServerProfileStore::profilesKey());
    subs.sort();
    EXPECT_EQ(subs, (QStringList{u"anything"_s, u"ftp.example.org"_s}));
}

// Hand-edited transfer counts out of range are brought back to what the upload can do.
TEST_F(ProfileStore, WebAddressAndTransfersRoundTripAndAreBounded)
{
    ServerProfileStore profiles(file(), ServerProfileStore::Passwords::SettingsFileOnly);
    ServerProfile site = ServerProfile::makeNew(u"Site"_s, u"h"_s, u"u"_s, {}, {}, false, false);
    site.webAddress = u"https://example.org/photos/"_s;
    site.simultaneousTransfers = 6;
    profiles.addProfile(site);
    ASSERT_TRUE(profiles.saveProfiles());
    ServerProfileStore reloaded(file(), ServerProfileStore::Passwords::SettingsFileOnly);
    ASSERT_EQ(reloaded.loadProfiles(), QString());
    EXPECT_EQ(reloaded.items().at(0).webAddress, site.webAddress);
    EXPECT_EQ(reloaded.items().at(0).simultaneousTransfers, 6);

    // Each pair is a raw stored count and the value expected after loading. The cases show the
    // count is held within 1 to 8: 99 becomes 8, while 0 and -3 become 1.
    for (const auto &[stored, expected] : {std::pair{u"99"_s, 8}, {u"0"_s, 1}, {u"-3"_s, 1}}) {
        // The temporary SettingsStore is destroyed at the end of this statement, before the
        // profile store loads the file.
        SettingsStore(file()).writeString(key(u"Site"_s), u"SimultaneousTransfers"_s, stored);
        ServerProfileStore edited(file(), ServerProfileStore::Passwords::SettingsFileOnly);
        ASSERT_EQ(edited.loadProfiles(), QString());
        // Streaming the stored text makes a failure name the case that broke.
        EXPECT_EQ(edited.items().at(0).simultaneousTransfers, expected) << stored.toStdString();
    }
}

TEST_F(ProfileStore, UnnamedProfilesAndStaleBookmarks)
{
    {
        // Three old bookmarks and one value the store does not know about are placed under "Site"
        // before the profile is saved over them.
        SettingsStore store(file());
        for (int n = 0; n < 3; ++n)
            store.writeString(key(u"Site"_s), u"Bookmark "_s + QString::number(n), u"/b"_s + QString::number(n));
        store.writeString(key(u"Site"_s), u"Extra"_s, u"kept"_s);
    }
    ServerProfileStore profiles(file());
    ServerProfile site = ServerProfile::makeNew(u"Site"_s, u"h"_s, {}, {}, {}, false, false);
    site.bookmarks = {u"/only"_s};
    // A profile with no name is saved under "Untitled 0".
    profiles.addProfile(ServerProfile::makeNew({}, u"h0"_s, {}, {}, {}, false, false));
    profiles.addProfile(site);
    ASSERT_TRUE(profiles.saveProfiles());
    SettingsStore store(file());
    EXPECT_TRUE(store.keyExists(key(u"Untitled 0"_s)));
    // Saving one bookmark rewrites "Bookmark 0" and removes the higher-numbered leftovers, but it
    // keeps "Extra", a value the store does not manage.
    EXPECT_EQ(store.readString(key(u"Site"_s), u"Bookmark 0"_s), u"/only"_s);
    EXPECT_FALSE(store.valueExists(key(u"Site"_s), u"Bookmark 1"_s));
    EXPECT_FALSE(store.valueExists(key(u"Site"_s), u"Bookmark 2"_s));
    EXPECT_EQ(store.readString(key(u"Site"_s), u"Extra"_s), u"kept"_s);
}

TEST_F(ProfileStore, MalformedNumberStopsLoadingAtThatProfile)
{
    {
        SettingsStore store(file());
        // The letter prefixes put the subkeys in the order A, B, C, so the test can show where
        // loading stops: A is loaded, B fails and C is never reached.
        store.writeString(key(u"A good"_s), u"ItemName"_s, u"A good"_s);
        // An empty Port is malformed. Unlike a missing value, it does not fall back to 21.
        store.writeString(key(u"B bad"_s), u"Port"_s, QString());
        store.writeString(key(u"C later"_s), u"ItemName"_s, u"C later"_s);
    }
    ServerProfileStore profiles(file());
    const QString error = profiles.loadProfiles();
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(profiles.count(), 1);
    EXPECT_EQ(profiles.items().at(0).itemName, u"A good"_s);
}

TEST_F(ProfileStore, RenameDeleteAndNameChecks)
{
    ServerProfileStore profiles(file());
    profiles.addProfile(ServerProfile::makeNew(u"Home"_s, u"h"_s, {}, {}, {}, false, false));
    profiles.addProfile(ServerProfile::makeNew(u"Work"_s, u"w"_s, {}, {}, {}, false, false));
    ASSERT_TRUE(profiles.saveProfiles());
    EXPECT_TRUE(profiles.siteNameExists(u"Home"_s));
    EXPECT_TRUE(profiles.siteNameExists(u"home"_s)); // the store's keys ignore letter case
    EXPECT_FALSE(profiles.siteNameExists(u"Hom"_s));

    // Index 0 is "Home". Renaming it to its own exact name also counts as taken.
    EXPECT_EQ(profiles.renameProfile(0, u"Work"_s), ServerProfileStore::RenameResult::NameTaken);
    EXPECT_EQ(profiles.renameProfile(0, u"Home"_s), ServerProfileStore::RenameResult::NameTaken);
    EXPECT_EQ(profiles.renameProfile(0, u"Cottage"_s), ServerProfileStore::RenameResult::Renamed);
    // rename and delete write to the file at once; no further saveProfiles call comes before the
    // subkeys are checked.
    profiles.deleteProfile(1);
    SettingsStore store(file());
    EXPECT_EQ(store.subKeys(ServerProfileStore::profilesKey()), QStringList{u"Cottage"_s});
}

// The store's key names ignore letter case: "Home" and "HOME" would be one key, and saving the
// second would overwrite the first.
TEST_F(ProfileStore, NamesDifferingOnlyInCaseDoNotOverwriteEachOther)
{
    ServerProfileStore profiles(file());
    profiles.addProfile(ServerProfile::makeNew(u"Home"_s, u"home.example"_s, {}, {}, {}, false, false));
    ASSERT_TRUE(profiles.saveProfiles());
    EXPECT_TRUE(profiles.siteNameExists(u"HOME"_s));
    profiles.addProfile(ServerProfile::makeNew(u"Work"_s, u"work.example"_s, {}, {}, {}, false, false));
    // "Work" is not saved yet, but the rename is still checked against the saved "Home", ignoring
    // case.
    EXPECT_EQ(profiles.renameProfile(1, u"home"_s), ServerProfileStore::RenameResult::NameTaken);

    // Two such profiles in the list anyway (an older store, say): the first keeps its key.
    profiles.addProfile(ServerProfile::makeNew(u"HOME"_s, u"other.example"_s, {}, {}, {}, false, false));
    QStringList skipped;
    // Saving reports through the list the profiles it left out because their key was already used
    // by an earlier profile in the list.
    ASSERT_TRUE(profiles.saveProfiles(&skipped));
    EXPECT_EQ(skipped, QStringList{u"HOME"_s});
    ServerProfileStore reread(file());
    ASSERT_TRUE(reread.loadProfiles().isEmpty());
    // Two profiles remain after the reload: "Home" and "Work". The skipped "HOME" is not among
    // them.
    ASSERT_EQ(reread.count(), 2);
    const int home = reread.indexOf(u"Home"_s);
    ASSERT_GE(home, 0);
    EXPECT_EQ(reread.items().at(home).hostName, u"home.example"_s);

    // A change of letter case alone renames the profile itself.
    EXPECT_EQ(reread.renameProfile(home, u"HoMe"_s), ServerProfileStore::RenameResult::Renamed);
}

// Older versions stored SFTP as "Secure" and may have left the protocol at plain FTP: such a
// profile must connect as SFTP, as it is shown.
TEST_F(ProfileStore, OldSecureProfileLoadsAsSftp)
{
    {
        SettingsStore store(file());
        store.createKey(key(u"Old"_s));
        store.writeString(key(u"Old"_s), u"HostName"_s, u"old.example"_s);
        store.writeString(key(u"Old"_s), u"Secure"_s, u"1"_s);
        store.writeString(key(u"Old"_s), u"Protocol"_s, u"0"_s);
        // sync returns true once the raw values are written, so the load below is sure to see
        // them.
        ASSERT_TRUE(store.sync());
    }
    ServerProfileStore profiles(file());
    ASSERT_TRUE(profiles.loadProfiles().isEmpty());
    ASSERT_EQ(profiles.count(), 1);
    EXPECT_EQ(profiles.items().at(0).protocol, int(ServerProfile::Sftp));
}

TEST_F(ProfileStore, UnwritableStoreReportsTheSaveError)
{
    // A plain file takes the place of the folder, so the store's file can never be created under
    // it.
    writeFile(m_dir.path() + u"/blocker"_s, "a file where a folder should be");
    ServerProfileStore profiles(m_dir.path() + u"/blocker/store.ini"_s);
    profiles.addProfile(ServerProfile::makeNew(u"Home"_s, u"h"_s, {}, {}, {}, false, false));
    EXPECT_FALSE(profiles.saveProfiles());
    // A failed save leaves the in-memory list untouched.
    EXPECT_EQ(profiles.count(), 1);
    ProxySettings proxy;
    // Proxy settings on the same unusable path fail both to save and to load.
    EXPECT_FALSE(proxy.save(m_dir.path() + u"/blocker/store.ini"_s));
    EXPECT_FALSE(proxy.load(m_dir.path() + u"/blocker/store.ini"_s));
}

TEST_F(ProfileStore, TrustedFingerprintsAreRemembered)
{
    ServerProfileStore profiles(file());
    ServerProfile p = ServerProfile::makeNew(u"Secure"_s, u"h"_s, {}, {}, {}, false, false);
    // Colons, '+' and '/' all have to survive the round trip. EXPECT_EQ on the lists also checks
    // their order.
    p.trustedFingerprints = {u"SHA256:AA:BB"_s, u"SHA256:abc+/d"_s};
    profiles.addProfile(p);
    ASSERT_TRUE(profiles.saveProfiles());
    ServerProfileStore reloaded(file());
    reloaded.loadProfiles();
    ASSERT_EQ(reloaded.count(), 1);
    EXPECT_EQ(reloaded.items().at(0).trustedFingerprints, p.trustedFingerprints);
}

TEST_F(ProfileStore, ProxySettingsRoundTripWithEncodedPassword)
{
    ProxySettings proxy;
    proxy.hostName = u"proxy.lan"_s;
    proxy.login = u"me"_s;
    proxy.password = u"pw"_s;
    proxy.port = u"1080"_s;
    proxy.type = u"Socks5"_s;
    const auto settingsFileOnly = ServerProfileStore::Passwords::SettingsFileOnly;
    ASSERT_TRUE(proxy.save(file(), settingsFileOnly));
    {
        SettingsStore store(file());
        // The proxy password uses the same encoding as profile passwords.
        EXPECT_EQ(store.readString(ProxySettings::proxyKey(), u"proxypassword"_s), ServerProfileStore::encodePassword(u"pw"_s));
    }
    ProxySettings read;
    ASSERT_TRUE(read.load(file(), settingsFileOnly));
    EXPECT_EQ(read.hostName, proxy.hostName);
    EXPECT_EQ(read.password, u"pw"_s);
    EXPECT_EQ(read.type, u"Socks5"_s);
}

TEST(CryptoFixTest, RoundTripsWithoutNulAndKeepsEmptyEmpty)
{
    // The cases cover a single letter, non-ASCII text, a 40-character string and INI-special
    // characters including tab and backslash.
    const QStringList texts{u"a"_s, u"secret"_s, u"p\u00e9ss w\u00f6rd \u20ac"_s, QString(40, u'x'), u"\t;=\"\\"_s};
    for (const QString &t : texts) {
        const QString encoded = ServerProfileStore::encodePassword(t);
        EXPECT_FALSE(encoded.contains(QChar(0)));
        EXPECT_NE(encoded, t);
        EXPECT_EQ(ServerProfileStore::decodePassword(encoded), t);
    }
    // Empty text stays empty both ways. Input that is not hexadecimal decodes to an empty string
    // rather than to partial text.
    EXPECT_EQ(ServerProfileStore::encodePassword(QString()), QString());
    EXPECT_EQ(ServerProfileStore::decodePassword(QString()), QString());
    EXPECT_EQ(ServerProfileStore::decodePassword(u"not hex!"_s), QString());
}

TEST(FtpListingTest, ReadsMlsdUnixAndDosLines)
{
    // The "cdir" entry for "." is dropped, which leaves two entries. A name is the text after ";
    // ", so its inner space is kept.
    const auto mlsd = FtpListing::parseMlsd(
        "type=cdir;perm=el; .\r\ntype=dir;modify=1; images\r\ntype=file;size=12;modify=2; my file.jpg\r\n");
    ASSERT_EQ(mlsd.size(), 2);
    EXPECT_TRUE(mlsd.at(0).isFolder);
    EXPECT_EQ(mlsd.at(1).name, u"my file.jpg"_s);
    EXPECT_EQ(mlsd.at(1).size, 12);

    // The five kept entries come from these lines. One is a Unix line whose name contains a space.
    // One has only an owner column, with no group. One is a symbolic link, whose name is cut at "
    // -> ". Two are in DOS format, one of them marked <DIR>. The "total 8" line is skipped.
    const auto list = FtpListing::parseList(
        "drwxr-xr-x   2 root     root         4096 Dec 11 08:29 sub dir\r\n"
        "-rw-r--r--   1 owner            3 Jan  1  2020 a.txt\r\n"
        "lrwxrwxrwx   1 u g 4 Mar 3 10:00 link -> target\r\n"
        "12-31-20  10:00AM       <DIR>          Docs\r\n"
        "01-02-21  01:00PM                  77 b c.jpg\r\ntotal 8\r\n");
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.at(0).name, u"sub dir"_s);
    EXPECT_TRUE(list.at(0).isFolder);
    EXPECT_EQ(list.at(1).name, u"a.txt"_s);
    EXPECT_EQ(list.at(1).size, 3);
    EXPECT_EQ(list.at(2).name, u"link"_s);
    EXPECT_TRUE(list.at(3).isFolder);
    EXPECT_EQ(list.at(4).name, u"b c.jpg"_s);
    EXPECT_EQ(list.at(4).size, 77);
}

TEST(SizeTextTest, FollowsTheUnitTable)
{
    // A fixed US English locale pins the decimal point and the thousands comma. The last line puts
    // back the system locale for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Zero and negative sizes give "0", and below 1024 the text is "N Bytes". Kilobytes are whole
    // numbers, rounded down: 1048575 / 1024 = 1023.999 shows as "1023 KB". Megabytes and gigabytes
    // get two decimals, for example 1572864 = 1.5 × 1048576 gives "1.50 MB". Gigabytes are the
    // largest unit, so 1500 GB stays in GB.
    const QList<QPair<qint64, QString>> table{
        {0, u"0"_s}, {-5, u"0"_s}, {1, u"1 Bytes"_s}, {1023, u"1023 Bytes"_s}, {1024, u"1 KB"_s}, {2048, u"2 KB"_s},
        {1048575, u"1023 KB"_s}, {1572864, u"1.50 MB"_s}, {1073741824, u"1.00 GB"_s},
        {qint64(1073741824) * 1500, u"1,500.00 GB"_s}};
    for (const auto &[n, text] : table)
        EXPECT_EQ(GalleryUploader::sizeText(n), text) << n;
    QLocale::setDefault(QLocale::system());
}
