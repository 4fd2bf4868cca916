#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/look.h"

namespace {

TEST(Look, EnterPressesTheFocusedButtonOnly) {
    core_widgets::EnterPressesFocusedButton filter;
    qApp->installEventFilter(&filter);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton("first");
    auto* second = new QPushButton("second");
    auto* entry = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(entry);
    window.show();
    QApplication::setActiveWindow(&window);
    int first_clicks = 0;
    int second_clicks = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++first_clicks; });
    QObject::connect(second, &QPushButton::clicked, [&] { ++second_clicks; });

    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    QTest::keyClick(second, Qt::Key_Enter);
    EXPECT_EQ(second_clicks, 2);
    EXPECT_EQ(first_clicks, 0);

    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(first_clicks + second_clicks, 2) << "Enter in an entry presses no button";
    qApp->removeEventFilter(&filter);
}

TEST(Look, MeiryoUiResolvesToAnInstalledJapaneseFont) {
    const QFont font = core_widgets::ui_font(11, true);
    EXPECT_EQ(font.family(), "Meiryo UI");
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x5236))) << "制 must render with the substituted font";
}

}  // namespace
