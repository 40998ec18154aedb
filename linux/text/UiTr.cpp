// The table's texts through Qt's catalogues. Translators live as long as the program: Qt keeps
// only a pointer to each.
#include "linux/text/UiTr.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString Tr(TextId id) {
    return qtTrId(UiTextTable()[static_cast<size_t>(id)].m_pszKey);
}

namespace {

QTranslator g_ownTranslator;
QTranslator g_qtTranslator;

void Install(QTranslator& translator, const QString& file, const QString& folder) {
    if (translator.load(file, folder))
        QCoreApplication::installTranslator(&translator);
}

// Every Qt program of the edition, tests included, speaks the user's language from its first
// window on.
void InstallUiTranslators() {
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages())
        tags.push_back(tag.toStdString());
    const UiLanguage language = ChooseUiLanguage(tags);
    SetUiLanguage(language);

    Install(g_ownTranslator,
            language == UiLanguage::Japanese ? QStringLiteral("horalet_ja")
                                             : QStringLiteral("horalet_en"),
            QStringLiteral(":/i18n"));
    // Qt's dialogs speak English by themselves; without Debian's translations they stay so.
    if (language == UiLanguage::Japanese)
        Install(g_qtTranslator, QStringLiteral("qtbase_ja"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallUiTranslators)

void RemoveUiTranslators() {
    QCoreApplication::removeTranslator(&g_ownTranslator);
    QCoreApplication::removeTranslator(&g_qtTranslator);
}
