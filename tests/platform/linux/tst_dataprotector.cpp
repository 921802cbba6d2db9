// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDataProtector.h"
#include "platform/Base64.h"
#include "platform/DataProtector.h"
#include "platform/linux/SodiumDataProtector.h"
#ifdef VANTREL_HAVE_LIBSECRET
#include "platform/linux/SecretServiceKeyStore.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>

using namespace vantrel::platform;

namespace {

// Exercises protectors that seal a text into Base64 and open it again, with the key taken from an
// ordered list of key stores. WithKeyFile makes a protector whose single store is the key file at
// the given path, so two protectors share a key when they are given the same path. Other tests put
// an unreachable store or the Secret Service in front of the key file and check that the file
// takes over. Key files lie in a temporary folder of each test, while environment variables and
// loaded libraries belong to the whole process and have to be handled with care.
std::shared_ptr<SodiumDataProtector> WithKeyFile(const QString& path)
{
    std::vector<std::unique_ptr<ProtectionKeyStore>> stores;
    stores.push_back(std::make_unique<KeyFileStore>(QFile::encodeName(path).toStdString()));
    return std::make_shared<SodiumDataProtector>(std::move(stores));
}

// A store that is never reachable, as a Secret Service without a session bus.
class UnreachableStore : public ProtectionKeyStore
{
public:
    // Returning nothing makes the protector go on to the next store in its list, and the counter
    // shows how often it tried this one.
    std::optional<ProtectionKey> key(bool) override
    {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

// The struct starts zeroed, so a failed stat gives mode 0, which matches none of the expected
// modes. The mask drops the file type bits and leaves the permissions.
mode_t Mode(const QString& path)
{
    struct stat info
    {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

} // namespace

// Qt Test runs these slots in the order of declaration and in one process, so a library loaded by
// one test is still visible to the next. Keep that in mind when adding or moving a slot.
class TestProtection : public QObject
{
    Q_OBJECT
private slots:
    // First: it looks at what the test program has loaded so far.
    void secretStoreLoadedOnlyWhenAsked();
    void secretStoreWithoutItsLibrary();
    void base64_data();
    void base64();
    void roundTrip_data();
    void roundTrip();
    void keyFileOnlyForTheUser();
    void anotherKeyCannotOpen();
    void damagedTextCannotOpen_data();
    void damagedTextCannotOpen();
    void keyFileTakesOverFromAnUnreachableStore();
    void userProtectorWithoutSessionBus();
    void userProtectorWithADeadSessionBus();
    void testProtectorFailsOnRequest();
};

void TestProtection::base64_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("two") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("three") << QByteArray("foo") << QByteArray("Zm9v");
    // The explicit length keeps the trailing zero byte. The bytes ff fe 80 give "//6A", and the
    // remaining 00 gives "AA==".
    QTest::newRow("high bytes") << QByteArray("\xff\xfe\x80\x00", 4) << QByteArray("//6AAA==");
}

void TestProtection::base64()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(Base64Encode(bytes.toStdString())), text);
    // A refused text turns into "?", which is not the bytes of any row, so it shows up as a
    // mismatch. For the empty row the decoder must return an empty string, not an absent one.
    QCOMPARE(QByteArray::fromStdString(Base64Decode(text.toStdString()).value_or("?")), bytes);
    // Three kinds of malformed text: a length of 3 that is no multiple of four, padding in front
    // of a digit, and a character outside the alphabet.
    QVERIFY(!Base64Decode("Zg=").has_value());
    QVERIFY(!Base64Decode("Z=g=").has_value());
    QVERIFY(!Base64Decode("Zm9v!A==").has_value());
}

void TestProtection::roundTrip_data()
{
    QTest::addColumn<QByteArray>("clear");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("password") << QByteArray("secret");
    // The length of 9 takes in the embedded zero byte and the literal's own terminator, so code
    // that stopped at a zero byte would lose the end.
    QTest::newRow("Windows-1252 bytes") << QByteArray("p\xe4ss \x80\x00x", 9);
    QTest::newRow("long") << QByteArray(300, 'x');
}

void TestProtection::roundTrip()
{
    QFETCH(QByteArray, clear);
    QTemporaryDir dir;
    auto protector = WithKeyFile(dir.filePath(QStringLiteral("k/key")));
    const std::optional<std::string> text = protector->protect(clear.toStdString());
    QVERIFY(text.has_value());
    // An empty string is found in any text at position 0, hence the exception for the empty row.
    QVERIFY(text->find(clear.toStdString()) == std::string::npos || clear.isEmpty());
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : *text)
        QVERIFY(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=');
    QCOMPARE(protector->unprotect(*text).value_or("?"), clear.toStdString());
    // Another copy of the program with the same key file opens it too.
    QCOMPARE(WithKeyFile(dir.filePath(QStringLiteral("k/key")))->unprotect(*text).value_or("?"), clear.toStdString());
    QVERIFY(protector->protect(clear.toStdString()) != text); // a fresh nonce each time
}

void TestProtection::keyFileOnlyForTheUser()
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("config/Vantrel/key"));
    auto protector = WithKeyFile(keyFile);
    // Making the protector leaves the disk alone; the key file and its missing folders appear with
    // the first protect().
    QVERIFY(!QFile::exists(keyFile));
    QVERIFY(!protector->unprotect(protector->protect("x").value()).value().empty());
    QCOMPARE(Mode(keyFile), mode_t(0600));
    QCOMPARE(Mode(QFileInfo(keyFile).absolutePath()), mode_t(0700));
    // No second file may be left beside the key, such as a temporary one from writing it.
    QCOMPARE(QDir(QFileInfo(keyFile).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("key")});

    // A key file others could read is closed to them when it is next used.
    chmod(QFile::encodeName(keyFile).constData(), 0644);
    // A new protector has no key in memory, so it must go to the file, and that use brings the
    // mode from 0644 back to 0600. The next check shows that the key itself stayed the same.
    const std::string text = WithKeyFile(keyFile)->protect("y").value();
    QCOMPARE(Mode(keyFile), mode_t(0600));
    QCOMPARE(WithKeyFile(keyFile)->unprotect(text).value_or("?"), std::string("y"));
}

void TestProtection::anotherKeyCannotOpen()
{
    QTemporaryDir dir;
    const std::string text = WithKeyFile(dir.filePath(QStringLiteral("a")))->protect("secret").value();
    // Nothing exists at path b, so this protector has no key to try and must answer with no value.
    QVERIFY(!WithKeyFile(dir.filePath(QStringLiteral("b")))->unprotect(text).has_value());
    // Opening makes no key: there is nothing it could open.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("b"))));
}

void TestProtection::damagedTextCannotOpen_data()
{
    // Positions count decoded bytes, not Base64 characters; -1 stands for cutting the text. The
    // clear text in the test must stay long enough for the decoded form to reach beyond byte 60.
    QTest::addColumn<int>("position");
    QTest::newRow("version") << 0;
    QTest::newRow("nonce") << 4;
    QTest::newRow("sealed text") << 60;
    QTest::newRow("cut short") << -1;
}

void TestProtection::damagedTextCannotOpen()
{
    QFETCH(int, position);
    QTemporaryDir dir;
    auto protector = WithKeyFile(dir.filePath(QStringLiteral("key")));
    std::string text = protector->protect("a password of some length").value();
    if (position < 0) {
        // 40 is a multiple of four, so the shortened text is still whole Base64, of at most 30
        // bytes. The refusal has to come from what is missing, not from the encoding.
        text.resize(40);
    } else {
        std::string bytes = Base64Decode(text).value();
        // Flipping one bit and encoding again gives well-formed Base64, so the protector has to
        // notice the change in the bytes themselves.
        bytes[static_cast<size_t>(position)] = static_cast<char>(bytes[static_cast<size_t>(position)] ^ 1);
        text = Base64Encode(bytes);
    }
    QVERIFY(!protector->unprotect(text).has_value());
    QVERIFY(!protector->unprotect("not base64 at all!").has_value());
    QVERIFY(!protector->unprotect("").has_value());
}

void TestProtection::secretStoreLoadedOnlyWhenAsked()
{
#ifndef VANTREL_HAVE_LIBSECRET
    QSKIP("built without the Secret Service");
#else
    const auto loaded = [] {
        // RTLD_NOLOAD gives a handle only if the library is already in the process and does not
        // load it. A handle obtained this way adds a reference, which dlclose gives back.
        void* handle = dlopen(SecretServiceKeyStore::kLibraryName, RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    QTemporaryDir dir;
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Nothing is loaded by making the protector, nor by asking without a session bus.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    SecretServiceKeyStore store;
    QVERIFY(!store.key(false).has_value());
    // Kept in a variable and checked after the environment is restored, because a failing QVERIFY
    // returns at once and would leave the changed bus address to later tests.
    const bool loadedWithoutBus = loaded();
    // A named bus (here one nobody listens on) makes it worth loading.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    const std::optional<ProtectionKey> key = store.key(false);
    if (oldBus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    QVERIFY(!loadedWithoutBus);
    QVERIFY(!key.has_value());
    // A bus that does not answer yields no key but counts as no error, unlike a missing library,
    // which the next test expects to be named.
    QVERIFY2(store.error().empty(), store.error().c_str());
    QVERIFY(loaded());
#endif
}

void TestProtection::secretStoreWithoutItsLibrary()
{
#ifndef VANTREL_HAVE_LIBSECRET
    QSKIP("built without the Secret Service");
#else
    QTemporaryDir dir;
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    // The constructor argument replaces the name of the library to load, so its absence can be
    // tested on a machine that has the real one.
    auto missing = std::make_unique<SecretServiceKeyStore>("libvantrel-no-such-secret.so.0");
    // The vector, and later the protector, takes ownership. This plain pointer stays usable for
    // reading the error as long as the protector lives.
    SecretServiceKeyStore* secret = missing.get();
    std::vector<std::unique_ptr<ProtectionKeyStore>> stores;
    stores.push_back(std::move(missing));
    stores.push_back(
        std::make_unique<KeyFileStore>(QFile::encodeName(dir.filePath(QStringLiteral("key"))).toStdString()));
    SodiumDataProtector protector(std::move(stores));
    const std::optional<std::string> text = protector.protect("secret");
    if (oldBus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    // The key file protects instead, and the store says which library it lacked.
    QVERIFY(text.has_value());
    QCOMPARE(protector.unprotect(*text).value_or("?"), std::string("secret"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("key"))));
    QVERIFY2(secret->error().find("libvantrel-no-such-secret.so.0") != std::string::npos, secret->error().c_str());
#endif
}

void TestProtection::keyFileTakesOverFromAnUnreachableStore()
{
    QTemporaryDir dir;
    auto unreachable = std::make_unique<UnreachableStore>();
    // Kept for reading the counter after the store has been moved into the protector, which owns
    // it from then on.
    UnreachableStore* first = unreachable.get();
    std::vector<std::unique_ptr<ProtectionKeyStore>> stores;
    stores.push_back(std::move(unreachable));
    stores.push_back(
        std::make_unique<KeyFileStore>(QFile::encodeName(dir.filePath(QStringLiteral("key"))).toStdString()));
    SodiumDataProtector protector(std::move(stores));
    const std::string text = protector.protect("secret").value();
    QCOMPARE(protector.unprotect(text).value_or("?"), std::string("secret"));
    QCOMPARE(protector.unprotect(protector.protect("again").value()).value_or("?"), std::string("again"));
    QCOMPARE(first->asked, 1); // asked once to make a key, not again at every call
    // A protector that knows the file alone can open the text, which proves that the key came from
    // the file.
    QCOMPARE(WithKeyFile(dir.filePath(QStringLiteral("key")))->unprotect(text).value_or("?"), std::string("secret"));
}

void TestProtection::userProtectorWithoutSessionBus()
{
    QTemporaryDir dir;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Sends the key file into the temporary folder instead of the configuration of whoever runs
    // the test. The protector is made and first used while this holds.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const std::shared_ptr<DataProtector> protector = CreateUserDataProtector();
    const std::optional<std::string> text = protector->protect("secret");
    qputenv("XDG_CONFIG_HOME", oldConfig);
    if (!oldBus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    QVERIFY(text.has_value());
    // The old environment is back by now, so opening must not depend on the variables still having
    // their test values.
    QCOMPARE(protector->unprotect(*text).value_or("?"), std::string("secret"));
    const QString keyFile = dir.filePath(QStringLiteral("Vantrel/profile-protection.key"));
    QVERIFY(QFile::exists(keyFile));
    QCOMPARE(Mode(keyFile), mode_t(0600));
}

void TestProtection::userProtectorWithADeadSessionBus()
{
    QTemporaryDir dir;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // The address is well formed but no socket exists at that path, so connecting fails. The
    // outcome must be the same as without a bus: the key file is used.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    const std::shared_ptr<DataProtector> protector = CreateUserDataProtector();
    const std::optional<std::string> text = protector->protect("secret");
    qputenv("XDG_CONFIG_HOME", oldConfig);
    if (oldBus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    QVERIFY(text.has_value());
    QCOMPARE(protector->unprotect(*text).value_or("?"), std::string("secret"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Vantrel/profile-protection.key"))));
}

void TestProtection::testProtectorFailsOnRequest()
{
    vantrel::platform::TestDataProtector protector;
    const std::string text = protector.protect("abc").value();
    QVERIFY(text.find("abc") == std::string::npos);
    QCOMPARE(protector.unprotect(text).value_or("?"), std::string("abc"));
    // This is valid Base64 for "abc", yet it is not something protect() returned, so being
    // decodable is not enough to be opened.
    QVERIFY(!protector.unprotect("YWJj").has_value());
    // The same text opened a moment ago; from here on the flag makes unprotect() fail, and
    // failProtect does so for the other direction.
    protector.failUnprotect = true;
    QVERIFY(!protector.unprotect(text).has_value());
    protector.failProtect = true;
    QVERIFY(!protector.protect("abc").has_value());
}

QTEST_GUILESS_MAIN(TestProtection)
#include "tst_dataprotector.moc"
