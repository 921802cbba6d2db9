// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContext.h"

#ifdef _WIN32
#include "platform/DataProtector.h"
#else
#include "platform/linux/SodiumDataProtector.h"
#endif

#include "game/GameState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::testing {

// Sets up what a test works on: an AppContext wired to recording services, a settings store and
// folders, all under one temporary directory. The context gets the addresses of sibling members,
// so it may be used only while its TestContext lives. The settings path can be built in the
// initializer because dir is declared first and so already exists. Two free functions move whole
// files to and from disk for the tests.
TestContext::TestContext()
    : settings(std::make_unique<PersistedSettings>(dir.filePath(QStringLiteral("settings/Vantrel.conf"))))
{
    QDir(dir.path()).mkpath(QStringLiteral("game"));
    QDir(dir.path()).mkpath(QStringLiteral("profiles"));
    QDir(dir.path()).mkpath(QStringLiteral("program"));
    context.messages = &messages;
    context.dialogs = &dialogs;
    context.sound = &sound;
    context.urls = &urls;
    context.settings = settings.get();
    context.gameFolder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("game")));
    context.profilesFolder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("profiles")));
    context.programFolder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("program")));
    context.profile.catalogue.InitCatalogue();
    // The game's settings are backed up before every transfer: here, not in the
    // user's data folder.
    GameStateOf(context).backupsFolder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("backups")));
#ifdef _WIN32
    context.protector = platform::CreateUserDataProtector();
#else
    // The real protection, with its key in this test's own folder.
    std::vector<std::unique_ptr<platform::ProtectionKeyStore>> keyStores;
    // The store is moved in, since a unique_ptr cannot be copied out of an initializer list;
    // encodeName gives the path in the bytes the file system uses.
    keyStores.push_back(std::make_unique<platform::KeyFileStore>(
        QFile::encodeName(dir.filePath(QStringLiteral("keys/profile-protection.key"))).toStdString()));
    context.protector = std::make_shared<platform::SodiumDataProtector>(std::move(keyStores));
#endif
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write() gives the number of bytes taken or -1, so a short write and an error both count as
    // failure, while empty bytes (0 == 0) succeed.
    return file.write(bytes) == bytes.size();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file; a test that must
    // tell them apart has to check that the file exists.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace vantrel::testing
