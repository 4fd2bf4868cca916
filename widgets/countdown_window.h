#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QFont;
class QLabel;
class QVBoxLayout;

namespace core_widgets {

inline constexpr int COUNTDOWN_WINDOW_WIDTH = 500;

// Top-left corner that centres a window of `window` size on a screen of `screen` size, each half taken
// with the fraction dropped.
QPoint centred_on_screen(QSize screen, QSize window);

// What the countdown windows of both programs share: "制限時間到達" as the title, always on top, grey, 500
// pixels wide and centred on the screen, and a column of centred lines around the seconds left. It is not
// modal, takes no input grab, and cannot be closed by the user. Each program fills the column with its own
// lines.
class CountdownWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows `text` in place of the seconds.
    void show_number(const QString& text);
    // Closes and deletes the window; the only way it closes.
    void close_window();
    // Gives the window the size 500 × height and centres it on the screen again.
    void resize_to_height(int height);

    QLabel* number_label() const { return number_label_; }

  protected:
    // An empty column: 20 pixels of margin, no spacing, and a stretch above the lines to come.
    CountdownWindow(QWidget* owner, const char* object_name);

    QVBoxLayout* column() const { return column_; }
    // Adds a centred line to the column.
    QLabel* add_line(const QString& text, const QFont& font, const char* object_name);
    // Adds the seconds left, centred, in bold 48 points.
    QLabel* add_number(int seconds, const char* object_name);
    // Ends the column with a stretch as large as the one above the lines, and sizes the window.
    void finish_column(int height);
    // Draws the label's text in red. The label's own palette reaches no other widget, and a label's text is
    // not cached per palette.
    static void paint_red(QLabel& label);

    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QVBoxLayout* column_ = nullptr;
    QLabel* number_label_ = nullptr;
    bool closing_ = false;
};

}  // namespace core_widgets
