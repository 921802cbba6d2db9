// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedServices.h"
#include "common/AppContext.h"
#include "common/PersistedSettings.h"

#include <QTemporaryDir>

#include <memory>

namespace vantrel::testing {

// A context wired to scripted services, a settings store and folders that live in
// one temporary folder (the game's backups in "backups" too): nothing a test does
// reaches the user's own files.
struct TestContext
{
    TestContext();

    QString path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
    ScriptedMessageService messages;
    ScriptedDialogService dialogs;
    RecordingSoundService sound;
    RecordingUrlOpener urls;
    std::unique_ptr<PersistedSettings> settings;
    AppContext context;
};

// Writes bytes to a file, making its folder; fails the calling test when it cannot.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);

} // namespace vantrel::testing
