// The yardstick for the settings program's start-up: a bare Qt program that shows a window of the same
// size with as many widgets (labels, buttons, entries with Japanese text), and nothing else. With the
// argument "hidden" it is the yardstick for the monitor's idle memory instead: a Qt Widgets program whose
// only window stays hidden, as the monitor's does between countdowns.

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string_view>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "hidden") {
        QWidget root;
        root.setWindowTitle(QStringLiteral("Bare hidden Qt program"));
        root.hide();
        return application.exec();
    }
    const int widgets = argc > 1 ? std::atoi(argv[1]) : 102;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < widgets; ++i) {
        QWidget* widget = nullptr;
        switch (i % 3) {
            case 0:
                widget = new QLabel(QStringLiteral("制限時間外（今日）"), &window);
                break;
            case 1:
                widget = new QPushButton(QStringLiteral("保存して監視を開始"), &window);
                break;
            default:
                widget = new QLineEdit(QStringLiteral("15"), &window);
                break;
        }
        grid->addWidget(widget, i / 6, i % 6);
    }
    window.resize(1020, 720);
    window.show();
    return application.exec();
}
