#pragma once

class QCoreApplication;
class QTranslator;

namespace core_widgets {

// Qt's own Japanese texts for what Qt draws itself: the standard buttons of message boxes, the file
// dialogs, the entries' context menus. Looked for in the "translations" folder beside the program (a
// Windows installation) and then in Qt's own translations folder (the Linux packages). Returns the
// installed translator, owned by the application (deleting it takes the texts away again), or null when
// neither folder has the file.
QTranslator* install_qt_translation(QCoreApplication& application);

}  // namespace core_widgets
