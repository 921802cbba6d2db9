// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace vantrel {

namespace {

// The language and the region of a language tag ("de-AT", "de_AT.UTF-8@euro",
// "de-Latn-AT"); the region is empty where the tag names none.
std::pair<QString, QString> LanguageAndRegion(const QString& tag)
{
    QString name = tag;
    name.truncate(name.indexOf(u'@') < 0 ? name.size() : name.indexOf(u'@'));
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const QString language = parts.first().toLower();
    QString region;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // A region is two letters or three digits; a script ("Latn") is four letters.
        if (part.size() == 2 || (part.size() == 3 && part.at(0).isDigit()))
            region = part.toUpper();
    }
    return {language, region};
}

// The folder of the program's translations ("translations" in its data folder),
// which on Windows holds Qt's own translations too.
QString TranslationsFolder(const QString& dataFolder)
{
    return QDir(QDir::fromNativeSeparators(dataFolder)).filePath(QStringLiteral("translations"));
}

bool LoadInto(QTranslator& translator, const QString& path)
{
    return QFileInfo(path).isFile() && translator.load(path);
}

// Qt's buttons and dialogs: Windows has their translations beside the program's own,
// Linux where Qt keeps its translations. A region Qt has no translation for takes the
// language's.
void InstallQtTranslation(const QString& folder, const QString& candidate)
{
    auto qt = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QString languageAlone = LanguageAndRegion(candidate).first;
    for (const QString& dir : {folder, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        for (const QString& name : {candidate, languageAlone}) {
            if (LoadInto(*qt, QDir(dir).filePath(QStringLiteral("qtbase_") + name + QStringLiteral(".qm")))) {
                QCoreApplication::installTranslator(qt.release());
                return;
            }
        }
    }
}

} // namespace

QStringList TranslationCandidates(const QStringList& uiLanguages, bool cLocale)
{
    QStringList candidates;
    if (cLocale)
        return candidates;
    for (const QString& tag : uiLanguages) {
        const auto [language, region] = LanguageAndRegion(tag);
        if (language.isEmpty() || language == u"c" || language == u"posix" || language == u"en")
            break;
        for (const QString& name : {region.isEmpty() ? QString() : language + u'_' + region, language})
            if (!name.isEmpty() && !candidates.contains(name))
                candidates << name;
    }
    return candidates;
}

QString InstallTranslations(const QString& dataFolder, const QStringList& candidates)
{
    const QString folder = TranslationsFolder(dataFolder);
    for (const QString& candidate : candidates) {
        auto own = std::make_unique<QTranslator>(QCoreApplication::instance());
        if (!LoadInto(*own, QDir(folder).filePath(QStringLiteral("vantrel_") + candidate + QStringLiteral(".qm"))))
            continue;
        const QString language = own->language();
        QCoreApplication::installTranslator(own.release());

        InstallQtTranslation(folder, candidate);
        return language;
    }
    return QString();
}

QString InstallDesktopTranslations(const QString& dataFolder)
{
    const QLocale desktop = QLocale::system();
    return InstallTranslations(dataFolder,
                               TranslationCandidates(desktop.uiLanguages(), desktop.language() == QLocale::C));
}

} // namespace vantrel
