/*
 * Checks that passwords of server profiles and of the proxy settings are kept in the Secret
 * Service rather than in the settings file. Each test writes through ServerProfileStore or
 * ProxySettings to a store.ini in a temporary folder, then reads it back through a fresh object on
 * the same file. storedValue looks straight into that file, so an empty result means no password
 * was written there. The tests check that a secret survives a rename, is removed with its profile,
 * and moves out of a file written in the old form at the next save.
 */
#include "ProxySettings.h"
#include "SecretStore.h"
#include "ServerProfileStore.h"
#include "SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Run through ctest, these tests have a Secret Service on a private bus (with-secret-service.sh).
class SecretStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs, so no test goes on without a
        // Secret Service.
        ASSERT_TRUE(SecretStore::isAvailable()) << "no Secret Service: run the tests through ctest, which starts one";
    }
    QString file() const { return m_dir.path() + u"/store.ini"_s; }
    QString storedValue(const QString &profile) const
    {
        // Reads the raw file, bypassing ServerProfileStore, at the profile's group under
        // profilesKey(), joined with a backslash, and its "Password" value.
        return SettingsStore(file()).readString(ServerProfileStore::profilesKey() + u'\\' + profile, u"Password"_s);
    }
    QTemporaryDir m_dir;
};

TEST_F(SecretStoreTest, SavedPasswordGoesToTheSecretStoreNotTheSettingsFile)
{
    ServerProfileStore profiles(file());
    // A non-ASCII letter and a space in the password check that the secret comes back unchanged,
    // not just that something was stored.
    profiles.addProfile(ServerProfile::makeNew(u"Home"_s, u"h"_s, u"me"_s, u"s\u00e9cret w0rd"_s, {}, false, true));
    ASSERT_TRUE(profiles.saveProfiles());
    EXPECT_FALSE(profiles.passwordsInSettingsFile());
    EXPECT_TRUE(storedValue(u"Home"_s).isEmpty());

    // A second store on the same file can only get the password from the Secret Service, since the
    // file holds none.
    ServerProfileStore reloaded(file());
    ASSERT_TRUE(reloaded.loadProfiles().isEmpty());
    ASSERT_EQ(reloaded.count(), 1);
    EXPECT_EQ(reloaded.items().at(0).password, u"s\u00e9cret w0rd"_s);

    // It follows a rename, and goes with the profile.
    ASSERT_EQ(reloaded.renameProfile(0, u"Cottage"_s), ServerProfileStore::RenameResult::Renamed);
    ServerProfileStore renamed(file());
    ASSERT_TRUE(renamed.loadProfiles().isEmpty());
    EXPECT_EQ(renamed.items().at(0).password, u"s\u00e9cret w0rd"_s);
    QString left;
    // Nothing is left under the label for the old name once the profile is renamed.
    EXPECT_EQ(SecretStore::read(u"Server profile home"_s, &left), SecretStore::Result::NotFound);
    // Deleting the profile takes its secret with it.
    renamed.deleteProfile(0);
    EXPECT_EQ(SecretStore::read(u"Server profile cottage"_s, &left), SecretStore::Result::NotFound);
}

// A password stored by an older version stays usable, and leaves the settings file at the next save.
TEST_F(SecretStoreTest, OldFormPasswordMovesToTheSecretStoreWhenSaved)
{
    {
        // SettingsFileOnly writes the password into the file itself, the old form; the enclosing
        // block ends this store before the default-mode store opens the same file.
        ServerProfileStore old(file(), ServerProfileStore::Passwords::SettingsFileOnly);
        old.addProfile(ServerProfile::makeNew(u"Legacy"_s, u"h"_s, u"me"_s, u"older"_s, {}, false, true));
        ASSERT_TRUE(old.saveProfiles());
        ASSERT_FALSE(storedValue(u"Legacy"_s).isEmpty());
    }
    ServerProfileStore profiles(file());
    ASSERT_TRUE(profiles.loadProfiles().isEmpty());
    EXPECT_EQ(profiles.items().at(0).password, u"older"_s);
    // Saving in the default mode is what moves the secret out of the file.
    ASSERT_TRUE(profiles.saveProfiles());
    EXPECT_TRUE(storedValue(u"Legacy"_s).isEmpty());
    ServerProfileStore reloaded(file());
    ASSERT_TRUE(reloaded.loadProfiles().isEmpty());
    EXPECT_EQ(reloaded.items().at(0).password, u"older"_s);

    // "Save Password" turned off: the secret goes too.
    reloaded.items()[0].savePassword = false;
    // With savePassword off, the save removes the secret as well as keeping it out of the file.
    ASSERT_TRUE(reloaded.saveProfiles());
    QString left;
    EXPECT_EQ(SecretStore::read(u"Server profile legacy"_s, &left), SecretStore::Result::NotFound);
}

TEST_F(SecretStoreTest, ProxyPasswordGoesToTheSecretStore)
{
    ProxySettings proxy;
    proxy.hostName = u"proxy.lan"_s;
    proxy.login = u"me"_s;
    proxy.password = u"pw"_s;
    ASSERT_TRUE(proxy.save(file()));
    // The proxy's password value in its settings group stays empty, yet the load below gets "pw"
    // back.
    EXPECT_TRUE(SettingsStore(file()).readString(ProxySettings::proxyKey(), u"proxypassword"_s).isEmpty());
    ProxySettings read;
    ASSERT_TRUE(read.load(file()));
    EXPECT_EQ(read.password, u"pw"_s);
}
