#include "widgets/display_guard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace core_widgets {
namespace {

const char* guarded_program = "";
QtMessageHandler previous_handler = nullptr;

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (previous_handler != nullptr) {
            previous_handler(type, context, message);
        }
        return;
    }
    std::fprintf(stderr, "%s: no display was found, so no window can be shown (%s)\n", guarded_program,
                 message.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

DisplayGuard::DisplayGuard(const char* program_name) {
    guarded_program = program_name;
    previous_handler = qInstallMessageHandler(on_message);
}

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previous_handler);
}

}  // namespace core_widgets
