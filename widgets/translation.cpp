#include "widgets/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace core_widgets {

QTranslator* install_qt_translation(QCoreApplication& application) {
    const QString file_name = QStringLiteral("qtbase_ja");
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto* translator = new QTranslator(&application);
    for (const QString& folder : folders) {
        if (translator->load(file_name, folder) && QCoreApplication::installTranslator(translator)) {
            return translator;
        }
    }
    delete translator;
    return nullptr;
}

}  // namespace core_widgets
