// The yardstick for the settings program's start-up: a bare Qt program that shows a window of the same
// size with as many widgets (labels, buttons, entries with Japanese text), and nothing else.

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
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
