#include "TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantrel::testing {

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
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace vantrel::testing
