#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "core/monitor/notice_timing.h"
#include "core/time/timers.h"

class QLabel;

namespace core_widgets {

inline constexpr int NOTICE_WINDOW_WIDTH = 380;
inline constexpr int NOTICE_MARGIN = 12;
inline constexpr std::chrono::seconds NOTICE_SHOWN_FOR{20};

// The two lines of a notice: what is ahead, and what will happen then.
struct NoticeLines {
    QString headline;
    QString detail;
};

// The words of a notice for `notice`, naming the saved lock action (`action_type` as stored).
NoticeLines notice_lines(const core::DueNotice& notice, const std::string& action_type);

// Top-left corner of a window of `size` in the bottom-right corner of `work_area`, NOTICE_MARGIN pixels in
// from both edges (never above or left of the work area's own corner).
QPoint bottom_right_in(QRect work_area, QSize size);

// A small always-on-top window with the two lines of a notice. It never takes the keyboard focus or
// activates itself, and a click anywhere on it closes it.
class NoticeWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit NoticeWindow(const NoticeLines& lines);

    QLabel* headline_label() const { return headline_; }
    QLabel* detail_label() const { return detail_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* headline_ = nullptr;
    QLabel* detail_ = nullptr;
};

// Shows one notice at a time in the bottom-right corner of the primary screen's work area: a newer notice
// replaces an open one, and each closes itself after NOTICE_SHOWN_FOR on the injected timers.
class NoticePresenter {
  public:
    explicit NoticePresenter(core::Timers& timers) : timers_(timers) {}
    ~NoticePresenter();
    NoticePresenter(const NoticePresenter&) = delete;
    NoticePresenter& operator=(const NoticePresenter&) = delete;

    void show(const NoticeLines& lines);
    void close();
    // The open notice, or none.
    NoticeWindow* window() const { return window_.data(); }

  private:
    core::Timers& timers_;
    QPointer<NoticeWindow> window_;
    std::optional<core::TimerId> timer_;
};

}  // namespace core_widgets
